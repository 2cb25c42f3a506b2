#include "engine/report/template_format.h"

#include <memory>

#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/printer/global_printer.h"
#include "engine/progress/password_form.h"
#include "engine/report/hex.h"
#include "engine/report/message_box.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/template_copy.h"
#include "engine/stream_helpers.h"
#include "platform/rtl_datetime.h"

// The template stream, written and read field by field in the same order:
//
//   version byte      25 (read: 21 to 25; a first byte of 20 or less is a version 21 stream
//                     that has no version byte, so it is read again from its first byte)
//   body              TvlPages (template_body.cpp)
//   252
//   report information, which a stream may leave out by ending right after the body:
//     Comment, Name, Author, VersionMajor, VersionMinor, VersionRelease, VersionBuild
//                     16-bit length and the bytes, no terminator
//     Password        the same, holding the password as hexadecimal text (HexEncode)
//     GeneratorVersion, PasswordProtected   1 byte each
//     CreateDate, LastChange                8-byte floating-point days since 1899-12-30
namespace vl {

namespace {

// A first byte up to this is no version byte: the stream is an unversioned version 21 one.
constexpr uint8_t kLastUnversionedByte = 20;
constexpr uint8_t kOldestVersion = 21;

constexpr int kUnsupportedFormatTextId = 55345;
constexpr int kUntitledTextId = 55209;
constexpr int kPasswordRefusedTextId = 55671;
constexpr const char *kMissingClassesHead = "Report contains the following non-plugged components:\r";
constexpr const char *kMissingClassesTail = "You must include these components into your project.";

// The trailer's strings have a 16-bit length and no terminator, unlike the record strings.
void WriteInfoString(rtl::TStream &stream, const std::string &text) {
    CheckStoredLength(text.size(), "report information text");
    WriteWord(stream, static_cast<uint16_t>(text.size()));
    if (!text.empty()) stream.WriteBuffer(text.data(), text.size());
}

std::string ReadInfoString(rtl::TStream &stream) {
    std::string text(ReadWord(stream), '\0');
    if (!text.empty()) ReadExact(stream, text.data(), text.size(), "report information text");
    return text;
}

void WriteDateTime(rtl::TStream &stream, rtl::TDateTime value) {
    stream.WriteBuffer(&value, sizeof value);
}

rtl::TDateTime ReadDateTime(rtl::TStream &stream) {
    rtl::TDateTime value = 0;
    ReadExact(stream, &value, sizeof value, "report information date");
    return value;
}

}  // namespace

void WriteReportInfo(rtl::TStream &stream, const TvlReportInfo &info) {
    WriteInfoString(stream, info.Comment);
    WriteInfoString(stream, info.Name);
    WriteInfoString(stream, info.Author);
    WriteInfoString(stream, info.VersionMajor);
    WriteInfoString(stream, info.VersionMinor);
    WriteInfoString(stream, info.VersionRelease);
    WriteInfoString(stream, info.VersionBuild);
    WriteInfoString(stream, HexEncode(info.Password));
    WriteByte(stream, info.GeneratorVersion);
    WriteByte(stream, info.PasswordProtected);
    WriteDateTime(stream, info.CreateDate);
    WriteDateTime(stream, info.LastChange);
}

void ReadReportInfo(rtl::TStream &stream, TvlReportInfo &info) {
    info.Comment = ReadInfoString(stream);
    info.Name = ReadInfoString(stream);
    info.Author = ReadInfoString(stream);
    info.VersionMajor = ReadInfoString(stream);
    info.VersionMinor = ReadInfoString(stream);
    info.VersionRelease = ReadInfoString(stream);
    info.VersionBuild = ReadInfoString(stream);
    info.Password = HexDecode(ReadInfoString(stream));
    info.GeneratorVersion = ReadByte(stream);
    info.PasswordProtected = ReadByte(stream);
    info.CreateDate = ReadDateTime(stream);
    info.LastChange = ReadDateTime(stream);
}

void TvlReport::SaveToStream(rtl::TStream &stream) {
    // Memory streams are the working copies of preparation, page editing and the designer's
    // undo; they must not make the template look changed.
    WriteTemplate(stream, !stream.IsMemoryStream());
}

void TvlReport::WriteTemplate(rtl::TStream &stream, bool stampLastChange) {
    MasterReport = this;
    if (XmlExportMode) {
        pages_->SaveToStream(stream);
        return;
    }
    CheckTemplatePageCount(pages_->Count());
    StreamFormatVersion = kCurrentStreamVersion;
    WriteByte(stream, kCurrentStreamVersion);
    pages_->SaveToStream(stream);
    WriteByte(stream, kSectionEnd);
    ReportInfo.GeneratorVersion = kGeneratorVersion;
    if (stampLastChange) ReportInfo.LastChange = rtl::Now();
    WriteReportInfo(stream, ReportInfo);
}

void TvlReport::ResetToUntitled() {
    // The empty page is not the file's template: a save must not write it over the file.
    TemplateFileName = LoadResourceText(kUntitledTextId);
    ResetReportInfo();
    dictionary_->Clear();
    pages_->Clear();
    pages_->Add();
}

// A template read selects the printer its body names and sets each page's paper on it, and the
// printer is one for the whole program: a read that is refused or fails puts it back, so the
// template held before (or the empty page) is on the printer it was on, and what is read next
// does not inherit the printer of a file that was not opened.
void TvlReport::FailUnreadableTemplate(const std::optional<TvlPrinterSetting> &printerBefore) {
    ShowErrorBox(LoadResourceText(kUnsupportedFormatTextId));
    RestoreGlobalPrinter(printerBefore);
    ResetToUntitled();
    // The empty page set its paper on the printer.
    RestoreGlobalPrinter(printerBefore);
}

void TvlReport::RefusePassword(TvlTemplateCopy *before,
                               const std::optional<TvlPrinterSetting> &printerBefore) {
    ShowErrorBox(LoadResourceText(kPasswordRefusedTextId));
    // The pages read back set their papers on the printer they were made on.
    RestoreGlobalPrinter(printerBefore);
    // Nothing of a template the user may not open stays, not even its class names.
    if (before)
        before->Restore();
    else
        ResetToUntitled();
    RestoreGlobalPrinter(printerBefore);
    PasswordRefused = true;
}

bool TvlReport::LoadFromStream(rtl::TStream &stream) {
    DocumentMode = dmDesigning;
    MasterReport = this;
    PasswordRefused = false;
    // A template from outside may ask for a password: the one held now is kept until the
    // password was given, so a refused one leaves the report (and a designer on it) as it was.
    // A template too large for the format has no copy; a refused password then leaves an
    // empty page, as before.
    std::unique_ptr<TvlTemplateCopy> before;
    if (!stream.IsMemoryStream()) {
        try {
            before = std::make_unique<TvlTemplateCopy>(*this);
        } catch (const std::exception &) {
            before.reset();
        }
    }
    const std::optional<TvlPrinterSetting> printerBefore = GlobalPrinterSetting();
    dictionary_->Clear();
    if (stream.Remaining() <= 0) return false;

    const int64_t start = stream.Position();
    uint8_t version = ReadByte(stream);
    if (version <= kLastUnversionedByte) {
        version = kOldestVersion;
        stream.SetPosition(start);
    }
    StreamFormatVersion = version;
    ErrorFlag = false;
    ErrorMessage.clear();
    if (version > kCurrentStreamVersion) {
        ShowErrorBox(LoadResourceText(kUnsupportedFormatTextId));
        return false;
    }

    std::string missingClasses;
    if (!ReadBody(stream, missingClasses, printerBefore)) return false;
    try {
        if (stream.Position() < stream.Size())
            ReadReportInfo(stream, ReportInfo);
        else
            ResetReportInfo();
    } catch (const std::exception &) {
        FailUnreadableTemplate(printerBefore);
        return false;
    }

    // Working copies in memory are the program's own: only a template from outside asks.
    if (ReportInfo.PasswordProtected != 0 && !stream.IsMemoryStream() &&
        !AskTemplatePassword(ReportInfo.Password)) {
        RefusePassword(before.get(), printerBefore);
        return false;
    }
    // Read, without the objects of those classes.
    if (!missingClasses.empty()) ShowMissingClasses(missingClasses);
    return true;
}

bool TvlReport::ReadBody(rtl::TStream &stream, std::string &missingClasses,
                         const std::optional<TvlPrinterSetting> &printerBefore) {
    missingClasses.clear();
    try {
        pages_->LoadFromStream(stream);
    } catch (const EMissingClassError &) {
        // Everything else was read; only the objects of those classes are missing.
        missingClasses = ErrorMessage;
    } catch (const std::exception &) {
        FailUnreadableTemplate(printerBefore);
        return false;
    }
    return true;
}

void TvlReport::ShowMissingClasses(const std::string &classNames) {
    ShowErrorBox(kMissingClassesHead + classNames + kMissingClassesTail);
}

}  // namespace vl
