#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/prepared/compressor.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/stream_helpers.h"
#include "engine/view/view_links.h"
#include "platform/printing/fake_printer_system.h"
#include "tests/engine/support/prepared_objects.h"
#include "tests/engine/view/view_test_support.h"

// The virtual printer (A4 is 758 x 1071 layout units with 18 units it cannot reach on each
// side), the page links, and the globals a test of prepared pages changes, put back after it.
namespace vl_test {

class PreparedPagesTest : public ::testing::Test {
protected:
    PreparedPagesTest()
        : documentMode_(vl::DocumentMode),
          streamVersion_(vl::StreamFormatVersion),
          currentPage_(vl::CurrentPage),
          errorFlag_(vl::ErrorFlag),
          errorMessage_(vl::ErrorMessage),
          compressor_(vl::GlobalCompressor),
          openLink_(vl::OpenLinkHook),
          pageOf_(vl::ViewLinks.PageOf) {
        vl::StartPrinterLayer(&printers_);
        vl::LinkPageModel();
    }
    ~PreparedPagesTest() override {
        vl::StopPrinterLayer();
        vl::DocumentMode = documentMode_;
        vl::StreamFormatVersion = streamVersion_;
        vl::CurrentPage = currentPage_;
        vl::ErrorFlag = errorFlag_;
        vl::ErrorMessage = errorMessage_;
        vl::GlobalCompressor = compressor_;
        vl::OpenLinkHook = openLink_;
        vl::ViewLinks.PageOf = pageOf_;
    }

    // An A4 portrait template page on the default bin with margins 10, 20, 30, 40.
    static std::unique_ptr<vl::TvlPage> TemplatePage(int32_t paper = 9, int32_t orientation = vl::kPortrait) {
        auto page = std::make_unique<vl::TvlPage>(paper, 0, 0, vl::kDefaultBin, orientation);
        page->LeftMargin_units = 10;
        page->TopMargin_units = 20;
        page->RightMargin_units = 30;
        page->BottomMargin_units = 40;
        return page;
    }

    // Appends a text object to the page's stream as the band engine would have written it.
    static void AppendText(vl::PreparedPageRec &page, const std::string &name, int left, int top, int width,
                           int height, const std::string &text, const std::string &tag = {}) {
        AppendPreparedText(page, name, left, top, width, height, text, tag);
    }

    // Appends raw bytes to the page's stream.
    static void AppendBytes(vl::PreparedPageRec &page, const std::vector<uint8_t> &bytes) {
        page.Objects.Seek(0, rtl::SeekOrigin::End);
        if (!bytes.empty()) page.Objects.WriteBuffer(bytes.data(), bytes.size());
    }

    rtl::FakePrinterSystem printers_;

private:
    uint8_t documentMode_;
    uint8_t streamVersion_;
    vl::TvlPage *currentPage_;
    bool errorFlag_;
    std::string errorMessage_;
    vl::TvlCompressor *compressor_;
    std::function<void(const std::string &)> openLink_;
    std::function<vl::TvlViewPage *(vl::TvlPage *)> pageOf_;
};

}  // namespace vl_test
