#pragma once

#include <QLocale>

#include "platform/format_settings.h"

// The format settings of a locale, as the runtime library takes them from the system at
// start-up: date and time formats with their separators, month and day names, the decimal and
// thousands separators and the currency. Qt's format letters become the runtime's ("mm" of a
// time is "nn", "AP" is "AMPM"), so FormatDateTime and its kin read them unchanged.
namespace rtl {

// The locales of the three categories (LC_TIME, LC_NUMERIC, LC_MONETARY). A category whose
// locale is "C" keeps the fields of `base` it would set, so with no locale set at all the
// result is `base` as it was.
FormatSettings FormatSettingsFromLocales(const QLocale &time, const QLocale &numeric, const QLocale &monetary,
                                         const FormatSettings &base = FormatSettings());

// The locale of a category as the C library chooses it: LC_ALL, then the category's own
// variable (e.g. "LC_TIME"), then LANG; the first that is set and not empty. "C" when none is.
QLocale CategoryLocale(const char *category);

// At start-up: DefaultFormatSettings() from the user's locale (QLocale::system()'s categories).
// Text fields are converted to the engine's code page, which must be set before.
void TakeSystemFormatSettings();

}  // namespace rtl
