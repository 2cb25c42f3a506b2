#include "engine/stream_helpers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <typeinfo>

#include "engine/prepare/record_buffer.h"
#include "platform/exceptions.h"

namespace vl {

namespace {

// Object records are written field by field into a record buffer: there the bytes go
// straight into the record's room.
inline void Put(rtl::TStream &stream, const void *bytes, std::size_t count) {
    if (typeid(stream) == typeid(TvlRecordBuffer))
        static_cast<TvlRecordBuffer &>(stream).Append(bytes, count);
    else
        stream.WriteBuffer(bytes, count);
}

// A field of a memory stream, as nearly every record's field is, is taken straight from its
// memory; any other stream, or too few bytes left, goes through ReadExact.
template <std::size_t N>
inline void ReadField(rtl::TStream &stream, uint8_t (&bytes)[N], const char *what) {
    if (typeid(stream) == typeid(rtl::TMemoryStream)) {
        if (const uint8_t *at = static_cast<rtl::TMemoryStream &>(stream).Take(N)) {
            std::memcpy(bytes, at, N);
            return;
        }
    }
    ReadExact(stream, bytes, N, what);
}

}  // namespace

void ReadExact(rtl::TStream &stream, void *buffer, std::size_t count, const char *what) {
    if (count == 0) return;
    const std::size_t got = stream.Read(buffer, count);
    if (got != count) {
        // Where the read started, asked only for the message: a read moves on by what it got.
        const int64_t offset = stream.Position() - static_cast<int64_t>(got);
        throw rtl::EReadError("Stream read error at offset " + std::to_string(offset) + ": " + what +
                              " needs " + std::to_string(count) + " bytes, only " + std::to_string(got) +
                              " remain");
    }
}

void WriteByte(rtl::TStream &stream, uint8_t value) {
    TvlFieldWriter fields(stream);
    fields.Byte(value);
    fields.Flush();
}

void WriteWord(rtl::TStream &stream, uint16_t value) {
    TvlFieldWriter fields(stream);
    fields.Word(value);
    fields.Flush();
}

void WriteInteger(rtl::TStream &stream, int32_t value) {
    TvlFieldWriter fields(stream);
    fields.Integer(value);
    fields.Flush();
}

uint8_t ReadByte(rtl::TStream &stream) {
    uint8_t bytes[1] = {};
    ReadField(stream, bytes, "a byte");
    return bytes[0];
}

uint16_t ReadWord(rtl::TStream &stream) {
    uint8_t bytes[2] = {};
    ReadField(stream, bytes, "a 16-bit value");
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

int32_t ReadInteger(rtl::TStream &stream) {
    uint8_t bytes[4] = {};
    ReadField(stream, bytes, "a 32-bit value");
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
    TvlFieldWriter fields(stream);
    fields.String(text);
    fields.Flush();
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

namespace {

// Checks every line first, so a refused memo leaves nothing half-written.
void CheckMemoLines(const rtl::TStringList &lines) {
    for (int i = 0; i < lines.Count(); ++i) {
        if (lines[i].size() > kMaxStoredStringLength)
            throw rtl::EWriteError("Stream write error: line " + std::to_string(i + 1) + " of a memo has " +
                                   std::to_string(lines[i].size()) + " bytes, more than the " +
                                   std::to_string(kMaxStoredStringLength) + " bytes a stored line can hold");
    }
}

}  // namespace

void WriteMemo(rtl::TStream &stream, const rtl::TStringList &lines) {
    TvlFieldWriter fields(stream);
    fields.Memo(lines);
    fields.Flush();
}

void ReadMemo(rtl::TStream &stream, rtl::TStringList &lines) {
    lines.Clear();
    if (ReadWord(stream) == 0) {
        ReadByte(stream);
        return;
    }
    // Every line takes at least three bytes, so a memo without its closing 0 ends in a read
    // error at the end of the stream rather than in an endless loop.
    for (;;) {
        const uint16_t length = ReadWord(stream);
        std::string line(length, '\0');
        ReadExact(stream, line.data(), length, "a memo line");
        lines.Add(std::move(line));
        if (ReadByte(stream) == 0) break;
    }
}

void ReadMemoOld(rtl::TStream &stream, rtl::TStringList &lines) {
    lines.Clear();
    const int64_t start = stream.Position();
    std::string line;
    std::array<char, 4096> block{};
    for (;;) {
        const std::size_t got = stream.Read(block.data(), block.size());
        if (got == 0)
            throw rtl::EReadError("Stream read error at offset " + std::to_string(start) +
                                  ": a memo has no closing byte 0 before the end of the stream");
        for (std::size_t i = 0; i < got; ++i) {
            const char c = block[i];
            if (c == '\0') {
                if (!line.empty()) lines.Add(std::move(line));
                stream.Seek(static_cast<int64_t>(i + 1) - static_cast<int64_t>(got),
                            rtl::SeekOrigin::Current);
                return;
            }
            if (c == '\r') {
                lines.Add(std::move(line));
                line.clear();
            } else {
                line.push_back(c);
            }
        }
    }
}

rtl::TFontStyles FontStylesFromInt(int32_t bits) {
    rtl::TFontStyles styles;
    styles.Italic = (bits & 1) != 0;
    styles.Bold = (bits & 2) != 0;
    styles.Underline = (bits & 4) != 0;
    styles.StrikeOut = (bits & 8) != 0;
    return styles;
}

int32_t FontStylesToInt(const rtl::TFontStyles &styles) {
    int32_t bits = 0;
    if (styles.Italic) bits |= 1;
    if (styles.Bold) bits |= 2;
    if (styles.Underline) bits |= 4;
    if (styles.StrikeOut) bits |= 8;
    return bits;
}

void TvlFieldWriter::Append(const char *data, std::size_t count) {
    if (bytes_.size() - size_ < count) {
        Flush();
        if (count > bytes_.size()) {
            Put(stream_, data, count);
            return;
        }
    }
    std::copy(data, data + count, bytes_.data() + size_);
    size_ += count;
}

void TvlFieldWriter::String(const std::string &text) {
    CheckStoredLength(text.size(), "a text");
    Word(static_cast<uint16_t>(text.size()));
    Append(text.data(), text.size());
    Byte(0);
}

void TvlFieldWriter::Memo(const rtl::TStringList &lines) {
    CheckMemoLines(lines);
    // More lines than the count can say would wrap it to a count that reads as empty; the
    // reader goes by the separators, so the largest count keeps such a memo readable.
    const int count = std::min(lines.Count(), static_cast<int>(kMaxStoredStringLength));
    Word(static_cast<uint16_t>(count));
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string &line = lines[i];
        Word(static_cast<uint16_t>(line.size()));
        Append(line.data(), line.size());
        if (i + 1 < lines.Count()) Byte(13);
    }
    Byte(0);
}

void TvlFieldWriter::Flush() {
    if (size_ == 0) return;
    Put(stream_, bytes_.data(), size_);
    size_ = 0;
}

}  // namespace vl
