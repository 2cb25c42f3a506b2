/*
 * Loads the CUPS shared library, major version 2, on the first call to Cups() and fills a
 * CupsLibrary with whichever of its functions it finds; later calls return that same table.
 */
#include "platform/printing/cups_library.h"

#include <QLibrary>

namespace rtl {
namespace {

template <typename Function>
void Resolve(QLibrary &library, const char *symbol, Function &function) {
    function = reinterpret_cast<Function>(library.resolve(symbol));
}

}  // namespace

const CupsLibrary &Cups() {
    // A function-local static is built once, even when the first calls come at the same time. If
    // loading fails, every pointer stays null, and callers test them before use.
    static const CupsLibrary library = [] {
        CupsLibrary result;
        QLibrary cups(QStringLiteral("cups"), 2);
        if (!cups.load()) return result;
        Resolve(cups, "cupsGetNamedDest", result.getNamedDest);
        Resolve(cups, "cupsCopyDestInfo", result.copyDestInfo);
        Resolve(cups, "cupsFindDestSupported", result.findDestSupported);
        Resolve(cups, "cupsLocalizeDestValue", result.localizeDestValue);
        Resolve(cups, "cupsFreeDestInfo", result.freeDestInfo);
        Resolve(cups, "cupsFreeDests", result.freeDests);
        Resolve(cups, "ippGetCount", result.ippGetCount);
        Resolve(cups, "ippGetString", result.ippGetString);
        Resolve(cups, "cupsPrintFile", result.printFile);
        Resolve(cups, "cupsLastErrorString", result.lastErrorString);
        Resolve(cups, "cupsCancelJob", result.cancelJob);
        return result;
    }();
    return library;
}

}  // namespace rtl
