#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/picture/picture_view.h"
#include "engine/prepared/compressor.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/report/report.h"
#include "engine/stream_helpers.h"
#include "platform/exceptions.h"
#include "platform/heap_pages.h"
#include "platform/imaging/graphic.h"
#include "platform/stream_to_file.h"
#include "platform/string_list.h"

// The prepared-report file (".vlp"), current form:
//
//   version           byte     25 written; 24 to 31 read. Any other first byte: the file has
//                              none, and is read from its start as version 0
//   compressed        byte     0 plain, 1 (255 read too) page streams through the compressor;
//                              any other value: the old picture form below
//   printer name      string   the current printer's display name
//   page count        int32
//   per page          next-page offset (int32, absolute), paper code (uint16), width and
//                     height (int32, tenths of a millimetre), orientation (byte), bin (int32,
//                     version 24 on), margins used (byte), left, top, right and bottom margin
//                     (4 x int32 layout units, version 24 on), then the page stream up to the
//                     next-page offset
//   generator         byte     the report's GeneratorVersion
//
// The old picture form holds one metafile per page: a zero-terminated printer line, the page
// count, and per page the offset, paper code, width, height, orientation, margins used and
// the metafile up to the offset.
//
// Files come from anywhere, so every offset and count is checked against the bytes that are
// there before it is used; a fault raises EReadError naming the page and the byte, and the
// pages read before it stay.
namespace vl {

namespace {

constexpr uint8_t kFirstFileVersion = 24;
constexpr uint8_t kLastFileVersion = 31;
// Bins and margins came with version 24; files without a version byte lack them.
constexpr int kFirstVersionWithBinAndMargins = 24;
constexpr int kUnversioned = 0;
constexpr uint8_t kCompressedAsWritten = 1;
constexpr uint8_t kCompressedAsTrue = 255;  // a Boolean written as all bits set

// The fewest bytes a page record of the form can take: offset, paper code, width, height,
// orientation and margins flag, plus bin and margins from version 24 on.
constexpr int64_t kMinPictureRecordSize = 4 + 2 + 4 + 4 + 1 + 1;
constexpr int64_t MinPageRecordSize(int version) {
    return kMinPictureRecordSize + (version >= kFirstVersionWithBinAndMargins ? 4 + 16 : 0);
}

[[noreturn]] void Broken(const std::string &what) {
    throw rtl::EReadError("Prepared report file: " + what);
}

std::string PageName(int number, int count) {
    return "page " + std::to_string(number) + " of " + std::to_string(count);
}

bool IsCurrentForm(uint8_t compressedFlag) {
    return compressedFlag < 2 || compressedFlag == kCompressedAsTrue;
}

TvlCompressor &Compressor() {
    static TvlCompressor none;
    return GlobalCompressor ? *GlobalCompressor : none;
}

std::string CurrentPrinterName() {
    if (!GlobalPrinter) return {};
    const auto &names = GlobalPrinter->PrinterNames();
    const int index = GlobalPrinter->PrinterIndex();
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : "";
}

// The page count, refused when that many records cannot fit in the rest of the file.
// `size` is the stream's size, taken once: asking a file for it moves its position and throws
// its read buffer away.
int32_t ReadPageCount(rtl::TStream &stream, int64_t size, int64_t minRecordSize) {
    const int64_t at = stream.Position();
    const int32_t count = ReadInteger(stream);
    const int64_t remaining = size - stream.Position();
    if (count < 0 || count > remaining / minRecordSize)
        Broken("page count " + std::to_string(count) + " at byte " + std::to_string(at) +
               " does not fit the " + std::to_string(remaining) + " bytes that follow");
    return count;
}

// The next-page offset, refused unless it lies between the end of the record's fields and
// the end of the file (so every record moves the reader forward).
int64_t CheckNextOffset(const rtl::TStream &stream, int64_t size, int32_t next, const std::string &page) {
    const int64_t dataStart = stream.Position();
    if (next < dataStart || next > size)
        Broken(page + ": next-page offset " + std::to_string(next) + " lies outside bytes " +
               std::to_string(dataStart) + " to " + std::to_string(size));
    return next;
}

// The bytes up to `end` into `target`, read straight into its memory; positioned at its start.
// The end was checked against the file's size when the file was opened, but the file is read
// a page at a time and may be cut short meanwhile: the read then names the page.
void ReadBytesInto(rtl::TStream &stream, int64_t end, rtl::TMemoryStream &target, const std::string &page,
                   const char *what) {
    const int64_t count = end - stream.Position();
    std::vector<uint8_t> &bytes = target.Bytes();
    bytes.resize(static_cast<std::size_t>(std::max<int64_t>(count, 0)));
    try {
        ReadExact(stream, bytes.data(), bytes.size(), what);
    } catch (const rtl::EReadError &error) {
        Broken(page + ": " + error.what());
    }
    target.SetPosition(0);
}

// Moves to `position` unless the stream is there already: a file stream's seek throws its
// read buffer away.
void SkipTo(rtl::TStream &stream, int64_t position) {
    if (stream.Position() != position) stream.SetPosition(position);
}

int32_t StoredOffset(int64_t position) {
    if (position > std::numeric_limits<int32_t>::max())
        throw rtl::EWriteError("Prepared report file: " + std::to_string(position) +
                               " bytes are more than a 32-bit page offset can address");
    return static_cast<int32_t>(position);
}

constexpr int64_t kOffsetSize = 4;
// The fields after the next-page offset: paper code, width, height, orientation, bin, margins
// used and the four margins.
constexpr int64_t kPageFieldsSize = 2 + 4 + 4 + 1 + 4 + 1 + 4 * 4;

// The fields after the next-page offset, in file order.
void WritePageFields(rtl::TStream &stream, const PreparedPageRec &page) {
    WriteWord(stream, static_cast<uint16_t>(page.PaperSize));
    WriteInteger(stream, page.PaperWidth_mm10);
    WriteInteger(stream, page.PaperHeight_mm10);
    WriteByte(stream, page.Orientation);
    WriteInteger(stream, page.PaperBin);
    WriteByte(stream, page.UseMargins ? 1 : 0);
    WriteInteger(stream, page.LeftMargin_units);
    WriteInteger(stream, page.TopMargin_units);
    WriteInteger(stream, page.RightMargin_units);
    WriteInteger(stream, page.BottomMargin_units);
}

void ReadPageFields(rtl::TStream &stream, PreparedPageRec &page, int version) {
    page.PaperSize = ReadWord(stream);
    page.PaperWidth_mm10 = ReadInteger(stream);
    page.PaperHeight_mm10 = ReadInteger(stream);
    page.Orientation = ReadByte(stream);
    page.PaperBin = -1;
    if (version >= kFirstVersionWithBinAndMargins) page.PaperBin = ReadInteger(stream);
    page.UseMargins = ReadByte(stream) != 0;
    if (version >= kFirstVersionWithBinAndMargins) {
        page.LeftMargin_units = ReadInteger(stream);
        page.TopMargin_units = ReadInteger(stream);
        page.RightMargin_units = ReadInteger(stream);
        page.BottomMargin_units = ReadInteger(stream);
    }
}

}  // namespace

void TvlEMFPages::SaveToStream(rtl::TStream &stream) {
    TvlCompressor &compressor = Compressor();
    WriteByte(stream, kPageStreamVersion);
    WriteByte(stream, compressor.Enabled ? kCompressedAsWritten : 0);
    WriteString(stream, CurrentPrinterName());
    WriteInteger(stream, Count());
    // Each record is written once, front to back, its next-page offset counted beforehand:
    // the target may be a file that is never read back or rewound.
    rtl::TMemoryStream packed;
    for (const auto &page : pages_) {
        const rtl::TMemoryStream *body = &page->Objects;
        if (compressor.Enabled) {
            packed.Clear();
            page->Objects.SetPosition(0);
            compressor.Compress(page->Objects, packed);
            body = &packed;
        }
        const int64_t next = stream.Position() + kOffsetSize + kPageFieldsSize + body->Size();
        WriteInteger(stream, StoredOffset(next));
        WritePageFields(stream, *page);
        if (body->Size() > 0) stream.WriteBuffer(body->Memory(), static_cast<std::size_t>(body->Size()));
        page->Objects.SetPosition(page->Objects.Size());
    }
    WriteByte(stream, parent_ ? parent_->ReportInfo.GeneratorVersion : kGeneratorVersion);
}

void TvlEMFPages::LoadFromStream(rtl::TStream &stream) {
    TvlPreparedLoad load(*this, stream);
    while (load.ReadNext()) {
    }
}

TvlPreparedLoad::TvlPreparedLoad(TvlEMFPages &pages, rtl::TStream &stream)
    : pages_(pages), stream_(stream), size_(stream.Size()) {
    pages_.Clear();
    const int64_t start = stream_.Position();
    version_ = ReadByte(stream_);
    if (version_ < kFirstFileVersion || version_ > kLastFileVersion) {
        version_ = kUnversioned;
        stream_.SetPosition(start);
    }
    const uint8_t compressed = ReadByte(stream_);
    pictureForm_ = !IsCurrentForm(compressed);
    compressed_ = !pictureForm_ && compressed != 0;
    std::string printerName;
    if (pictureForm_) {
        stream_.SetPosition(start);
        rtl::TStringList printerLines;
        ReadMemoOld(stream_, printerLines);
        if (printerLines.Count() > 0) printerName = printerLines[0];
    } else {
        printerName = ReadString(stream_);
    }
    if (TvlReport *report = pages_.Parent()) report->SelectPrinterByName(printerName);
    count_ =
        ReadPageCount(stream_, size_, pictureForm_ ? kMinPictureRecordSize : MinPageRecordSize(version_));
}

bool TvlPreparedLoad::ReadNext() {
    if (done_) return false;
    if (read_ < count_) {
        const std::string page = PageName(read_ + 1, count_);
        if (pictureForm_)
            ReadPicturePage(page);
        else
            ReadCurrentPage(page);
        ++read_;
        return true;
    }
    done_ = true;
    // The old picture form ends with its last page.
    if (pictureForm_) return false;
    const int64_t generatorAt = stream_.Position();
    const std::string missing =
        "the generator byte after the last page is missing at byte " + std::to_string(generatorAt);
    if (generatorAt >= size_) Broken(missing);
    uint8_t generator = 0;
    try {
        generator = ReadByte(stream_);
    } catch (const rtl::EReadError &) {
        Broken(missing);  // the file was cut short after it was opened
    }
    if (TvlReport *report = pages_.Parent()) report->ReportInfo.GeneratorVersion = generator;
    return false;
}

void TvlPreparedLoad::ReadCurrentPage(const std::string &page) {
    // The pages of a long file fill tens of megabytes of fresh heap, as a preparation does.
    rtl::BackHeapGrowthWithLargePages();
    auto rec = std::make_unique<PreparedPageRec>();
    int32_t storedNext = 0;
    try {
        storedNext = ReadInteger(stream_);
        ReadPageFields(stream_, *rec, version_);
    } catch (const rtl::EReadError &error) {
        Broken(page + ": " + error.what());
    }
    const int64_t next = CheckNextOffset(stream_, size_, storedNext, page);
    if (compressed_) {
        rtl::TMemoryStream packed;
        ReadBytesInto(stream_, next, packed, page, "the page stream");
        Compressor().Decompress(packed, rec->Objects);
    } else {
        ReadBytesInto(stream_, next, rec->Objects, page, "the page stream");
    }
    rec->Objects.SetPosition(0);
    pages_.ApplyPaper(*rec);
    pages_.pages_.push_back(std::move(rec));
    SkipTo(stream_, next);
}

void TvlPreparedLoad::ReadPicturePage(const std::string &page) {
    auto rec = std::make_unique<PreparedPageRec>();
    int32_t storedNext = 0;
    try {
        storedNext = ReadInteger(stream_);
        rec->PaperSize = ReadWord(stream_);
        rec->PaperWidth_mm10 = ReadInteger(stream_);
        rec->PaperHeight_mm10 = ReadInteger(stream_);
        rec->Orientation = ReadByte(stream_);
        rec->PaperBin = -1;
        rec->UseMargins = ReadByte(stream_) != 0;
    } catch (const rtl::EReadError &error) {
        Broken(page + ": " + error.what());
    }
    const int64_t next = CheckNextOffset(stream_, size_, storedNext, page);
    pages_.ApplyPaper(*rec);
    rtl::TMemoryStream metafile;
    ReadBytesInto(stream_, next, metafile, page, "the page's metafile");
    try {
        pages_.WritePicturePage(*rec, metafile);
    } catch (const rtl::Exception &error) {
        Broken(page + ": the page's metafile cannot be read: " + error.what());
    }
    pages_.pages_.push_back(std::move(rec));
    SkipTo(stream_, next);
}

// The old form's page is one metafile; it becomes a page stream holding one picture object
// that covers the sheet, so the page draws, prints and saves as any other.
void TvlEMFPages::WritePicturePage(PreparedPageRec &page, rtl::TStream &metafile) {
    std::unique_ptr<rtl::TGraphic> graphic = rtl::NewGraphic(rtl::TGraphicFormat::Metafile);
    graphic->LoadFromStream(metafile);
    TvlPictureView picture;
    const int32_t width_units = page.Info.paperWidth_units > 0
                                    ? page.Info.paperWidth_units
                                    : LayoutUnitsFromTenthsOfMillimetre(page.PaperWidth_mm10);
    const int32_t height_units = page.Info.paperHeight_units > 0
                                     ? page.Info.paperHeight_units
                                     : LayoutUnitsFromTenthsOfMillimetre(page.PaperHeight_mm10);
    picture.SetBounds(0, 0, width_units, height_units);
    picture.Picture.SetGraphic(std::move(graphic));
    picture.RecordMode = rmPrepared;
    StreamFormatVersion = kPageStreamVersion;
    page.Objects.Clear();
    WriteByte(page.Objects, kPageStreamVersion);
    WriteByte(page.Objects, picture.TypeCode);
    picture.SaveToStream(page.Objects);
}

void TvlEMFPages::ApplyPaper(PreparedPageRec &page) {
    if (!GlobalPrinter) return;
    GlobalPrinter->SetPaper(page.PaperSize, page.PaperWidth_mm10, page.PaperHeight_mm10, page.PaperBin,
                            page.Orientation, false);
    GlobalPrinter->FillPageInfo(page.Info);
}

void TvlEMFPages::LoadFromFile(const std::string &fileName) {
    // Read from the file as it goes: a copy of the whole file first would double the memory.
    rtl::TFileStream file(fileName, rtl::FileMode::OpenRead);
    LoadFromStream(file);
}

void TvlEMFPages::SaveToFile(const std::string &fileName) {
    rtl::WriteFileAtomically(fileName, [this](rtl::TStream &file) { SaveToStream(file); });
}

}  // namespace vl
