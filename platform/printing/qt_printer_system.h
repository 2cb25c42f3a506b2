#pragma once

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "platform/printing/cups_jobs.h"
#include "platform/printing/printer_system.h"

namespace rtl {

// The print system over Qt's printer support (CUPS on Linux). One QPrinter stands for the
// current printer; its page layout and copy count hold the device mode, and the tray goes to
// the server as the job option "media-source". Qt writes each job into a file of its own,
// which EndDoc hands to the server (cups_jobs.h) and Abort throws away unprinted.
class QtPrinterSystem : public PrinterSystem {
public:
    QtPrinterSystem();
    ~QtPrinterSystem() override;

    std::vector<std::string> PrinterNames() override;
    int PrinterIndex() override { return index_; }
    void SetPrinterIndex(int index) override;

    std::optional<DeviceMode> GetDeviceMode() override;
    void SetDeviceMode(const DeviceMode &mode) override;

    std::vector<PaperInfo> Papers() override;
    std::vector<BinInfo> Bins() override;
    DeviceMetrics Metrics() override;

    void SetTitle(const std::string &title) override;
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    // Also withdraws the jobs of the print under way (BeginPrint) that the server has not
    // finished.
    void Abort() override;
    bool Printing() override { return painter_.isActive(); }
    void BeginPrint() override;
    void EndPrint() override;
    // The server's numbers of the jobs the current print, or the last one, sent.
    const std::vector<int> &PrintJobs() const { return printJobs_; }
    QPainter *Canvas() override { return painter_.isActive() ? &painter_ : nullptr; }

    // The Qt printer behind the current printer, for Qt's own print and page-setup dialogs;
    // what they change reads back through GetDeviceMode and Metrics. Null without a printer.
    QPrinter *CurrentQPrinter() { return printer_.get(); }

private:
    struct Tray {
        BinInfo bin;
        QString keyword;  // empty: the printer's own choice, nothing is sent
    };

    void OpenCurrentPrinter();
    void ApplyPageSize(const DeviceMode &mode);
    void ApplySource(const std::optional<int16_t> &source);
    std::string CurrentName() const;
    // The sheet set by size, upright in millimetres, while the printer still has it.
    std::optional<QSizeF> CurrentCustomSize_mm() const;
    // The job options Qt's CUPS engine would send, with a media option every queue takes.
    CupsOptions JobOptions() const;
    // Ends the painter, which writes the job's file; the file is sent only when send is set.
    void CloseJob(bool send);

    QList<QPrinterInfo> printers_;
    int index_ = -1;
    std::unique_ptr<QPrinter> printer_;
    std::vector<Tray> trays_;
    std::optional<int16_t> source_;
    // The last size asked for as a custom paper (DMPAPER_USER), upright in millimetres. The
    // device mode reads back as that custom paper, as a Windows driver keeps it, also where Qt
    // gives the sheet the name of a standard size of the same measure.
    std::optional<QSizeF> customSize_mm_;
    // The running job's file, written by Qt and handed to the server at its end.
    std::unique_ptr<QTemporaryDir> spool_;
    QPainter painter_;
    // Between BeginPrint and EndPrint: the queue and the jobs sent to it.
    bool inPrint_ = false;
    QString printQueue_;
    std::vector<int> printJobs_;
};

// The machine's print system, created on first use (needs the GUI application object).
PrinterSystem &SystemPrinters();

}  // namespace rtl
