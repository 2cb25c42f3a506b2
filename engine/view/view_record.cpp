#include <cmath>
#include <limits>

#include "engine/globals.h"
#include "engine/printer/geometry_limits.h"
#include "engine/stream_helpers.h"
#include "engine/view/view.h"
#include "engine/view/view_stream.h"
#include "platform/rtl_number.h"

// The object record every object stream begins with; the derived classes append their own
// fields after it. Template mode (RecordMode 0) is the designer's and the template file's
// form; prepared mode (1) is what a prepared page holds: the evaluated lines instead of the
// template text, and no format, script or visibility.
//
//   Name                      string      read from version 24 (23 in template mode)
//   RecordVersion, ClassVer.  2 x byte    read from version 24
//   Left, Top, Width, Height  4 x int32
//   Flags, FrameTyp           2 x uint16
//   FrameWidth                int32       see EncodeFrameWidth
//   FrameColor                int32
//   FrameStyle                uint16
//   FillColor                 int32
//   FormatWord, FormatText    int32, str  template mode only
//   lines                     memo        Memo, or the evaluated lines in prepared mode
//   ScriptLines, Visible      memo, u16   template mode, read from version 23
//   Restrictions, Tag         u16, str    read from version 24
//   GapX, GapY                2 x int32   read from version 24
//   BandAlign                 byte        read when RecordVersion > 1
namespace vl {

namespace {

// Record versions up to 23 carry no record version byte.
constexpr int kFirstVersionWithRecordHeader = 24;
constexpr int kFirstVersionWithRestrictions = 24;
// Whole widths up to this travel as they are; others as thousandths.
constexpr int32_t kLargestPlainFrameWidth = 10;

}  // namespace

void ReadStreamString(rtl::TStream &stream, std::string &text) {
    if (StreamFormatVersion < kFirstLengthPrefixedVersion)
        ReadStringOld(stream, text);
    else
        ReadString(stream, text);
}

void ReadStreamMemo(rtl::TStream &stream, rtl::TStringList &lines) {
    if (StreamFormatVersion < kFirstLengthPrefixedVersion)
        ReadMemoOld(stream, lines);
    else
        ReadMemo(stream, lines);
}

// A whole width of at most 10 is stored as it is, any other as thousandths. The reader can
// only tell the two apart by size, so a width whose thousandths would be 10 or less (a
// negative width, or one below 0.0105) would read back as something else: those are stored
// as 0, the nearest width that survives the trip. Widths beyond the 32-bit range of
// thousandths are stored as the largest that fits.
int32_t EncodeFrameWidth(float widthPx) {
    const double width = widthPx;
    if (!(width > 0)) return 0;  // negative, zero and NaN
    if (width == std::floor(width) && width <= kLargestPlainFrameWidth) return static_cast<int32_t>(width);
    const double thousandths = width * 1000.0;
    if (thousandths >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    const int64_t stored = rtl::Round(thousandths);
    return stored <= kLargestPlainFrameWidth ? 0 : static_cast<int32_t>(stored);
}

float DecodeFrameWidth(int32_t stored) {
    const double thousandths = stored <= kLargestPlainFrameWidth ? stored * 1000.0 : stored;
    return static_cast<float>(thousandths / 1000.0);
}

void TvlView::SaveToStream(rtl::TStream &stream) {
    const bool templateMode = RecordMode == rmTemplate;
    RecordVersion = kViewRecordVersion;
    TvlFieldWriter fields(stream);
    fields.String(Name);
    fields.Byte(RecordVersion);
    fields.Byte(ClassVersion);
    fields.Integer(Left);
    fields.Integer(Top);
    fields.Integer(Width);
    fields.Integer(Height);
    fields.Word(Flags);
    fields.Word(FrameTyp);
    fields.Integer(EncodeFrameWidth(FrameWidth));
    fields.Integer(FrameColor);
    fields.Word(FrameStyle);
    fields.Integer(FillColor);
    if (templateMode) {
        fields.Integer(FormatWord);
        fields.String(FormatText);
    }
    fields.Memo(templateMode ? Memo : EvaluatedLines);
    if (templateMode) {
        fields.Memo(ScriptLines);
        fields.Word(Visible ? 0xFFFF : 0);
    }
    fields.Word(Restrictions);
    fields.String(Tag);
    fields.Integer(GapX);
    fields.Integer(GapY);
    fields.Byte(BandAlign);
    fields.Flush();
}

void TvlView::LoadFromStream(rtl::TStream &stream) {
    const bool templateMode = RecordMode == rmTemplate;
    const int version = StreamFormatVersion;
    if (version > 23 || (version == 23 && templateMode))
        ReadStreamString(stream, Name);
    else
        MakeUniqueName();
    if (version >= kFirstVersionWithRecordHeader) {
        RecordVersion = ReadByte(stream);
        ClassVersion = ReadByte(stream);
    } else {
        // Older records have neither header nor alignment byte, whatever this object held.
        RecordVersion = 0;
    }
    // A template's geometry no paper can hold is clamped as it is read; a prepared page keeps
    // what it holds, and its reader leaves such objects out.
    const auto geometry = [&stream, templateMode] {
        const int32_t units = ReadInteger(stream);
        return templateMode ? ClampGeometry(units) : units;
    };
    Left = geometry();
    Top = geometry();
    Width = geometry();
    Height = geometry();
    Flags = ReadWord(stream);
    FrameTyp = ReadWord(stream);
    FrameWidth = DecodeFrameWidth(ReadInteger(stream));
    FrameColor = ReadInteger(stream);
    FrameStyle = ReadWord(stream);
    FillColor = ReadInteger(stream);
    if (templateMode) {
        FormatWord = ReadInteger(stream);
        ReadStreamString(stream, FormatText);
    }
    ReadStreamMemo(stream, Memo);
    if (version >= kFirstLengthPrefixedVersion && templateMode) {
        ReadStreamMemo(stream, ScriptLines);
        Visible = ReadWord(stream) != 0;
    }
    if (version >= kFirstVersionWithRestrictions) {
        Restrictions = ReadWord(stream);
        ReadStreamString(stream, Tag);
        GapX = geometry();
        GapY = geometry();
    }
    if (RecordVersion > 1) BandAlign = ReadByte(stream);
}

}  // namespace vl
