#pragma once

#include <array>
#include <cstdint>
#include <string>

// The 42 named colours that scripts see as constants and that the object inspector and the
// colour selector list. Values are Windows colour values ($00BBGGRR); system colours are
// $FF000000 plus the system colour index. The table order is part of the system: scripts get
// the colours in this order and the inspector lists them so.
namespace vl {

// A 32-bit colour value; system colours are negative.
using TColorValue = int32_t;

struct TvlColorEntry {
    const char *Name;
    TColorValue Value;
};

constexpr TColorValue SystemColor(uint32_t index) {
    return static_cast<TColorValue>(0xFF000000u | index);
}

// The engine's value for no colour: a transparent fill or frame.
inline constexpr TColorValue clTransparent = 0x1FFFFFFF;

inline constexpr int kColorCount = 42;

inline constexpr std::array<TvlColorEntry, kColorCount> kColorTable = {{
    {"clWhite", 0x00FFFFFF},
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clTransparent", clTransparent},
    {"clScrollBar", SystemColor(0x00)},
    {"clBackground", SystemColor(0x01)},
    {"clActiveCaption", SystemColor(0x02)},
    {"clInactiveCaption", SystemColor(0x03)},
    {"clMenu", SystemColor(0x04)},
    {"clWindow", SystemColor(0x05)},
    {"clWindowFrame", SystemColor(0x06)},
    {"clMenuText", SystemColor(0x07)},
    {"clWindowText", SystemColor(0x08)},
    {"clCaptionText", SystemColor(0x09)},
    {"clActiveBorder", SystemColor(0x0A)},
    {"clInactiveBorder", SystemColor(0x0B)},
    {"clAppWorkSpace", SystemColor(0x0C)},
    {"clHighlight", SystemColor(0x0D)},
    {"clHighlightText", SystemColor(0x0E)},
    {"clBtnFace", SystemColor(0x0F)},
    {"clBtnShadow", SystemColor(0x10)},
    {"clGrayText", SystemColor(0x11)},
    {"clBtnText", SystemColor(0x12)},
    {"clInactiveCaptionText", SystemColor(0x13)},
    {"clBtnHighlight", SystemColor(0x14)},
    {"cl3DDkShadow", SystemColor(0x15)},
    {"cl3DLight", SystemColor(0x16)},
    {"clInfoText", SystemColor(0x17)},
    {"clInfoBk", SystemColor(0x18)},
}};

// Named values that the engine uses itself, tied to their rows.
inline constexpr TColorValue clWhite = kColorTable[0].Value;
inline constexpr TColorValue clBlack = kColorTable[1].Value;
inline constexpr TColorValue clNavy = kColorTable[5].Value;
inline constexpr TColorValue clSilver = kColorTable[9].Value;
inline constexpr TColorValue clHighlight = kColorTable[30].Value;
inline constexpr TColorValue clHighlightText = kColorTable[31].Value;
inline constexpr TColorValue clBtnFace = kColorTable[32].Value;
inline constexpr TColorValue clBtnShadow = kColorTable[33].Value;
inline constexpr TColorValue clBtnHighlight = kColorTable[37].Value;
inline constexpr TColorValue clMenu = kColorTable[21].Value;
inline constexpr TColorValue clMenuText = kColorTable[24].Value;
inline constexpr TColorValue clWindow = kColorTable[22].Value;
inline constexpr TColorValue clInfoBk = kColorTable[41].Value;
static_assert(kColorTable[16].Value == clTransparent);

// The row of a colour name (without regard to case), -1 when it is none of the 42.
int ColorIndexByName(const std::string &name);
// The row of a colour value, -1 when it is none of the 42.
int ColorIndexByValue(TColorValue value);

}  // namespace vl
