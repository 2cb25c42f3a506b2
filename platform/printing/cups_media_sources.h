#pragma once

#include <QString>
#include <vector>

namespace rtl {

// One input tray as the print server names it: the IPP media-source keyword a job asks for
// and the text the driver shows for it.
struct MediaSource {
    QString keyword;
    QString name;
};

// The trays of a CUPS queue ("name" or "name/instance"), read from the server's
// media-source-supported attribute. Empty when the queue names none, the server cannot be
// reached or the CUPS library is not present; the caller then offers one default tray.
std::vector<MediaSource> CupsMediaSources(const QString &printerName);

}  // namespace rtl
