#include "engine/stream_helpers.h"

#include <algorithm>
#include <array>

#include "platform/exceptions.h"

namespace vl {

void ReadExact(rtl::TStream &stream, void *buffer, std::size_t count, const char *what) {
    if (count == 0) return;
    const int64_t offset = stream.Position();
    const std::size_t got = stream.Read(buffer, count);
    if (got != count)
        throw rtl::EReadError("Stream read error at offset " + std::to_string(offset) + ": " + what +
                              " needs " + std::to_string(count) + " bytes, only " + std::to_string(got) +
                              " remain");
}

void WriteByte(rtl::TStream &stream, uint8_t value) {
    stream.WriteBuffer(&value, 1);
}

void WriteWord(rtl::TStream &stream, uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    stream.WriteBuffer(bytes, sizeof bytes);
}

void WriteInteger(rtl::TStream &stream, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    stream.WriteBuffer(bytes, sizeof bytes);
}

uint8_t ReadByte(rtl::TStream &stream) {
    uint8_t value = 0;
    ReadExact(stream, &value, 1, "a byte");
    return value;
}

uint16_t ReadWord(rtl::TStream &stream) {
    uint8_t bytes[2] = {};
    ReadExact(stream, bytes, sizeof bytes, "a 16-bit value");
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

int32_t ReadInteger(rtl::TStream &stream) {
    uint8_t bytes[4] = {};
    ReadExact(stream, bytes, sizeof bytes, "a 32-bit value");
    const uint32_t v = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                       (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return static_cast<int32_t>(v);
}

void CheckStoredLength(std::size_t length, const char *what) {
    if (length > kMaxStoredStringLength)
        throw rtl::EWriteError("Stream write error: " + std::string(what) + " of " + std::to_string(length) +
                               " bytes is longer than the " + std::to_string(kMaxStoredStringLength) +
                               " bytes its length field can hold");
}

void WriteString(rtl::TStream &stream, const std::string &text) {
    CheckStoredLength(text.size(), "a text");
    WriteWord(stream, static_cast<uint16_t>(text.size()));
    if (!text.empty()) stream.WriteBuffer(text.data(), text.size());
    WriteByte(stream, 0);
}

void ReadString(rtl::TStream &stream, std::string &text) {
    const uint16_t length = ReadWord(stream);
    std::string result(length, '\0');
    ReadExact(stream, result.data(), length, "a text");
    ReadByte(stream);
    text = std::move(result);
}

std::string ReadString(rtl::TStream &stream) {
    std::string text;
    ReadString(stream, text);
    return text;
}

void ReadStringOld(rtl::TStream &stream, std::string &text) {
    // Read in blocks and step back to just after the terminator, so a long text does not
    // cost one stream call per byte.
    const int64_t start = stream.Position();
    std::string result;
    std::array<char, 4096> block{};
    for (;;) {
        const std::size_t got = stream.Read(block.data(), block.size());
        if (got == 0)
            throw rtl::EReadError("Stream read error at offset " + std::to_string(start) +
                                  ": a text has no closing byte 0 before the end of the stream");
        char *end = block.data() + got;
        char *zero = std::find(block.data(), end, '\0');
        result.append(block.data(), static_cast<std::size_t>(zero - block.data()));
        if (zero != end) {
            stream.Seek(static_cast<int64_t>(zero + 1 - end), rtl::SeekOrigin::Current);
            break;
        }
    }
    text = std::move(result);
}

TFontStyles FontStylesFromInt(int32_t bits) {
    TFontStyles styles;
    if (bits & 1) styles.Include(TFontStyle::fsItalic);
    if (bits & 2) styles.Include(TFontStyle::fsBold);
    if (bits & 4) styles.Include(TFontStyle::fsUnderline);
    if (bits & 8) styles.Include(TFontStyle::fsStrikeOut);
    return styles;
}

int32_t FontStylesToInt(TFontStyles styles) {
    int32_t bits = 0;
    if (styles.Contains(TFontStyle::fsBold)) bits |= 2;
    if (styles.Contains(TFontStyle::fsItalic)) bits |= 1;
    if (styles.Contains(TFontStyle::fsUnderline)) bits |= 4;
    if (styles.Contains(TFontStyle::fsStrikeOut)) bits |= 8;
    return bits;
}

}  // namespace vl
