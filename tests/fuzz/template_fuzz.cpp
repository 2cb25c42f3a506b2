#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/report/report.h"
#include "platform/stream.h"
#include "tests/fuzz/fuzz_support.h"

// Feeds arbitrary bytes to the template reader, then writes what it kept back to memory, as
// saving a repaired template would. A refused file is a clean outcome; a crash, a hang, a read
// out of bounds or an allocation the input did not pay for is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    vl_fuzz::StartEngineOnce("template_fuzz");
    vl::TvlReport report;
    rtl::TMemoryStream stream(std::vector<uint8_t>(data, data + size));
    try {
        report.LoadFromStream(stream);
    } catch (const std::exception &) {
        return 0;
    }
    try {
        rtl::TMemoryStream saved;
        report.SaveToStream(saved);
    } catch (const std::exception &) {
        // A template the writer refuses (too many pages) is an error, not a fault.
    }
    return 0;
}
