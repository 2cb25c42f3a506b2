#pragma once

#include <vector>

// Every caption and hint of the designer window comes from the engine's string table; this
// one table says which text goes where, so the window fills them in one loop and a test can
// check that every text exists. The menus' captions are in the menu table (menu_table.h).
namespace vl {

enum class TvlUiTextKind { Caption, Hint };

struct TvlUiText {
    const char *Component;  // the component's name; "" for the window's base caption
    int TextId;
    TvlUiTextKind Kind;
};

const std::vector<TvlUiText> &DesignerUiTexts();

inline constexpr int kBaseCaptionTextId = 53080;

}  // namespace vl
