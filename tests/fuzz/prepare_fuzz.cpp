#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/report/report.h"
#include "platform/stream.h"
#include "tests/fuzz/budgeted_preparation.h"
#include "tests/fuzz/fuzz_support.h"

// Feeds arbitrary bytes to the template reader and prepares what it kept into pages, within
// a page and time budget. A refused file is a clean outcome; a crash, undefined behaviour, a
// leak, a hang or an allocation the input did not pay for is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    vl_fuzz::StartEngineOnce("prepare_fuzz");
    vl::TvlReport report;
    rtl::TMemoryStream stream(std::vector<uint8_t>(data, data + size));
    try {
        report.LoadFromStream(stream);
    } catch (const std::exception &) {
        return 0;
    }
    vl_fuzz::PrepareWithinBudget(report);
    return 0;
}
