#include <algorithm>
#include <climits>

#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/printer/global_printer.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/template_format.h"
#include "engine/stream_helpers.h"
#include "engine/view/view_stream.h"
#include "platform/strings.h"

// The template body, which TvlPages writes and reads field by field in the same order:
//
//   UseDefaultPrinter (2), TwoPass (2)
//   printer name      string; the virtual printer as the single character 1, so that it is
//                     found whatever its display name in the language the program runs in
//   per page          255 and the page record
//   per page and object, the object record:
//                     type byte, class name (add-ins only), page index byte, end offset (4, from
//                     version 24), the object's own record
//   254 and the dictionary section
//   the loop also ends at 252 (the end byte of a template stream), at 253 and one more byte
//   (reserved), and at the end of the stream (".vlt" files)
//
// An end offset is the absolute position behind its record: a reader that reads less or more
// than the writer wrote still finds the next record, and a record whose object cannot be made,
// or that names a page the template does not have, is skipped whole. An end offset past the
// stream's end is what a file cut short while it was copied looks like: the object keeps what
// its reader found and reading stops at the end, so nothing read before is lost. Only an end
// offset that points back into or before its record's own data makes the stream unreadable:
// following it would read the same records again for ever.
namespace vl {

namespace {

constexpr uint8_t kSectionPage = 255;
constexpr uint8_t kSectionDictionary = 254;
constexpr uint8_t kSectionReserved = 253;
constexpr uint8_t kLastObjectCode = otAddIn;

// Object records carry an end offset from this version on.
constexpr uint8_t kFirstFramedVersion = 24;

constexpr int kVirtualPrinterTextId = 55007;
// The virtual printer's name in the body: one character that no real printer is called.
const std::string kVirtualPrinterMark = "\x01";

// Old class names whose objects load as other classes.
constexpr const char *kOldLookupControlNames[] = {"TVLBDELOOKUPCONTROL", "TVLIBXLOOKUPCONTROL"};
constexpr const char *kLookupControlClass = "TvlDBLookupControl";
// An old framed text object: read as a text object, followed by 8 bytes of its own.
constexpr const char *kFramedMemoClass = "TVLFRAMEDMEMOVIEW";
constexpr std::size_t kFramedMemoExtraBytes = 8;

// The virtual printer's display name depends on the language the program runs in, so the body
// names it by a mark.
std::string CurrentPrinterNameForBody() {
    if (!GlobalPrinter) return "";
    const auto &names = GlobalPrinter->PrinterNames();
    const int index = GlobalPrinter->PrinterIndex();
    if (index < 0 || index >= static_cast<int>(names.size())) return "";
    const std::string &name = names[static_cast<std::size_t>(index)];
    return name == LoadResourceText(kVirtualPrinterTextId) ? kVirtualPrinterMark : name;
}

std::string PrinterNameFromBody(const std::string &stored) {
    return stored == kVirtualPrinterMark ? LoadResourceText(kVirtualPrinterTextId) : stored;
}

}  // namespace

void CheckTemplatePageCount(int pageCount) {
    if (pageCount > kMaxTemplatePages)
        throw rtl::EWriteError("The template has " + std::to_string(pageCount) +
                               " pages; a template file holds at most " + std::to_string(kMaxTemplatePages));
}

void TvlPages::SaveToStream(rtl::TStream &stream) {
    if (MasterReport && MasterReport->XmlExportMode) {
        if (!ReportLinks.WriteXmlTemplate)
            throw rtl::EWriteError("The XML template export is not available in this program");
        ReportLinks.WriteXmlTemplate(*MasterReport, stream);
        return;
    }
    CheckTemplatePageCount(Count());
    WriteWord(stream, static_cast<uint16_t>(report_.UseDefaultPrinter));
    WriteWord(stream, static_cast<uint16_t>(report_.TwoPass));
    WriteString(stream, CurrentPrinterNameForBody());
    for (const auto &page : pages_) {
        WriteByte(stream, kSectionPage);
        page->SaveToStream(stream);
    }
    for (int pageIndex = 0; pageIndex < Count(); ++pageIndex)
        for (const auto &view : pages_[static_cast<std::size_t>(pageIndex)]->Objects)
            WriteObjectRecord(stream, *view, static_cast<uint8_t>(pageIndex));
    WriteByte(stream, kSectionDictionary);
    report_.Dictionary().SaveToStream(stream);
}

void WriteObjectRecord(rtl::TStream &stream, TvlView &view, uint8_t pageIndex) {
    WriteByte(stream, view.TypeCode);
    if (view.TypeCode == otAddIn) WriteString(stream, view.ClassName());
    WriteByte(stream, pageIndex);
    const int64_t endOffsetAt = stream.Position();
    WriteInteger(stream, 0);
    view.SaveToStream(stream);
    const int64_t end = stream.Position();
    if (end > INT32_MAX) throw rtl::EWriteError("The template is too large for its 32-bit record offsets");
    stream.SetPosition(endOffsetAt);
    WriteInteger(stream, static_cast<int32_t>(end));
    stream.SetPosition(end);
}

void TvlPages::LoadFromStream(rtl::TStream &stream) {
    report_.Clear();
    // Only the names of classes missing from this read are reported.
    ErrorFlag = false;
    ErrorMessage.clear();
    report_.UseDefaultPrinter = static_cast<int16_t>(ReadWord(stream));
    report_.TwoPass = static_cast<int16_t>(ReadWord(stream));
    std::string printerName;
    ReadStreamString(stream, printerName);
    report_.SelectTemplatePrinter(PrinterNameFromBody(printerName), !stream.IsMemoryStream());

    bool bodyEnded = false;
    while (!bodyEnded && stream.Position() < stream.Size()) {
        const int64_t recordStart = stream.Position();
        const uint8_t section = ReadByte(stream);
        if (section == kSectionPage) {
            Add()->LoadFromStream(stream);
        } else if (section == kSectionDictionary) {
            report_.Dictionary().LoadFromStream(stream);
        } else if (section == kSectionReserved) {
            ReadByte(stream);
            bodyEnded = true;
        } else if (section == kSectionEnd) {
            bodyEnded = true;
        } else if (section <= kLastObjectCode) {
            ReadObjectRecord(stream, section, recordStart);
        } else {
            throw ETemplateFormatError("Unknown section byte " + std::to_string(section) + " at offset " +
                                       std::to_string(recordStart));
        }
    }
    // A band's record may hold the place it had on another paper; the template is kept also
    // when classes are missing.
    for (const auto &page : pages_) page->SpanBandsOverSheet();
    if (ErrorFlag) throw EMissingClassError(ErrorMessage);
    for (const auto &page : pages_)
        for (const auto &view : page->Objects) view->AfterTemplateLoad();
}

int64_t TvlPages::ReadEndOffset(rtl::TStream &stream, int64_t recordStart) {
    const int64_t endOffset = static_cast<uint32_t>(ReadInteger(stream));
    if (endOffset < stream.Position())
        throw ETemplateFormatError("Object record at offset " + std::to_string(recordStart) +
                                   " ends at offset " + std::to_string(endOffset) +
                                   ", before its own data at offset " + std::to_string(stream.Position()));
    // A record that runs past the end was cut short: the rest of the stream is its last part.
    return std::min(endOffset, stream.Size());
}

void TvlPages::ReadObjectRecord(rtl::TStream &stream, uint8_t typeCode, int64_t recordStart) {
    const bool framed = StreamFormatVersion >= kFirstFramedVersion;
    int64_t endOffset = 0;
    bool endOffsetRead = false;
    try {
        std::string className;
        bool framedMemo = false;
        if (typeCode == otAddIn) {
            ReadStreamString(stream, className);
            const std::string upper = rtl::UpperCase(className);
            for (const char *oldName : kOldLookupControlNames)
                if (upper == oldName) className = kLookupControlClass;
            if (upper == kFramedMemoClass) {
                framedMemo = true;
                typeCode = otText;
            }
        }
        const uint8_t pageIndex = ReadByte(stream);
        if (pageIndex >= Count()) {
            // Only a framed record can be passed over without knowing its object's layout.
            if (!framed)
                throw ETemplateFormatError("Object record at offset " + std::to_string(recordStart) +
                                           " belongs to page " + std::to_string(pageIndex) + " of " +
                                           std::to_string(Count()));
            stream.SetPosition(ReadEndOffset(stream, recordStart));
            return;
        }
        CurrentPage = Page(pageIndex);
        std::unique_ptr<TvlView> made = NewReportObject(typeCode, className);
        TvlView *view = made ? CurrentPage->Add(std::move(made)) : nullptr;
        if (framed) {
            endOffset = ReadEndOffset(stream, recordStart);
            endOffsetRead = true;
        }
        if (view) {
            // The name goes through the property setter again, also after a failed read, so
            // the naming rules of the object's class apply to what was read.
            try {
                view->LoadFromStream(stream);
            } catch (...) {
                view->SetProperty("Name", rtl::Variant(view->Name));
                throw;
            }
            view->SetProperty("Name", rtl::Variant(view->Name));
        }
        if (framedMemo) {
            char extra[kFramedMemoExtraBytes];
            ReadExact(stream, extra, sizeof extra, "framed text object");
        }
        if (endOffset != 0) stream.SetPosition(endOffset);
    } catch (const ETemplateFormatError &) {
        throw;
    } catch (const std::exception &) {
        // A damaged or unknown object costs only itself where the record is framed; older
        // records go on where the failed reader stopped.
        if (!framed) return;
        if (!endOffsetRead) {
            // Cut inside the record's head: there is nothing of it to keep and nothing after it.
            if (stream.Remaining() < static_cast<int64_t>(sizeof(int32_t))) {
                stream.SetPosition(stream.Size());
                return;
            }
            endOffset = ReadEndOffset(stream, recordStart);
        }
        stream.SetPosition(endOffset);
    }
}

}  // namespace vl
