#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/view/view.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/stream.h"
#include "tests/fuzz/designer_drawing.h"
#include "tests/fuzz/fuzz_support.h"

// Feeds arbitrary bytes to the template reader, writes what it kept back to memory, as saving
// a repaired template would, and draws every object as the designer shows it. A refused file is a clean
// outcome; a crash, a hang, a read out of bounds or an allocation the input did not pay for is a fault.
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
    // The designer draws every object of the page it shows.
    vl_fuzz::DrawEveryObjectAsDesigner(report, [](int, const rtl::TRecordingCanvas &) {});
    return 0;
}
