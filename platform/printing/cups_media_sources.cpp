/*
 * Asks the CUPS server for a queue's media-source-supported keywords and pairs each with the
 * driver's text for it, or with the fallback name from BinNameForMediaSource when the driver has
 * none.
 */
#include "platform/printing/cups_media_sources.h"

#include <cstring>

#include "platform/printing/cups_library.h"
#include "platform/printing/paper_codes.h"

namespace rtl {

std::vector<MediaSource> CupsMediaSources(const QString &printerName) {
    std::vector<MediaSource> sources;
    const CupsLibrary &cups = Cups();
    if (!cups.HasMediaSources() || printerName.isEmpty()) return sources;

    const int slash = printerName.indexOf(QLatin1Char('/'));
    // A name without a slash is all queue and no instance; "office/duplex" gives queue "office"
    // and instance "duplex", which is passed only when not empty.
    const QByteArray name = printerName.left(slash < 0 ? printerName.size() : slash).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : printerName.mid(slash + 1).toUtf8();
    void *dest =
        cups.getNamedDest(nullptr, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) return sources;
    if (void *info = cups.copyDestInfo(nullptr, dest)) {
        if (void *supported = cups.findDestSupported(nullptr, dest, info, "media-source")) {
            const int count = cups.ippGetCount(supported);
            for (int i = 0; i < count; ++i) {
                const char *keyword = cups.ippGetString(supported, i, nullptr);
                if (!keyword || !*keyword) continue;
                // Without a text of the driver's the server answers with the keyword itself.
                const char *text = cups.localizeDestValue(nullptr, dest, info, "media-source", keyword);
                // A text equal to the keyword counts as no text, so "tray-1" with no driver text
                // is shown as "Tray 1".
                const bool named = text && *text && std::strcmp(text, keyword) != 0;
                sources.push_back({QString::fromUtf8(keyword),
                                   QString::fromUtf8(named ? text : BinNameForMediaSource(keyword).c_str())});
            }
        }
        // The info and the destination are freed on each path that obtained them, including when
        // the attribute is missing.
        cups.freeDestInfo(info);
    }
    cups.freeDests(1, dest);
    return sources;
}

}  // namespace rtl
