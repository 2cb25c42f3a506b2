#include "engine/globals.h"
#include "engine/objects/band_view.h"
#include "engine/printer/geometry_limits.h"
#include "engine/stream_helpers.h"

// The band's part of its record, after the object record. Type, flags, data source or group
// condition and script travel in the object record (FrameTyp, Flags, FormatText, ScriptLines).
//
//   ChildBand                            string     read from version 24
//   Columns, ColumnWidth, ColumnGap,     4 x int32  read from version 24
//     NewColumnAfter
//   Master                               string     read from version 24, in records of
//                                                   version 2.1 and later
//
// The strings are always in the current form: no template older than version 24 has them.
namespace vl {

namespace {

constexpr int kFirstVersionWithBandFields = 24;
// Record version 2 with class version 1 (written as 2 * 10 + 1) added Master.
constexpr uint8_t kBandClassVersion = 1;
constexpr int kFirstRecordWithMaster = 21;

}  // namespace

void TvlBandView::SaveToStream(rtl::TStream &stream) {
    ClassVersion = kBandClassVersion;
    TvlView::SaveToStream(stream);
    WriteString(stream, ChildBand);
    WriteInteger(stream, Columns);
    WriteInteger(stream, ColumnWidth);
    WriteInteger(stream, ColumnGap);
    WriteInteger(stream, NewColumnAfter);
    WriteString(stream, Master);
}

void TvlBandView::LoadFromStream(rtl::TStream &stream) {
    TvlView::LoadFromStream(stream);
    if (StreamFormatVersion < kFirstVersionWithBandFields) return;
    ReadString(stream, ChildBand);
    Columns = ReadInteger(stream);
    ColumnWidth = ClampGeometry(ReadInteger(stream));
    ColumnGap = ClampGeometry(ReadInteger(stream));
    NewColumnAfter = ReadInteger(stream);
    if (RecordVersion * 10 + ClassVersion >= kFirstRecordWithMaster) ReadString(stream, Master);
}

}  // namespace vl
