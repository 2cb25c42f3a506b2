/*
 * Builds the CUPS "media" option for a sheet, and submits or cancels jobs through the functions
 * Cups() found at run time. MediaOptionFor tries the driver's sizes first and otherwise writes a
 * custom size with Millimetres. SubmitCupsJob turns the option pairs into the CUPS array and turns
 * a refused job into EPrinter.
 */
#include "platform/printing/cups_jobs.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/printing/cups_library.h"
#include "platform/printing/printer_types.h"

namespace rtl {
namespace {

// "120" or "120.5": sizes in tenths of a millimetre, as the engine keeps them.
QByteArray Millimetres(double mm) {
    // Rounding to tenths comes first: 148.46 mm gives 1485, written "148.5", and 210.04 mm gives
    // 2100, written "210" with no ".0".
    const long tenths = std::lround(mm * 10);
    return tenths % 10 == 0 ? QByteArray::number(tenths / 10) : QByteArray::number(tenths / 10.0, 'f', 1);
}

}  // namespace

QByteArray MediaOptionFor(const QPageSize &size, const QList<QPageSize> &driverSizes) {
    const QSizeF wanted = size.size(QPageSize::Millimeter);
    for (const QPageSize &driverSize : driverSizes) {
        const QSizeF offered = driverSize.size(QPageSize::Millimeter);
        // The first driver size within half a millimetre in both directions wins, and its key is
        // returned as the driver spells it.
        if (std::abs(offered.width() - wanted.width()) <= 0.5 &&
            std::abs(offered.height() - wanted.height()) <= 0.5)
            return driverSize.key().toUtf8();
    }
    return "Custom." + Millimetres(wanted.width()) + "x" + Millimetres(wanted.height()) + "mm";
}

int SubmitCupsJob(const QString &printerName, const QString &fileName, const QString &title,
                  const CupsOptions &options) {
    const CupsLibrary &cups = Cups();
    if (!cups.printFile) throw EPrinter("The CUPS library is not installed; nothing can be printed");
    std::vector<CupsOption> cupsOptions;
    for (const auto &[name, value] : options)
        cupsOptions.push_back({const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
    // Only the queue goes to the server: "office/duplex" is sent as "office".
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray file = fileName.toLocal8Bit();
    const QByteArray jobTitle = title.toUtf8();
    const int job = cups.printFile(queue.constData(), file.constData(), jobTitle.constData(),
                                   static_cast<int>(cupsOptions.size()), cupsOptions.data());
    // A job number of 0 or less means the server refused the job; its reason is added only when
    // there is one and it is not empty.
    if (job <= 0) {
        const char *why = cups.lastErrorString ? cups.lastErrorString() : nullptr;
        throw EPrinter("The print server did not take the job for \"" + FromQString(printerName) + "\"" +
                       (why && *why ? std::string(": ") + why : std::string()));
    }
    return job;
}

bool CancelCupsJob(const QString &printerName, int job) {
    const CupsLibrary &cups = Cups();
    // Returns false without asking the server when the library lacks the function or the number
    // cannot be a job.
    if (!cups.cancelJob || job <= 0) return false;
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toUtf8();
    return cups.cancelJob(queue.constData(), job) != 0;
}

}  // namespace rtl
