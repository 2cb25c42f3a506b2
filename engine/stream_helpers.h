#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics/graphics_objects.h"
#include "platform/stream.h"
#include "platform/string_list.h"

// The primitive encodings every stored format of the engine is built from: strings, small
// integers and font styles, in the current and the old form. All integers are little-endian.
//
//   string, current   16-bit length n, n bytes, one byte 0
//   string, old       the bytes, ended by a byte 0
//   memo, current     16-bit line count; per line a 16-bit length and the bytes, with the
//                     byte 13 after every line but the last; then one byte 0
//   memo, old         one zero-terminated block in which the byte 13 ends a line
//
// So ["a", "bc"] is 02 00  01 00 'a' 0D  02 00 'b' 'c' 00, and an empty memo is 00 00 00.
//
// Readers raise rtl::EReadError when the stream ends early; writers raise rtl::EWriteError for
// a text that its 16-bit length cannot describe.
namespace vl {

// The longest text a 16-bit length field can describe.
inline constexpr std::size_t kMaxStoredStringLength = 0xFFFF;

// The one checked read every reader goes through: count bytes or EReadError naming what was
// being read and where.
void ReadExact(rtl::TStream &stream, void *buffer, std::size_t count, const char *what);
// Raises EWriteError when a text of that length does not fit a 16-bit length field.
void CheckStoredLength(std::size_t length, const char *what);

void WriteByte(rtl::TStream &stream, uint8_t value);
void WriteWord(rtl::TStream &stream, uint16_t value);
void WriteInteger(rtl::TStream &stream, int32_t value);
uint8_t ReadByte(rtl::TStream &stream);
uint16_t ReadWord(rtl::TStream &stream);
int32_t ReadInteger(rtl::TStream &stream);

void WriteString(rtl::TStream &stream, const std::string &text);
void ReadString(rtl::TStream &stream, std::string &text);
std::string ReadString(rtl::TStream &stream);
// The old form has no length: the text runs to the first byte 0, however long it is.
void ReadStringOld(rtl::TStream &stream, std::string &text);

void WriteMemo(rtl::TStream &stream, const rtl::TStringList &lines);
// The count only tells an empty memo from a non-empty one: the separators decide how many
// lines follow. The list is cleared first.
void ReadMemo(rtl::TStream &stream, rtl::TStringList &lines);
// A line feed belongs to the line's text; a last line that is empty is not added.
void ReadMemoOld(rtl::TStream &stream, rtl::TStringList &lines);

// Gathers a record's fields in a buffer of its own and writes them to the stream a buffer at
// a time: a record of dozens of small fields costs a few stream calls instead of one a field.
// The single-field writers above write through it, so each encoding is written once. Flush
// before anything else writes to the stream or asks its position; what is not flushed is not
// written.
class TvlFieldWriter {
public:
    explicit TvlFieldWriter(rtl::TStream &stream) : stream_(stream) {}
    TvlFieldWriter(const TvlFieldWriter &) = delete;
    TvlFieldWriter &operator=(const TvlFieldWriter &) = delete;

    void Byte(uint8_t value) {
        Room(1);
        bytes_[size_++] = value;
    }
    void Word(uint16_t value) {
        Room(2);
        bytes_[size_++] = static_cast<uint8_t>(value);
        bytes_[size_++] = static_cast<uint8_t>(value >> 8);
    }
    void Integer(int32_t value) {
        Room(4);
        const auto v = static_cast<uint32_t>(value);
        bytes_[size_++] = static_cast<uint8_t>(v);
        bytes_[size_++] = static_cast<uint8_t>(v >> 8);
        bytes_[size_++] = static_cast<uint8_t>(v >> 16);
        bytes_[size_++] = static_cast<uint8_t>(v >> 24);
    }
    void String(const std::string &text);
    void Memo(const rtl::TStringList &lines);
    void Flush();

private:
    void Room(std::size_t count) {
        if (bytes_.size() - size_ < count) Flush();
    }
    void Append(const char *data, std::size_t count);

    rtl::TStream &stream_;
    std::size_t size_ = 0;
    std::array<uint8_t, 512> bytes_;
};

// FontStyleBits: 1 italic, 2 bold, 4 underline, 8 strike-out; other bits are ignored.
// (The platform's font-style set orders bold before italic; streams and scripts swap them.)
rtl::TFontStyles FontStylesFromInt(int32_t bits);
int32_t FontStylesToInt(const rtl::TFontStyles &styles);

}  // namespace vl
