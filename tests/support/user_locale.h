#pragma once

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <clocale>
#include <string>

#include "platform/format_settings.h"
#include "platform/locale_format_settings.h"

// Gives the engine's format settings back as the scope found them: a test that sets a separator
// of its own leaves the tests after it the settings they expect, also when it fails half-way.
class FormatSettingsScope {
public:
    FormatSettingsScope() : saved_(rtl::DefaultFormatSettings()) {}
    ~FormatSettingsScope() { rtl::DefaultFormatSettings() = saved_; }
    FormatSettingsScope(const FormatSettingsScope &) = delete;
    FormatSettingsScope &operator=(const FormatSettingsScope &) = delete;

private:
    rtl::FormatSettings saved_;
};

// Puts a test in a user's locale as the program runs in it: the C library's locale (which Qt
// sets from the environment at start-up, so a conversion that asks the C library reads "," as
// the decimal separator under de_DE) and the engine's format settings taken from it, as the
// program takes them at start-up. Both are restored when the scope ends, so the test does not
// depend on the locale the executable runs in. tools/setup.sh installs the locales the tests
// name; a locale the system lacks fails the test rather than passing it unseen.
class UserLocaleScope {
public:
    explicit UserLocaleScope(const char *name) : savedLocale_(std::setlocale(LC_ALL, nullptr)) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            ADD_FAILURE() << "The system has no locale " << name << " (tools/setup.sh makes it)";
            return;
        }
        const QLocale locale(QString::fromLatin1(name));
        rtl::DefaultFormatSettings() = rtl::FormatSettingsFromLocales(locale, locale, locale);
    }

    // The C library's locale first, then (by the member) the format settings.
    ~UserLocaleScope() { std::setlocale(LC_ALL, savedLocale_.c_str()); }

    UserLocaleScope(const UserLocaleScope &) = delete;
    UserLocaleScope &operator=(const UserLocaleScope &) = delete;

private:
    FormatSettingsScope savedSettings_;
    std::string savedLocale_;
};
