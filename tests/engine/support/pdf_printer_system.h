#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <string>
#include <utility>

#include "platform/printing/fake_printer_system.h"

// A print system whose one printer writes its jobs into a PDF file, through the same PDF
// engine as a Qt printer in PDF mode: the printing path of a real printer, where the spool
// file is a PDF, without a print server. Papers, trays and metrics are the fake system's.
namespace vl_test {

class PdfPrinterSystem : public rtl::FakePrinterSystem {
public:
    PdfPrinterSystem(std::string fileName, int dpi = 600)
        : rtl::FakePrinterSystem({PdfPrinter(dpi)}), fileName_(std::move(fileName)) {}

    void BeginDoc() override {
        if (Printing()) throw rtl::EPrinter("Printing in progress");
        writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(fileName_));
        writer_->setResolution(Printer(0).dpi);
        writer_->setPageLayout(Layout());
        painter_.begin(writer_.get());
    }
    void NewPage() override {
        if (!Printing()) throw rtl::EPrinter("Printer is not currently printing");
        // Only a page on another sheet sets the layout again, as a printer keeps its paper.
        const rtl::DeviceMetrics metrics = Metrics();
        if (metrics.physicalWidth_px != sheet_.physicalWidth_px ||
            metrics.physicalHeight_px != sheet_.physicalHeight_px || metrics.dpiX != sheet_.dpiX ||
            metrics.dpiY != sheet_.dpiY)
            writer_->setPageLayout(Layout());
        writer_->newPage();
    }
    void EndDoc() override {
        if (!Printing()) throw rtl::EPrinter("Printer is not currently printing");
        painter_.end();
        writer_.reset();
    }
    void Abort() override {
        if (!Printing()) return;
        painter_.end();
        writer_.reset();
    }
    bool Printing() override { return painter_.isActive(); }
    QPainter *Canvas() override { return painter_.isActive() ? &painter_ : nullptr; }

private:
    static rtl::FakePrinter PdfPrinter(int dpi) {
        rtl::FakePrinter printer;
        printer.name = "PDF";
        printer.papers = {{9, "A4", 2100, 2970}, {27, "Envelope DL", 1100, 2200}};
        printer.dpi = dpi;
        return printer;
    }

    // The sheet of the current device mode, as the fake system's metrics describe it.
    QPageLayout Layout() {
        const rtl::DeviceMetrics metrics = Metrics();
        sheet_ = metrics;
        const QSizeF size_mm(metrics.physicalWidth_px * 25.4 / metrics.dpiX,
                             metrics.physicalHeight_px * 25.4 / metrics.dpiY);
        return QPageLayout(QPageSize(size_mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF());
    }

    std::string fileName_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    rtl::DeviceMetrics sheet_;  // the sheet the writer's layout was last set for
};

}  // namespace vl_test
