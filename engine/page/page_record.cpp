#include <algorithm>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/printer/geometry_limits.h"
#include "engine/printer/printer.h"
#include "engine/stream_helpers.h"
#include "engine/view/view_stream.h"

// The page record of the template body, written and read field by field in the same order:
//
//   int32 -1 (marker)   int32 paper size   int32 width, height (0.1 mm)
//   4 x int32 margins (layout units)       byte orientation      int32 bin
//   word PrintToPrevPage   word margins used   int32 columns   int32 column gap
//   byte page type   string Name   byte BorderStyle   string Caption   int32 Color
//   4 x int32 form bounds (pixels)   byte Position   memo Script
//
// Older templates (StreamFormatVersion) hold less: records without the marker begin with the
// paper size and have no script; below 23 six unused bytes follow the orientation; up to 23
// there is no bin and nothing after the column gap.
namespace vl {

namespace {

constexpr int32_t kPageRecordMarker = -1;
// Below this version six unused bytes follow the orientation.
constexpr int kFirstVersionWithoutUnusedBytes = 23;
// The first version whose page records hold the paper bin, and the dialog form and name.
constexpr int kFirstVersionWithBin = 24;
constexpr int kFirstVersionWithDialogForm = 24;
constexpr std::size_t kUnusedOldBytes = 6;

// Template switches: 0 for false, -1 for true; any non-zero value reads as true.
void WriteSwitch(rtl::TStream &stream, bool value) {
    WriteWord(stream, value ? 0xFFFF : 0);
}
bool ReadSwitch(rtl::TStream &stream) {
    return ReadWord(stream) != 0;
}

// Old dialog pages stored the border style as 0 (dialog) or 1 (sizeable).
uint8_t BorderStyleFromStored(uint8_t stored) {
    if (stored == 0) return bsDialog;
    if (stored == 1) return bsSizeable;
    return stored;
}

uint8_t PositionFromStored(uint8_t stored) {
    return stored == poDesigned ? poDesigned : poScreenCenter;
}

}  // namespace

void TvlPage::SaveToStream(rtl::TStream &stream) const {
    WriteInteger(stream, kPageRecordMarker);
    WriteInteger(stream, PaperSize);
    WriteInteger(stream, PaperWidth_mm10);
    WriteInteger(stream, PaperHeight_mm10);
    WriteInteger(stream, LeftMargin_units);
    WriteInteger(stream, TopMargin_units);
    WriteInteger(stream, RightMargin_units);
    WriteInteger(stream, BottomMargin_units);
    WriteByte(stream, Orientation);
    WriteInteger(stream, PaperBin);
    WriteSwitch(stream, PrintToPrevPage);
    WriteSwitch(stream, UseMargins);
    WriteInteger(stream, ColumnCount);
    WriteInteger(stream, ColumnGap_units);
    WriteByte(stream, PageType);
    WriteString(stream, Name);
    WriteByte(stream, BorderStyle);
    WriteString(stream, Caption);
    WriteInteger(stream, Color);
    WriteInteger(stream, FormLeft_px);
    WriteInteger(stream, FormTop_px);
    WriteInteger(stream, FormWidth_px);
    WriteInteger(stream, FormHeight_px);
    WriteByte(stream, Position);
    WriteMemo(stream, Script);
}

void TvlPage::LoadFromStream(rtl::TStream &stream) {
    const int version = StreamFormatVersion;
    Script.Clear();
    int32_t size = ReadInteger(stream);
    const bool marked = size == kPageRecordMarker;
    if (marked) size = ReadInteger(stream);
    const int32_t width_mm10 = ReadInteger(stream);
    const int32_t height_mm10 = ReadInteger(stream);
    LeftMargin_units = ClampGeometry(ReadInteger(stream));
    TopMargin_units = ClampGeometry(ReadInteger(stream));
    RightMargin_units = ClampGeometry(ReadInteger(stream));
    BottomMargin_units = ClampGeometry(ReadInteger(stream));
    const uint8_t orientation = ReadByte(stream);
    if (version < kFirstVersionWithoutUnusedBytes) {
        uint8_t unused[kUnusedOldBytes];
        ReadExact(stream, unused, sizeof unused, "the unused bytes of an old page record");
    }
    const int32_t bin = version >= kFirstVersionWithBin ? ReadInteger(stream) : kDefaultBin;
    PrintToPrevPage = ReadSwitch(stream);
    UseMargins = ReadSwitch(stream);
    // Columns narrower than a layout unit hold nothing: more than that many are absurd.
    ColumnCount = std::min(ReadInteger(stream), kMaxGeometry_units);
    ColumnGap_units = ClampGeometry(ReadInteger(stream));
    if (version >= kFirstVersionWithDialogForm) {
        PageType = ReadByte(stream);
        ReadStreamString(stream, Name);
        BorderStyle = BorderStyleFromStored(ReadByte(stream));
        ReadStreamString(stream, Caption);
        Color = ReadInteger(stream);
        FormLeft_px = ReadInteger(stream);
        FormTop_px = ReadInteger(stream);
        FormWidth_px = ReadInteger(stream);
        FormHeight_px = ReadInteger(stream);
        Position = PositionFromStored(ReadByte(stream));
        if (marked) ReadStreamMemo(stream, Script);
    } else {
        MakeUniqueName();
    }
    SetPaper(size, width_mm10, height_mm10, bin, orientation);
}

}  // namespace vl
