#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/printer/global_printer.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/template_format.h"
#include "engine/stream_helpers.h"
#include "engine/view/view_stream.h"
#include "platform/imaging/bmp_codec.h"

// The template with a description and a picture (".vlt"), which the designer's template list
// shows before a new report is made from it:
//
//   description   memo
//   body offset   4 bytes, the absolute position of the body
//   has picture   1 byte, 0 or 1
//   picture       a BMP file (present when the byte is 1)
//   body          the template body, read as version 25: no version byte, no end byte and no
//                 report information
namespace vl {

namespace {

constexpr std::size_t kBmpFileHeaderBytes = 14;
constexpr std::size_t kBmpFileSizeAt = 2;

void WritePicture(rtl::TStream &stream, const QImage &picture) {
    const std::vector<uint8_t> bmp = rtl::EncodeBmpFile(picture);
    stream.WriteBuffer(bmp.data(), bmp.size());
}

// A BMP file says its own size in its header; a size that does not fit the bytes left is
// refused before anything is allocated.
QImage ReadPicture(rtl::TStream &stream) {
    uint8_t header[kBmpFileHeaderBytes];
    ReadExact(stream, header, sizeof header, "template picture header");
    uint32_t fileSize = 0;
    for (int i = 3; i >= 0; --i)
        fileSize = (fileSize << 8) | header[kBmpFileSizeAt + static_cast<std::size_t>(i)];
    if (fileSize < kBmpFileHeaderBytes ||
        fileSize - kBmpFileHeaderBytes > static_cast<uint64_t>(stream.Remaining()))
        throw rtl::EReadError("Template picture of " + std::to_string(fileSize) + " bytes at offset " +
                              std::to_string(stream.Position() - kBmpFileHeaderBytes) +
                              " runs past the file");
    std::vector<uint8_t> bmp(header, header + kBmpFileHeaderBytes);
    bmp.insert(bmp.end(), fileSize - kBmpFileHeaderBytes, 0);
    ReadExact(stream, bmp.data() + kBmpFileHeaderBytes, fileSize - kBmpFileHeaderBytes, "template picture");
    return rtl::DecodeBmpFile(bmp.data(), bmp.size());
}

// The head before the body; returns the body offset.
int64_t ReadTemplateHead(rtl::TStream &stream, rtl::TStringList &description, QImage &picture) {
    ReadStreamMemo(stream, description);
    const int64_t bodyOffset = static_cast<uint32_t>(ReadInteger(stream));
    picture = QImage();
    if (ReadByte(stream) != 0) picture = ReadPicture(stream);
    return bodyOffset;
}

}  // namespace

void TvlReport::SaveTemplateFile(const std::string &fileName, const rtl::TStringList &description,
                                 const QImage &picture) {
    CheckTemplatePageCount(pages_->Count());
    rtl::TMemoryStream buffer;
    StreamFormatVersion = kCurrentStreamVersion;
    WriteMemo(buffer, description);
    const int64_t bodyOffsetAt = buffer.Position();
    WriteInteger(buffer, 0);
    if (picture.isNull()) {
        WriteByte(buffer, 0);
    } else {
        WriteByte(buffer, 1);
        WritePicture(buffer, picture);
    }
    const int64_t bodyOffset = buffer.Position();
    buffer.SetPosition(bodyOffsetAt);
    WriteInteger(buffer, static_cast<int32_t>(bodyOffset));
    buffer.SetPosition(bodyOffset);
    MasterReport = this;
    pages_->SaveToStream(buffer);
    rtl::WriteFileAtomically(fileName, buffer.Bytes());
}

void TvlReport::LoadTemplateFile(const std::string &fileName, rtl::TStringList &description, bool withBody,
                                 QImage &picture) {
    rtl::TFileStream file(fileName, rtl::FileMode::OpenRead);
    StreamFormatVersion = kCurrentStreamVersion;
    if (!withBody) {
        ReadTemplateHead(file, description, picture);
        return;
    }
    rtl::TStringList scratchDescription;
    QImage scratchPicture;
    const int64_t bodyOffset = ReadTemplateHead(file, scratchDescription, scratchPicture);
    if (bodyOffset < file.Position() || bodyOffset > file.Size())
        throw rtl::EReadError("Template file \"" + fileName + "\": its body offset " +
                              std::to_string(bodyOffset) + " lies outside the file");
    file.SetPosition(bodyOffset);
    MasterReport = this;
    DocumentMode = dmDesigning;
    std::string missingClasses;
    if (ReadBody(file, missingClasses, GlobalPrinterSetting()) && !missingClasses.empty())
        ShowMissingClasses(missingClasses);
}

}  // namespace vl
