#pragma once

#include <QImage>
#include <cstddef>
#include <functional>
#include <string>

// The text loader of the engine: every user text with a number (53000 to 58999) of the
// engine, the preview and the designer is read through LoadResourceText, so that an
// embedding program can supply its own texts (OnTextRequest) before the string table is read.
namespace vl {

// A text read from the string table is cut to this many bytes, as the fixed buffer of the
// original resource reader allowed; a character is never split.
inline constexpr std::size_t kMaxResourceTextLength = 1023;

class TvlLocale {
public:
    // Supplies a text for a number; a non-empty text replaces the string table's text.
    using TTextRequestEvent = std::function<void(int id, std::string &text)>;
    // The module the texts and bitmaps come from: the string table's text of a number,
    // "" when it has none.
    using TResourceModule = std::function<std::string(int id)>;
    using TBitmapModule = std::function<QImage(const std::string &name)>;

    // The program's own string table and bitmaps (engine/bitmap_resources.h).
    TvlLocale();
    TvlLocale(TResourceModule texts, TBitmapModule bitmaps);

    void LoadText(int id, std::string &text) const;
    std::string LoadText(int id) const;
    // The bitmap resource of that name; a null image when there is none.
    QImage LoadBitmapRes(const std::string &name) const;

    // The object inspector shows property names through their aliases (texts 58001 on).
    bool LocalizedPropNames() const { return localizedPropNames_; }
    void SetLocalizedPropNames(bool value) { localizedPropNames_ = value; }

    TTextRequestEvent OnTextRequest;

private:
    TResourceModule texts_;
    TBitmapModule bitmaps_;
    bool localizedPropNames_ = false;
};

// The one locale, made on first use.
TvlLocale &CurrentLocale();
// Frees the locale (the engine's shut-down); the next CurrentLocale() makes a new one.
void FreeCurrentLocale();

// The text of a number through CurrentLocale(); "" when there is none.
std::string LoadResourceText(int id);

}  // namespace vl
