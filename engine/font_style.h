#pragma once

#include <cstdint>
#include <initializer_list>

// The font-style set of the platform: bold, italic, underline and strike-out as elements 0
// to 3. Streams and scripts keep styles in another form (FontStyleBits, see
// engine/stream_helpers.h), which swaps the two lowest bits.
namespace vl {

enum class TFontStyle : uint8_t { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3 };

class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
        for (TFontStyle style : styles) Include(style);
    }

    constexpr bool Contains(TFontStyle style) const { return (bits_ & Bit(style)) != 0; }
    constexpr void Include(TFontStyle style) { bits_ = static_cast<uint8_t>(bits_ | Bit(style)); }
    constexpr void Exclude(TFontStyle style) { bits_ = static_cast<uint8_t>(bits_ & ~Bit(style)); }
    constexpr bool Empty() const { return bits_ == 0; }
    // The set as the platform stores it: bit n is element n.
    constexpr uint8_t Bits() const { return bits_; }
    static constexpr TFontStyles FromBits(uint8_t bits) {
        TFontStyles styles;
        styles.bits_ = static_cast<uint8_t>(bits & 0x0F);
        return styles;
    }

    friend constexpr bool operator==(TFontStyles a, TFontStyles b) { return a.bits_ == b.bits_; }

private:
    static constexpr uint8_t Bit(TFontStyle style) {
        return static_cast<uint8_t>(1u << static_cast<unsigned>(style));
    }
    uint8_t bits_ = 0;
};

}  // namespace vl
