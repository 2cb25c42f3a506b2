#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/stream_helpers.h"
#include "engine/view/view_stream.h"

// The text object's part of its record, after the object record:
//
//   font name                string
//   font size                int32   points
//   font style               uint16  FontStyleBits
//   font colour              int32
//   Alignment                int32
//   charset                  uint16  in the low byte; records before version 23 hold none that
//                                    counts, the engine's default charset is taken instead
//   highlight style          uint16  template mode only
//   highlight font colour    int32   template mode only
//   highlight fill colour    int32   template mode only
//   highlight condition      string  template mode only
//   LineSpacing, CharSpacing 2 x int32, read from version 24
//
// A prepared page needs no highlight: the record carries the font and fill in effect while it
// was written.
namespace vl {

namespace {

constexpr int kFirstVersionWithCharset = 23;
constexpr int kFirstVersionWithSpacing = 24;
// Templates of version 21 predate the WordWrap flag and always wrapped.
constexpr int kVersionWrappingAlways = 21;

}  // namespace

void TvlMemoView::SaveToStream(rtl::TStream &stream) {
    TvlStretcheable::SaveToStream(stream);
    TvlFieldWriter fields(stream);
    fields.String(Font.Name());
    fields.Integer(Font.Size());
    fields.Word(static_cast<uint16_t>(FontStylesToInt(Font.Style())));
    fields.Integer(Font.Color());
    fields.Integer(Alignment);
    fields.Word(Font.Charset());
    if (RecordMode == rmTemplate) {
        fields.Word(static_cast<uint16_t>(HighlightFontStyle));
        fields.Integer(HighlightFontColor);
        fields.Integer(HighlightFillColor);
        fields.String(HighlightCondition);
    }
    fields.Integer(LineSpacing);
    fields.Integer(CharSpacing);
    fields.Flush();
}

void TvlMemoView::LoadFromStream(rtl::TStream &stream) {
    TvlStretcheable::LoadFromStream(stream);
    const int version = StreamFormatVersion;
    std::string fontName;
    ReadStreamString(stream, fontName);
    Font.SetName(fontName);
    Font.SetHeight(FontHeightAt96Dpi(ReadInteger(stream)));
    Font.SetStyle(FontStylesFromInt(ReadWord(stream)));
    Font.SetColor(ReadInteger(stream));
    Alignment = ReadInteger(stream);
    const uint16_t charset = ReadWord(stream);
    Font.SetCharset(version < kFirstVersionWithCharset ? DefaultCharset
                                                       : static_cast<uint8_t>(charset & 0xFF));
    if (RecordMode == rmTemplate) {
        HighlightFontStyle = ReadWord(stream);
        HighlightFontColor = ReadInteger(stream);
        HighlightFillColor = ReadInteger(stream);
        ReadStreamString(stream, HighlightCondition);
    }
    if (version >= kFirstVersionWithSpacing) {
        LineSpacing = ReadInteger(stream);
        CharSpacing = ReadInteger(stream);
    }
    if (version == kVersionWrappingAlways) Flags |= flWordWrap;
}

}  // namespace vl
