#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/printer/global_printer.h"
#include "engine/printer/printer.h"
#include "platform/printing/fake_printer_system.h"

// Print systems the designer tests attach in place of the fixture's, and the scope that gives
// the fixture's back.
namespace vl_test {

// A printer "Office" as the platform's print system shows one: after its own papers it lists
// the custom sheet it is set to, under the name its driver gives that size.
class CustomSheetPrinters : public rtl::FakePrinterSystem {
public:
    using SheetNamer = std::function<std::string(int32_t width_mm10, int32_t length_mm10)>;

    CustomSheetPrinters(std::vector<rtl::PaperInfo> papers, SheetNamer sheetName)
        : FakePrinterSystem({Office(std::move(papers))}), sheetName_(std::move(sheetName)) {}

    std::vector<rtl::PaperInfo> Papers() override {
        std::vector<rtl::PaperInfo> papers = FakePrinterSystem::Papers();
        const std::optional<rtl::DeviceMode> mode = GetDeviceMode();
        if (mode && mode->customSizeSet)
            papers.push_back({rtl::kCustomPaperCode,
                              sheetName_(mode->paperWidth_mm10, mode->paperLength_mm10),
                              mode->paperWidth_mm10, mode->paperLength_mm10});
        return papers;
    }

private:
    static rtl::FakePrinter Office(std::vector<rtl::PaperInfo> papers) {
        rtl::FakePrinter printer;
        printer.name = "Office";
        printer.papers = std::move(papers);
        return printer;
    }

    SheetNamer sheetName_;
};

// The engine's printer on the given print system for the scope (on the one it has for null),
// and on the one it had before after it, also when the test ends early.
class PrintersScope {
public:
    explicit PrintersScope(rtl::PrinterSystem *printers) : saved_(vl::GlobalPrinter->Printer()) {
        if (printers != nullptr) vl::GlobalPrinter->AttachPrinter(printers);
    }
    ~PrintersScope() { vl::GlobalPrinter->AttachPrinter(saved_); }
    PrintersScope(const PrintersScope &) = delete;
    PrintersScope &operator=(const PrintersScope &) = delete;

private:
    rtl::PrinterSystem *saved_;
};

}  // namespace vl_test
