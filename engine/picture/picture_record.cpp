#include <limits>
#include <string>

#include "engine/picture/picture_view.h"
#include "engine/stream_helpers.h"
#include "platform/exceptions.h"

// The picture's part of the object record, the same in template and prepared mode:
//
//   GraphicKind     byte    0 none, 1 bitmap, 2 metafile, 3 icon, 4 JPEG
//   BlobType        byte    when RecordVersion * 10 + ClassVersion > 10
//   end position    int32   the absolute stream position just after the graphic data
//   graphic data            the graphic's own file form; absent for kind 0
//
// The reader always goes on at the end position, so a graphic that reads fewer or more bytes
// than were written does not disturb the next object.
namespace vl {

namespace {

constexpr int kFirstRecordWithBlobType = 11;

}  // namespace

void TvlPictureView::SaveToStream(rtl::TStream &stream) {
    TvlView::SaveToStream(stream);
    rtl::TGraphic *graphic = Picture.Graphic();
    WriteByte(stream, GraphicKindOf(graphic));
    WriteByte(stream, BlobType);
    const int64_t endField = stream.Position();
    WriteInteger(stream, 0);
    if (graphic) graphic->SaveToStream(stream);
    const int64_t end = stream.Position();
    if (end > std::numeric_limits<int32_t>::max())
        throw rtl::EWriteError(Name + ": the picture data ends beyond the 2 GB an object record can reach");
    stream.SetPosition(endField);
    WriteInteger(stream, static_cast<int32_t>(end));
    stream.SetPosition(end);
}

void TvlPictureView::LoadFromStream(rtl::TStream &stream) {
    TvlView::LoadFromStream(stream);
    const uint8_t kind = ReadByte(stream);
    if (RecordVersion * 10 + ClassVersion >= kFirstRecordWithBlobType) BlobType = ReadByte(stream);
    const int64_t end = ReadInteger(stream);
    const int64_t start = stream.Position();
    Picture.Clear();
    // An end before the data or past the stream comes from a damaged file: neither the picture
    // nor the place of the next object can be trusted.
    if (end < start || end > stream.Size())
        throw rtl::EReadError(Name + ": the picture data's end position " + std::to_string(end) +
                              " lies outside the stream (" + std::to_string(start) + " to " +
                              std::to_string(stream.Size()) + ")");
    if (const std::optional<rtl::TGraphicFormat> format = GraphicFormatOfKind(kind)) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(end - start));
        if (!bytes.empty()) stream.ReadBuffer(bytes.data(), bytes.size());
        stream.SetPosition(end);
        rtl::TMemoryStream data(std::move(bytes));
        std::unique_ptr<rtl::TGraphic> graphic = rtl::NewGraphic(*format);
        try {
            graphic->LoadFromStream(data);
        } catch (const rtl::EInvalidGraphic &e) {
            throw rtl::EInvalidGraphic(Name + ": " + e.what());
        }
        Picture.SetGraphic(std::move(graphic));
    }
    stream.SetPosition(end);
}

}  // namespace vl
