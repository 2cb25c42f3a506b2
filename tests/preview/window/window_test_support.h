/*
 * Fixture for preview-window tests that swaps process-wide state and restores it. The constructor
 * captures the zoom globals in its initialiser list and the old settings opener before overwriting
 * them, and the destructor undoes each of these changes. Pages builds prepared page lists for a
 * preview to show.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"
#include "preview/window/preview_form.h"

// Two printers (and the virtual one after them), settings in memory, and the zoom every
// preview shares, put back after each test.
namespace vl_test {

inline rtl::FakePrinter TestPrinter(const std::string &name) {
    rtl::FakePrinter printer;
    printer.name = name;
    // Paper code 9 is also the code Pages gives its template page, so every prepared page names a
    // paper both fake printers list.
    printer.papers = {{9, "A4", 2100, 2970}, {1, "Letter", 2159, 2794}};
    printer.bins = {{1, "Upper tray"}};
    printer.dpi = 600;
    return printer;
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
        : printers_({TestPrinter("Laser"), TestPrinter("Inkjet")}),
          lastZoom_(vl::LastZoom),
          lastZoomMode_(vl::LastZoomMode) {
        previousOpener_ = rtl::SetSettingsOpener(
            [](const std::string &) { return std::make_unique<rtl::TMemorySettings>(); });
        vl::StartPrinterLayer(&printers_);
        vl::LinkPageModel();
        vl::LastZoom = 1.0;
        vl::LastZoomMode = vl::ZoomMode::Percent;
    }
    ~WindowTest() override {
        vl::StopPrinterLayer();
        rtl::SetSettingsOpener(previousOpener_);
        vl::LastZoom = lastZoom_;
        vl::LastZoomMode = lastZoomMode_;
    }

    // Empty prepared pages laid out on the whole sheet, each of the given size in layout units.
    static std::unique_ptr<vl::TvlEMFPages> Pages(const std::vector<vl::PageSize_units> &sizes) {
        auto pages = std::make_unique<vl::TvlEMFPages>(nullptr);
        vl::TvlPage templatePage(9, 0, 0, vl::kDefaultBin, vl::kPortrait);
        for (const vl::PageSize_units &size : sizes) {
            // Inserting at Count() appends a copy of the template, so PageRec(Count() - 1) is the
            // page just added; an empty size list returns no pages.
            pages->Insert(pages->Count(), templatePage);
            vl::PreparedPageRec &page = pages->PageRec(pages->Count() - 1);
            page.UseMargins = true;
            page.Info.paperWidth_units = size.width;
            page.Info.paperHeight_units = size.height;
        }
        return pages;
    }

    rtl::FakePrinterSystem printers_;

private:
    double lastZoom_;
    vl::ZoomMode lastZoomMode_;
    rtl::SettingsOpener previousOpener_;
};

}  // namespace vl_test
