#pragma once

#include <ctime>
#include <fstream>
#include <string>

// What the engine benchmarks measure besides Google Benchmark's own timing.
namespace vlbench {

// The process's peak resident memory in megabytes (VmHWM), or -1 where it cannot be read.
inline double PeakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// The process's peak virtual memory in megabytes (VmPeak): an allocation made and freed
// before its pages are touched shows here, not in the resident peak.
inline double PeakVirtualMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmPeak:", 0) == 0) return std::stod(line.substr(7)) / 1024.0;
    return -1;
}

// CPU time of the calling thread in seconds: on a busy machine wall time also counts the
// time other processes hold the core, and the runs are single-threaded.
inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace vlbench
