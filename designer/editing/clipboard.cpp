#include "designer/editing/clipboard.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include "designer/document/selection.h"
#include "engine/globals.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/stream_helpers.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl {

namespace {

// Clipboard records are read as the current template format, whatever template was read last.
class ClipboardStreamVersion {
public:
    ClipboardStreamVersion() : saved_(StreamFormatVersion) { StreamFormatVersion = kCurrentStreamVersion; }
    ~ClipboardStreamVersion() { StreamFormatVersion = saved_; }
    ClipboardStreamVersion(const ClipboardStreamVersion &) = delete;
    ClipboardStreamVersion &operator=(const ClipboardStreamVersion &) = delete;

private:
    uint8_t saved_;
};

// A template-mode record, also for an object of a prepared page.
class TemplateMode {
public:
    explicit TemplateMode(TvlView &view) : view_(view), saved_(view.RecordMode) {
        view.RecordMode = rmTemplate;
    }
    ~TemplateMode() { view_.RecordMode = saved_; }
    TemplateMode(const TemplateMode &) = delete;
    TemplateMode &operator=(const TemplateMode &) = delete;

private:
    TvlView &view_;
    uint8_t saved_;
};

// The names of the report's objects, for renaming pasted copies. A paste only adds names, so
// the smallest free number of a name stem only grows while it runs: each stem's search goes on
// from where the last one stopped, and a paste of many copies does not test every number from 1
// against every object again for each copy.
class PasteNames {
public:
    PasteNames(const TvlPage &page, const TvlReport *report) {
        if (report == nullptr) {
            for (const auto &view : page.Objects) Add(view->Name);
            return;
        }
        const TvlPages &pages = report->Pages();
        for (int i = 0; i < pages.Count(); ++i)
            for (const auto &view : pages.Page(i)->Objects) Add(view->Name);
    }

    bool InUse(const std::string &name) const { return names_.count(Key(name)) != 0; }
    void Add(const std::string &name) { names_.insert(Key(name)); }

    // What TvlView::MakeUniqueName gives: the stem and the smallest number from 1 to 10000 no
    // object uses, set through the "Name" property; an empty name when all are taken. An add-in
    // may know names outside the report, so it asks its own MakeUniqueName.
    void MakeUniqueName(TvlView &view) {
        if (view.TypeCode == otAddIn) {
            view.MakeUniqueName();
            return;
        }
        int &next = nextNumber_[view.NameStem];
        for (next = std::max(next, 1); next <= kMaxNameNumber; ++next) {
            std::string candidate = view.NameStem + rtl::IntToStr(next);
            if (InUse(candidate)) continue;
            view.SetProperty("Name", rtl::Variant(candidate));
            return;
        }
        view.Name.clear();
    }

private:
    static constexpr int kMaxNameNumber = 10000;
    static std::string Key(const std::string &name) { return rtl::AnsiLowerCase(name); }

    std::unordered_set<std::string> names_;
    std::map<std::string, int> nextNumber_;
};

// What a paste may not add twice to the page: objects of a one-per-page class, and bands of
// the types that are printed once. Gathered in one pass over the page and kept up to date as
// the paste adds objects, so a paste of thousands of objects does not scan the page for each.
class PageOnlyOnes {
public:
    explicit PageOnlyOnes(const TvlPage &page) {
        for (const auto &view : page.Objects) Add(*view);
    }
    bool CanPaste(uint8_t typeCode, const std::string &className) const {
        return classes_.count({typeCode, className}) == 0;
    }
    bool HasBandType(int bandType) const { return bandTypes_.count(bandType) != 0; }
    void Add(const TvlView &view) {
        if ((view.Flags & flOnePerPage) != 0) classes_.insert({view.TypeCode, view.ClassName()});
        if (view.TypeCode == otBand)
            if (const auto *band = dynamic_cast<const TvlBandView *>(&view))
                bandTypes_.insert(band->BandType());
    }

private:
    std::set<std::pair<uint8_t, std::string>> classes_;
    std::set<int> bandTypes_;
};

struct ReadObject {
    TvlClipboardHead Head;
    std::unique_ptr<TvlView> View;
};

}  // namespace

void WriteClipboardRecord(rtl::TStream &stream, TvlView &view) {
    TemplateMode mode(view);
    WriteByte(stream, view.TypeCode);
    WriteString(stream, view.ClassName());
    view.SaveToStream(stream);
}

TvlClipboardHead ReadClipboardHead(rtl::TStream &stream) {
    TvlClipboardHead head;
    head.TypeCode = ReadByte(stream);
    ReadString(stream, head.ClassName);
    return head;
}

std::unique_ptr<TvlView> ReadClipboardObject(rtl::TStream &stream, const TvlClipboardHead &head) {
    // A class no add-in registered is this paste's error, not a note for the next template read.
    const bool errorFlag = ErrorFlag;
    const std::string errorMessage = ErrorMessage;
    std::unique_ptr<TvlView> view;
    try {
        view = NewReportObject(head.TypeCode, head.ClassName);
    } catch (const EMissingClassError &) {
        ErrorFlag = errorFlag;
        ErrorMessage = errorMessage;
        throw EMissingClassError("The clipboard holds an object of class " + head.ClassName +
                                 ", which this program does not have");
    }
    if (!view)
        throw rtl::EReadError("The clipboard holds an object of unknown type " +
                              std::to_string(head.TypeCode));
    ClipboardStreamVersion version;
    view->LoadFromStream(stream);
    return view;
}

void ClearObjectClipboard(TvlObjectClipboard &clipboard) {
    clipboard.clear();
}

void CopyToClipboard(const TvlPage &page, const TvlSelection &selection, TvlObjectClipboard &clipboard) {
    TvlObjectClipboard records;
    for (TvlView *view : selection.Objects(page)) {
        auto stream = std::make_unique<rtl::TMemoryStream>();
        WriteClipboardRecord(*stream, *view);
        records.push_back(std::move(stream));
    }
    // Only a complete copy replaces what the clipboard held.
    clipboard = std::move(records);
}

bool CanPasteAddIn(const TvlPage &page, uint8_t typeCode, const std::string &className) {
    for (const auto &view : page.Objects)
        if ((view->Flags & flOnePerPage) != 0 && view->TypeCode == typeCode && view->ClassName() == className)
            return false;
    return true;
}

bool BandTypeRepeats(int bandType) {
    return (bandType >= btMasterHeader && bandType <= btSubDetailFooter) || bandType == btGroupHeader ||
           bandType == btGroupFooter;
}

int32_t PasteShift(int32_t minCoordinate, int32_t visibleStart, int gridStep) {
    const int32_t step = std::max(gridStep, 1);
    const int32_t start = std::max(visibleStart, 0);
    return step * (start / step) - minCoordinate;
}

TvlPasteResult PasteFromClipboard(TvlPage &page, const TvlSelection &selection,
                                  const TvlObjectClipboard &clipboard, const TvlPasteRequest &request) {
    PageOnlyOnes onlyOnes(page);
    std::vector<ReadObject> read;
    int32_t minX = std::numeric_limits<int16_t>::max();
    int32_t minY = std::numeric_limits<int16_t>::max();
    for (const auto &stream : clipboard) {
        stream->SetPosition(0);
        ReadObject object;
        object.Head = ReadClipboardHead(*stream);
        if (!onlyOnes.CanPaste(object.Head.TypeCode, object.Head.ClassName)) continue;
        object.View = ReadClipboardObject(*stream, object.Head);
        minX = std::min(minX, object.View->Left);
        minY = std::min(minY, object.View->Top);
        read.push_back(std::move(object));
    }

    // Nothing on the page changes until every record is read.
    TvlBandView *target = FindSelectedBand(page, selection);
    TvlPasteResult result;
    for (TvlView *view : selection.Objects(page))
        if (view->TypeCode == otBand && view != target) result.Selected.push_back(view);

    const int32_t shiftX = PasteShift(minX, request.VisibleOrigin.x(), request.GridStep);
    const int32_t shiftY = PasteShift(minY, request.VisibleOrigin.y(), request.GridStep);
    PasteNames names(page, request.Report);
    for (ReadObject &object : read) {
        // One of a kind per page: an earlier record of this paste may have brought it.
        if (!onlyOnes.CanPaste(object.Head.TypeCode, object.Head.ClassName)) continue;
        TvlView &view = *object.View;
        if (names.InUse(view.Name)) names.MakeUniqueName(view);
        view.SetProperty("Name", rtl::Variant(view.Name));
        if (const auto *band = dynamic_cast<const TvlBandView *>(&view)) {
            if (!BandTypeRepeats(band->BandType()) && onlyOnes.HasBandType(band->BandType())) continue;
        }
        view.Left += shiftX;
        view.Top = target != nullptr ? target->Top : view.Top + shiftY;
        names.Add(view.Name);
        onlyOnes.Add(view);
        TvlView *pasted = page.Add(std::move(object.View));
        result.Pasted.push_back(pasted);
    }
    result.Selected.insert(result.Selected.end(), result.Pasted.begin(), result.Pasted.end());
    return result;
}

}  // namespace vl
