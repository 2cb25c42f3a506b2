#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"
#include "engine/printer/global_printer.h"
#include "platform/printing/fake_printer_system.h"

// Page fixtures: the printer layer over a fake print system, and the engine globals and links
// the page reads put back after every test.
namespace vl_test {

// An office laser at 600 dpi: A4, Letter and the DL envelope, 100 pixels it cannot reach on
// every side, an upper and a manual tray.
inline rtl::FakePrinter PageTestLaser() {
    rtl::FakePrinter printer;
    printer.name = "Laser";
    printer.papers = {{9, "A4", 2100, 2970}, {1, "Letter", 2159, 2794}, {27, "Envelope DL", 1100, 2200}};
    printer.bins = {{1, "Upper tray"}, {4, "Manual feed"}};
    printer.dpi = 600;
    printer.marginX_px = printer.marginY_px = 100;
    return printer;
}

class PageGlobalsGuard {
public:
    PageGlobalsGuard()
        : documentMode_(vl::DocumentMode),
          firstPass_(vl::FirstPassMode),
          streamVersion_(vl::StreamFormatVersion),
          page_(vl::CurrentPage),
          dialogCancelled_(vl::DialogCancelled),
          links_(vl::PageLinks),
          formClass_(vl::PageFormClass),
          hooks_(vl::DesignerEditorHooks) {}
    ~PageGlobalsGuard() {
        vl::StopPrinterLayer();
        vl::DocumentMode = documentMode_;
        vl::FirstPassMode = firstPass_;
        vl::StreamFormatVersion = streamVersion_;
        vl::CurrentPage = page_;
        vl::DialogCancelled = dialogCancelled_;
        vl::PageLinks = links_;
        vl::PageFormClass = formClass_;
        vl::DesignerEditorHooks = hooks_;
    }
    PageGlobalsGuard(const PageGlobalsGuard &) = delete;
    PageGlobalsGuard &operator=(const PageGlobalsGuard &) = delete;

private:
    uint8_t documentMode_;
    bool firstPass_;
    uint8_t streamVersion_;
    vl::TvlPage *page_;
    bool dialogCancelled_;
    vl::TvlPageLinks links_;
    vl::TvlPageFormFactory formClass_;
    vl::TvlDesignerEditorHooks hooks_;
};

// A report's pages as far as page names go.
inline void UsePageNames(std::set<std::string> names) {
    vl::PageLinks.PageNameInUse = [names = std::move(names)](const std::string &name) {
        return names.count(name) > 0;
    };
}

// The printer layer over a print system without printers: the virtual printer and its table.
class VirtualPrinterFixture {
protected:
    VirtualPrinterFixture() { vl::StartPrinterLayer(&system_); }

    rtl::FakePrinterSystem system_;
    PageGlobalsGuard guard_;
};

inline std::unique_ptr<vl::TvlPage> NewA4Page(int orientation = vl::kPortrait) {
    return std::make_unique<vl::TvlPage>(9, 2100, 2970, vl::kDefaultBin, orientation);
}

}  // namespace vl_test
