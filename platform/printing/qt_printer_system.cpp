#include "platform/printing/qt_printer_system.h"

#include <QPageLayout>
#include <QPrintEngine>
#include <cmath>

#include "platform/codepage.h"
#include "platform/printing/cups_media_sources.h"
#include "platform/printing/paper_codes.h"

namespace rtl {
namespace {

// The print-engine property through which Qt's CUPS engine passes job options, as pairs of
// option name and value.
const auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// DMBIN_USER: the first code of a driver's own trays.
constexpr int16_t kFirstDriverBinCode = 256;

int32_t ToTenthsOfMillimetre(double millimetres) {
    return static_cast<int32_t>(std::lround(millimetres * 10));
}

int RoundPixels(double pixels) {
    return static_cast<int>(std::lround(pixels));
}

}  // namespace

QtPrinterSystem::QtPrinterSystem() {
    printers_ = QPrinterInfo::availablePrinters();
    if (printers_.isEmpty()) return;
    index_ = 0;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (int i = 0; i < printers_.size(); ++i)
        if (printers_[i].printerName() == defaultName) index_ = i;
    OpenCurrentPrinter();
}

QtPrinterSystem::~QtPrinterSystem() {
    if (painter_.isActive()) painter_.end();
}

std::vector<std::string> QtPrinterSystem::PrinterNames() {
    std::vector<std::string> names;
    for (const QPrinterInfo &info : printers_) names.push_back(FromQString(info.printerName()));
    return names;
}

std::string QtPrinterSystem::CurrentName() const {
    return index_ < 0 ? std::string() : FromQString(printers_[index_].printerName());
}

void QtPrinterSystem::SetPrinterIndex(int index) {
    if (index < 0 || index >= printers_.size())
        throw EPrinter("Printer index " + std::to_string(index) + " names no installed printer");
    if (Printing()) throw EPrinter("Printing in progress on \"" + CurrentName() + "\"");
    if (index == index_) return;
    index_ = index;
    OpenCurrentPrinter();
}

void QtPrinterSystem::OpenCurrentPrinter() {
    printer_ = std::make_unique<QPrinter>(printers_[index_], QPrinter::HighResolution);
    source_.reset();
    trays_.clear();
    std::vector<MediaSource> sources = CupsMediaSources(printers_[index_].printerName());
    int16_t nextDriverCode = kFirstDriverBinCode;
    for (const MediaSource &source : sources) {
        int16_t code = BinCodeForMediaSource(source.keyword.toStdString());
        for (const Tray &tray : trays_)
            if (tray.bin.code == code) code = 0;
        if (code == 0) code = nextDriverCode++;
        trays_.push_back({{code, FromQString(source.name)}, source.keyword});
    }
    if (trays_.empty()) trays_.push_back({{kAutoBinCode, "Default tray"}, QString()});
    // Like a Windows printer, the printable area is the whole sheet less what the printer cannot reach.
    printer_->setPageMargins(printer_->pageLayout().minimumMargins(), printer_->pageLayout().units());
}

std::optional<DeviceMode> QtPrinterSystem::GetDeviceMode() {
    if (!printer_ || !printer_->isValid()) return std::nullopt;
    DeviceMode mode;
    const QPageLayout layout = printer_->pageLayout();
    mode.paperCode = PaperCodeForPageSize(layout.pageSize());
    if (CurrentCustomSize_mm()) mode.paperCode = kCustomPaperCode;
    if (mode.paperCode == kCustomPaperCode) {
        const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
        mode.customSizeSet = true;
        mode.paperWidth_mm10 = ToTenthsOfMillimetre(size.width());
        mode.paperLength_mm10 = ToTenthsOfMillimetre(size.height());
    }
    mode.orientation = layout.orientation() == QPageLayout::Landscape ? kDeviceLandscape : kDevicePortrait;
    mode.defaultSource = source_;
    mode.copies = static_cast<int16_t>(printer_->copyCount());
    return mode;
}

void QtPrinterSystem::SetDeviceMode(const DeviceMode &mode) {
    if (!printer_) throw EPrinter("No printer is installed");
    ApplyPageSize(mode);
    printer_->setPageOrientation(mode.orientation == kDeviceLandscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    printer_->setPageMargins(printer_->pageLayout().minimumMargins(), printer_->pageLayout().units());
    printer_->setCopyCount(mode.copies < 1 ? 1 : mode.copies);
    ApplySource(mode.defaultSource);
}

void QtPrinterSystem::ApplyPageSize(const DeviceMode &mode) {
    if (mode.paperCode == kCustomPaperCode) {
        if (!mode.customSizeSet || mode.paperWidth_mm10 <= 0 || mode.paperLength_mm10 <= 0) return;
        const QSizeF size_mm(mode.paperWidth_mm10 / 10.0, mode.paperLength_mm10 / 10.0);
        // Exactly this size: Qt would otherwise take a standard size a millimetre away for it.
        printer_->setPageSize(QPageSize(size_mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        customSize_mm_ = size_mm;
        return;
    }
    // The driver's own entry keeps its name and exact size; a code it lacks changes nothing.
    for (const QPageSize &size : printers_[index_].supportedPageSizes()) {
        if (PaperCodeForPageSize(size) == mode.paperCode) {
            printer_->setPageSize(size);
            customSize_mm_.reset();
            return;
        }
    }
}

std::optional<QSizeF> QtPrinterSystem::CurrentCustomSize_mm() const {
    if (!customSize_mm_ || !printer_) return std::nullopt;
    // A dialog of Qt's may have put another sheet in since.
    const QSizeF now = printer_->pageLayout().pageSize().size(QPageSize::Millimeter);
    if (std::abs(now.width() - customSize_mm_->width()) > 0.5 ||
        std::abs(now.height() - customSize_mm_->height()) > 0.5)
        return std::nullopt;
    return customSize_mm_;
}

void QtPrinterSystem::ApplySource(const std::optional<int16_t> &source) {
    QStringList options = printer_->printEngine()->property(kCupsOptionsProperty).toStringList();
    const qsizetype at = options.indexOf(QStringLiteral("media-source"));
    if (at >= 0 && at % 2 == 0) options.remove(at, 2);
    source_.reset();
    if (source) {
        for (const Tray &tray : trays_) {
            if (tray.bin.code != *source) continue;
            source_ = source;
            if (!tray.keyword.isEmpty()) options << QStringLiteral("media-source") << tray.keyword;
        }
    }
    printer_->printEngine()->setProperty(kCupsOptionsProperty, options);
}

std::vector<PaperInfo> QtPrinterSystem::Papers() {
    std::vector<PaperInfo> papers;
    if (index_ < 0) return papers;
    const std::optional<QSizeF> custom = CurrentCustomSize_mm();
    QString customName;
    for (const QPageSize &size : printers_[index_].supportedPageSizes()) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        papers.push_back({PaperCodeForPageSize(size), FromQString(size.name()),
                          ToTenthsOfMillimetre(mm.width()), ToTenthsOfMillimetre(mm.height())});
        if (custom && std::abs(mm.width() - custom->width()) <= 0.5 &&
            std::abs(mm.height() - custom->height()) <= 0.5)
            customName = size.name();
    }
    // The sheet set by size is listed as the custom paper it is, under the driver's name for
    // that size or Qt's, so paper lists show the envelope in the printer, whether or not the
    // driver names it.
    if (custom) {
        if (customName.isEmpty()) customName = QPageSize(*custom, QPageSize::Millimeter).name();
        papers.push_back({kCustomPaperCode, FromQString(customName), ToTenthsOfMillimetre(custom->width()),
                          ToTenthsOfMillimetre(custom->height())});
    }
    return papers;
}

std::vector<BinInfo> QtPrinterSystem::Bins() {
    std::vector<BinInfo> bins;
    for (const Tray &tray : trays_) bins.push_back(tray.bin);
    return bins;
}

DeviceMetrics QtPrinterSystem::Metrics() {
    DeviceMetrics metrics;
    if (!printer_) return metrics;
    const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    metrics.dpiX = printer_->logicalDpiX();
    metrics.dpiY = printer_->logicalDpiY();
    metrics.physicalWidth_px = RoundPixels(paper.width());
    metrics.physicalHeight_px = RoundPixels(paper.height());
    metrics.physicalOffsetX_px = RoundPixels(page.left() - paper.left());
    metrics.physicalOffsetY_px = RoundPixels(page.top() - paper.top());
    metrics.pageWidth_px = RoundPixels(page.width());
    metrics.pageHeight_px = RoundPixels(page.height());
    return metrics;
}

void QtPrinterSystem::SetTitle(const std::string &title) {
    if (printer_) printer_->setDocName(ToQString(title));
}

void QtPrinterSystem::BeginDoc() {
    if (!printer_) throw EPrinter("No printer is installed");
    if (Printing()) throw EPrinter("Printing in progress on \"" + CurrentName() + "\"");
    spool_ = std::make_unique<QTemporaryDir>();
    if (!spool_->isValid()) {
        spool_.reset();
        throw EPrinter("The print job on \"" + CurrentName() + "\" has no folder for its file");
    }
    // Any name but "*.pdf" keeps Qt's CUPS engine, which then writes the file and sends nothing.
    printer_->setOutputFileName(spool_->filePath(QStringLiteral("job.prn")));
    if (!painter_.begin(printer_.get())) {
        printer_->setOutputFileName(QString());
        spool_.reset();
        throw EPrinter("The print job on \"" + CurrentName() + "\" could not start");
    }
}

void QtPrinterSystem::NewPage() {
    if (!Printing()) throw EPrinter("Printer is not currently printing");
    if (!printer_->newPage()) throw EPrinter("A new page on \"" + CurrentName() + "\" could not start");
}

void QtPrinterSystem::EndDoc() {
    if (!Printing()) throw EPrinter("Printer is not currently printing");
    CloseJob(true);
}

// A job that is aborted never reaches the server, so no page of it is printed; the jobs the
// print sent before it (one for each change of paper, and for each collated copy) are
// withdrawn as far as the server has not printed them yet.
void QtPrinterSystem::Abort() {
    if (Printing()) CloseJob(false);
    if (!inPrint_) return;
    for (const int job : printJobs_) CancelCupsJob(printQueue_, job);
}

void QtPrinterSystem::BeginPrint() {
    inPrint_ = true;
    printQueue_.clear();
    printJobs_.clear();
}

void QtPrinterSystem::EndPrint() {
    inPrint_ = false;
}

void QtPrinterSystem::CloseJob(bool send) {
    const bool written = painter_.end();
    const QString fileName = printer_->outputFileName();
    printer_->setOutputFileName(QString());
    // The folder and the file go when this function ends, sent or not.
    const std::unique_ptr<QTemporaryDir> spool = std::move(spool_);
    if (!send) return;
    if (!written) throw EPrinter("The print job on \"" + CurrentName() + "\" could not be finished");
    const QString queue = printers_[index_].printerName();
    const int job = SubmitCupsJob(queue, fileName, printer_->docName(), JobOptions());
    if (inPrint_) {
        printQueue_ = queue;
        printJobs_.push_back(job);
    }
}

CupsOptions QtPrinterSystem::JobOptions() const {
    CupsOptions options;
    const auto add = [&options](const QByteArray &name, const QByteArray &value) {
        options.append(qMakePair(name, value));
    };
    const QPageLayout layout = printer_->pageLayout();
    add("media", MediaOptionFor(layout.pageSize(), printers_[index_].supportedPageSizes()));
    const int copies = printer_->copyCount();
    if (copies > 1) {
        add("copies", QByteArray::number(copies));
        if (printer_->collateCopies()) add("Collate", "True");
    }
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (printer_->duplex()) {
        case QPrinter::DuplexNone:
            add("sides", "one-sided");
            break;
        case QPrinter::DuplexAuto:
            add("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
            break;
        case QPrinter::DuplexLongSide:
            add("sides", "two-sided-long-edge");
            break;
        case QPrinter::DuplexShortSide:
            add("sides", "two-sided-short-edge");
            break;
    }
    if (!portrait) add("landscape", "");
    const QStringList extra = printer_->printEngine()->property(kCupsOptionsProperty).toStringList();
    for (qsizetype i = 0; i + 1 < extra.size(); i += 2) add(extra[i].toUtf8(), extra[i + 1].toUtf8());
    return options;
}

PrinterSystem &SystemPrinters() {
    // Lives to the end of the process: a QPrinter must not outlive the application object's
    // plugins, which a static destructor could not promise.
    static QtPrinterSystem *system = new QtPrinterSystem;
    return *system;
}

}  // namespace rtl
