#pragma once

// Qt's print support links the CUPS library without exposing trays or raw jobs, and the
// library's headers are not part of the build, so the few functions the printing layer needs
// are looked up at run time, once. Every handle is opaque here.
namespace rtl {

// cups_option_t: two C strings, name and value.
struct CupsOption {
    char *name;
    char *value;
};

struct CupsLibrary {
    // Destinations and their media sources.
    void *(*getNamedDest)(void *http, const char *name, const char *instance) = nullptr;
    void *(*copyDestInfo)(void *http, void *dest) = nullptr;
    void *(*findDestSupported)(void *http, void *dest, void *info, const char *option) = nullptr;
    const char *(*localizeDestValue)(void *http, void *dest, void *info, const char *option,
                                     const char *value) = nullptr;
    void (*freeDestInfo)(void *info) = nullptr;
    void (*freeDests)(int count, void *dests) = nullptr;
    int (*ippGetCount)(void *attribute) = nullptr;
    const char *(*ippGetString)(void *attribute, int element, const char **language) = nullptr;
    // Jobs.
    int (*printFile)(const char *name, const char *fileName, const char *title, int optionCount,
                     CupsOption *options) = nullptr;
    const char *(*lastErrorString)() = nullptr;
    int (*cancelJob)(const char *name, int job) = nullptr;

    bool HasMediaSources() const {
        return getNamedDest && copyDestInfo && findDestSupported && localizeDestValue && freeDestInfo &&
               freeDests && ippGetCount && ippGetString;
    }
};

// The functions found in the installed library; all null when it is missing.
const CupsLibrary &Cups();

}  // namespace rtl
