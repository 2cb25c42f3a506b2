#pragma once

#include <unistd.h>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine_startup.h"
#include "platform/printing/fake_printer_system.h"

// What every fuzz target shares: the engine started once without a screen or printers, and a
// scratch file for the readers that only take a file name.
namespace vl_fuzz {

// The application object, the engine's single instances and a print system with no printers
// (the virtual printer still gives pages a paper size). No message box is installed, so the
// errors a reader reports are not shown anywhere.
inline void StartEngineOnce(const char *targetName) {
    static bool started = false;
    if (started) return;
    started = true;
    static int argc = 1;
    static std::string name = targetName;
    static char *argv[] = {name.data(), nullptr};
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
    static rtl::FakePrinterSystem noPrinters;
    vl::StartEngine(&noPrinters);
}

// A file of this process holding the latest input; removed when the process ends.
class ScratchFile {
public:
    explicit ScratchFile(const char *extension) {
        const char *dir = std::getenv("TMPDIR");
        path_ =
            std::string(dir && *dir ? dir : "/tmp") + "/vl_fuzz_" + std::to_string(::getpid()) + extension;
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    const std::string &Write(const uint8_t *data, std::size_t size) {
        std::FILE *file = std::fopen(path_.c_str(), "wb");
        if (!file) std::abort();
        if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
        std::fclose(file);
        return path_;
    }

private:
    std::string path_;
};

}  // namespace vl_fuzz
