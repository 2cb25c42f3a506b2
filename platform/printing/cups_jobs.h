#pragma once

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QPair>
#include <QSizeF>
#include <QString>

// Handing a finished print file to the CUPS server. Qt's own CUPS engine sends its file when
// the painter ends, whatever happened before: a job stopped half-way would still print every
// page drawn so far, and its "media" option is Qt's name for the size, which a queue whose
// driver lacks that name replaces by its default paper. The print system therefore lets Qt
// write the file only, and sends it here with options of its own, or throws it away.
namespace rtl {

using CupsOptions = QList<QPair<QByteArray, QByteArray>>;

// The "media" option for a sheet: the driver's own name when it lists a sheet of that size
// (within half a millimetre), otherwise the exact size as a custom size, "Custom.WxHmm" with
// the sheet upright (width, then length), which CUPS takes on queues that list no such name.
QByteArray MediaOptionFor(const QPageSize &size, const QList<QPageSize> &driverSizes);

// Sends the file to the queue ("name" or "name/instance"; the instance only chooses saved
// options, the job goes to the queue). Returns the job's number; throws EPrinter with the
// server's words when it refuses the job or the CUPS library is missing.
int SubmitCupsJob(const QString &printerName, const QString &fileName, const QString &title,
                  const CupsOptions &options);

// Withdraws a job sent earlier, unless the server has finished it (printed, or cancelled
// before). False when the server did not cancel it, for whatever reason: a job it has
// finished cannot be, and nothing more can be done about one it refuses.
bool CancelCupsJob(const QString &printerName, int job);

}  // namespace rtl
