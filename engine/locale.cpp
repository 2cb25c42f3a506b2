/*
 * Serves numbered texts and bitmaps through one TvlLocale that is made on first use. LoadText asks
 * the OnTextRequest handler first and falls back to the string table, whose text is cut to
 * kMaxResourceTextLength bytes on a character boundary. FreeCurrentLocale drops the locale, and
 * with it any handler set on it.
 */
#include "engine/locale.h"

#include <memory>

#include "engine/bitmap_resources.h"
#include "platform/codepage.h"
#include "platform/resource_text.h"

namespace vl {

namespace {

std::unique_ptr<TvlLocale> g_currentLocale;

// Cuts a text to the reader's buffer without splitting a character of more than one byte.
std::string CutToBuffer(std::string text) {
    // A text that already fits is returned untouched. Otherwise the loop keeps the last whole
    // character that fits: with the limit 1023 and a two-byte character starting at byte 1022,
    // next is 1024, so the text is cut to 1022 bytes.
    if (text.size() <= kMaxResourceTextLength) return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + rtl::CharLength(text, end);
        if (next > kMaxResourceTextLength) break;
        end = next;
    }
    text.resize(end);
    return text;
}

}  // namespace

TvlLocale::TvlLocale() : TvlLocale(rtl::ResourceString, ProgramBitmap) {}

TvlLocale::TvlLocale(TResourceModule texts, TBitmapModule bitmaps)
    : texts_(std::move(texts)), bitmaps_(std::move(bitmaps)) {}

void TvlLocale::LoadText(int id, std::string &text) const {
    if (OnTextRequest) {
        text.clear();
        OnTextRequest(id, text);
        // An empty answer from the handler falls through to the string table, so a handler cannot
        // make a text empty.
        if (!text.empty()) return;
    }
    // With no module set, every number reads as "".
    text = texts_ ? CutToBuffer(texts_(id)) : std::string();
}

std::string TvlLocale::LoadText(int id) const {
    std::string text;
    LoadText(id, text);
    return text;
}

QImage TvlLocale::LoadBitmapRes(const std::string &name) const {
    return bitmaps_ ? bitmaps_(name) : QImage();
}

TvlLocale &CurrentLocale() {
    if (!g_currentLocale) g_currentLocale = std::make_unique<TvlLocale>();
    return *g_currentLocale;
}

void FreeCurrentLocale() {
    g_currentLocale.reset();
}

std::string LoadResourceText(int id) {
    return CurrentLocale().LoadText(id);
}

}  // namespace vl
