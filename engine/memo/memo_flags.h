#pragma once

#include <cstdint>

// The bits of a text object's Alignment and Flags words, as templates store them.
namespace vl {

// Alignment: the low two bits choose the horizontal placement (both set: justified).
inline constexpr int32_t vltaLeft = 0;
inline constexpr int32_t vltaRight = 1;
inline constexpr int32_t vltaCenter = 2;
inline constexpr int32_t vltaJustify = vltaRight | vltaCenter;
inline constexpr int32_t vltaVertical = 4;  // text turned by 90 degrees, running upward
inline constexpr int32_t vltaMiddle = 8;    // centred vertically
inline constexpr int32_t vltaDown = 16;     // at the bottom
inline constexpr int32_t vltaHorizontalMask = vltaJustify;

// ViewFlags of a text object (bit 1, Stretched, is shared by every object).
inline constexpr uint16_t flWordWrap = 0x2;
inline constexpr uint16_t flWordBreak = 0x4;  // hyphenation
inline constexpr uint16_t flAutoWidth = 0x8;
inline constexpr uint16_t flTextOnly = 0x10;  // no expression expansion
inline constexpr uint16_t flSuppress = 0x20;  // suppress repeated values
inline constexpr uint16_t flHideZeros = 0x40;
inline constexpr uint16_t flUnderlines = 0x80;
inline constexpr uint16_t flRTLReading = 0x100;

}  // namespace vl
