#include "platform/printing/cups_media_sources.h"

#include <QLibrary>
#include <cstring>

#include "platform/printing/paper_codes.h"

namespace rtl {
namespace {

// Qt's print support links the CUPS library without exposing trays, and the library's headers
// are not part of the build, so the few functions needed are looked up at run time. Every
// handle below is opaque to this file.
using CupsGetNamedDest = void *(*)(void *http, const char *name, const char *instance);
using CupsCopyDestInfo = void *(*)(void *http, void *dest);
using CupsFindDestSupported = void *(*)(void *http, void *dest, void *info, const char *option);
using CupsLocalizeDestValue = const char *(*)(void *http, void *dest, void *info, const char *option,
                                              const char *value);
using CupsFreeDestInfo = void (*)(void *info);
using CupsFreeDests = void (*)(int count, void *dests);
using IppGetCount = int (*)(void *attribute);
using IppGetString = const char *(*)(void *attribute, int element, const char **language);

struct CupsLibrary {
    CupsGetNamedDest getNamedDest = nullptr;
    CupsCopyDestInfo copyDestInfo = nullptr;
    CupsFindDestSupported findDestSupported = nullptr;
    CupsLocalizeDestValue localizeDestValue = nullptr;
    CupsFreeDestInfo freeDestInfo = nullptr;
    CupsFreeDests freeDests = nullptr;
    IppGetCount ippGetCount = nullptr;
    IppGetString ippGetString = nullptr;

    bool Complete() const {
        return getNamedDest && copyDestInfo && findDestSupported && localizeDestValue && freeDestInfo &&
               freeDests && ippGetCount && ippGetString;
    }
};

const CupsLibrary &Cups() {
    static const CupsLibrary library = [] {
        CupsLibrary result;
        QLibrary cups(QStringLiteral("cups"), 2);
        if (!cups.load()) return result;
        result.getNamedDest = reinterpret_cast<CupsGetNamedDest>(cups.resolve("cupsGetNamedDest"));
        result.copyDestInfo = reinterpret_cast<CupsCopyDestInfo>(cups.resolve("cupsCopyDestInfo"));
        result.findDestSupported =
            reinterpret_cast<CupsFindDestSupported>(cups.resolve("cupsFindDestSupported"));
        result.localizeDestValue =
            reinterpret_cast<CupsLocalizeDestValue>(cups.resolve("cupsLocalizeDestValue"));
        result.freeDestInfo = reinterpret_cast<CupsFreeDestInfo>(cups.resolve("cupsFreeDestInfo"));
        result.freeDests = reinterpret_cast<CupsFreeDests>(cups.resolve("cupsFreeDests"));
        result.ippGetCount = reinterpret_cast<IppGetCount>(cups.resolve("ippGetCount"));
        result.ippGetString = reinterpret_cast<IppGetString>(cups.resolve("ippGetString"));
        return result;
    }();
    return library;
}

}  // namespace

std::vector<MediaSource> CupsMediaSources(const QString &printerName) {
    std::vector<MediaSource> sources;
    const CupsLibrary &cups = Cups();
    if (!cups.Complete() || printerName.isEmpty()) return sources;

    const int slash = printerName.indexOf(QLatin1Char('/'));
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
                const bool named = text && *text && std::strcmp(text, keyword) != 0;
                sources.push_back({QString::fromUtf8(keyword),
                                   QString::fromUtf8(named ? text : BinNameForMediaSource(keyword).c_str())});
            }
        }
        cups.freeDestInfo(info);
    }
    cups.freeDests(1, dest);
    return sources;
}

}  // namespace rtl
