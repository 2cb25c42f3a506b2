#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/stream.h"
#include "tests/fuzz/fuzz_support.h"

// Feeds arbitrary bytes to the prepared-report reader, then rebuilds and draws every page it
// kept, as the preview would. Any outcome but a clean load or a raised error (a crash, a
// hang, a read out of bounds, an allocation the input did not pay for) is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    vl_fuzz::StartEngineOnce("vlp_fuzz");
    vl::TvlEMFPages pages(nullptr);
    rtl::TMemoryStream stream(std::vector<uint8_t>(data, data + size));
    try {
        pages.LoadFromStream(stream);
    } catch (const std::exception &) {
        // A refused file; the pages before the fault are still drawn below.
    }
    for (int i = 0; i < pages.Count(); ++i) {
        vl::PreparedPageRec &page = pages.PageRec(i);
        page.Visible = true;
        rtl::TRecordingCanvas canvas(800, 1100);
        try {
            pages.Draw(i, canvas, {0, 0, 800, 1100});
        } catch (const std::exception &) {
            // Objects may refuse to draw damaged values; that is an error, not a fault.
        }
    }
    return 0;
}
