#include "engine/view/view.h"

#include <unordered_map>
#include <vector>

#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/parser/scanners.h"
#include "engine/stream_helpers.h"
#include "engine/view/view_links.h"
#include "platform/format_settings.h"
#include "platform/graphics/canvas.h"
#include "platform/name_table.h"
#include "platform/rtl_number.h"

namespace vl {

TvlViewLinks ViewLinks;

TvlViewPage *ViewPageOf(TvlPage *page) {
    return page && ViewLinks.PageOf ? ViewLinks.PageOf(page) : nullptr;
}

TvlViewBand *ViewBandOf(TvlBand *band) {
    return band && ViewLinks.BandOf ? ViewLinks.BandOf(band) : nullptr;
}

bool IsCrossBandType(int bandType) {
    return bandType >= kFirstCrossBandType && bandType <= kLastCrossBandType;
}

// An object coming or going changes what names stand for (an object's property, "Memo1.Left").
TvlView::TvlView() {
    rtl::NoteNameTableChange();
    // Text category, two decimals and the locale's decimal separator.
    FormatWord = 0x200 + static_cast<unsigned char>(rtl::DefaultFormatSettings().DecimalSeparator);
}

// The globals name the object being evaluated; they never outlive it.
TvlView::~TvlView() {
    if (CurrentView == this) CurrentView = nullptr;
    rtl::NoteNameTableChange();
}

void TvlView::GetBlob(rtl::TField *) {}

void TvlView::SendToExport() {
    if (ViewLinks.SendToExport) ViewLinks.SendToExport(*this, Left, Top);
}

void TvlView::SaveToVl3Stream(rtl::TStream &) {}

void TvlView::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

void TvlView::MakeUniqueName() {
    Name.clear();
    for (int number = 1; number <= 10000; ++number) {
        std::string candidate = NameStem + rtl::IntToStr(number);
        if (ViewLinks.ObjectNameInUse && ViewLinks.ObjectNameInUse(candidate)) continue;
        if (NameTakenOutsideReport(candidate)) continue;
        SetProperty("Name", rtl::Variant(candidate));
        return;
    }
}

TvlView *TvlView::FindParentBand(const TvlViewPage &page) const {
    TvlView *found = nullptr;
    for (int i = 0; i < page.ViewCount(); ++i) {
        TvlView *band = page.ViewAt(i);
        if (!band || !band->IsBandObject()) continue;
        // Where the band is drawn: at its fields, which its page keeps across the sheet (down it
        // for a cross band), so the corner is tested against the strip the designer shows.
        const TvlLayoutRect r = band->DrawnBounds();
        if (Left >= r.Left && Left <= r.Left + r.Width && Top >= r.Top && Top <= r.Top + r.Height)
            found = band;
    }
    return found;
}

namespace {

// A text cut at its bracket groups: each piece is the text before a group and the group's
// inner text; the tail follows the last group. A value put in for a group is not searched for
// further groups, so the cut depends on the text alone.
struct TagPieces {
    struct Piece {
        std::string before;
        std::string group;
    };
    std::vector<Piece> pieces;
    std::string tail;
};

TagPieces CutAtGroups(const std::string &text) {
    TagPieces cut;
    const int length = static_cast<int>(text.size());
    int i = 1;
    int taken = 1;  // the first character not yet in a piece
    while (true) {
        // A "[" as the last character starts no group.
        while (i < length && text[i - 1] != '[') ++i;
        int end = i;
        std::string group = ScanBracketGroup(text, i, end);
        if (end == i) break;
        cut.pieces.push_back({text.substr(taken - 1, i - taken), std::move(group)});
        i = end + 1;
        taken = i;
    }
    if (taken <= length) cut.tail = text.substr(taken - 1);
    return cut;
}

// The cuts of the texts expanded lately: a report expands the same few texts for every
// record. Expanding a group may expand other texts (CALCWIDTH), so the table is emptied (when
// full) only while no expansion runs.
constexpr std::size_t kMaxKeptCuts = 4096;
thread_local int expansionDepth = 0;

const TagPieces &KeptCut(const std::string &text) {
    thread_local std::unordered_map<std::string, TagPieces> kept;
    if (const auto found = kept.find(text); found != kept.end()) return found->second;
    if (kept.size() >= kMaxKeptCuts && expansionDepth == 0) kept.clear();
    return kept.emplace(text, CutAtGroups(text)).first->second;
}

}  // namespace

std::string TvlView::ExpandTag(const std::string &text) {
    const TagPieces &cut = KeptCut(text);
    if (cut.pieces.empty()) return text;
    struct Expanding {
        Expanding() { ++expansionDepth; }
        ~Expanding() { --expansionDepth; }
    } expanding;
    std::string result;
    for (const TagPieces::Piece &piece : cut.pieces) {
        result += piece.before;
        if (ViewLinks.GetMemoValue) result += ViewLinks.GetMemoValue(piece.group);
    }
    result += cut.tail;
    return result;
}

void TvlView::PrepareDraw(rtl::TCanvas *canvas) {
    DrawCanvas = canvas;
    CurrentView = this;
    AlignInBand();
}

void TvlView::WriteToPreparedPage(rtl::TStream &stream) {
    PrepareDraw(DrawCanvas);
    EvaluatedLines.Assign(Memo);
    if (ViewLinks.FireBeforePrint) ViewLinks.FireBeforePrint(EvaluatedLines, *this);
    if (ViewLinks.RunScript) ViewLinks.RunScript(*this);
    if (!Visible) return;

    const std::string keptTag = Tag;
    if (Tag.find('[') != std::string::npos) Tag = ExpandTag(Tag);
    if (TvlViewBand *band = ViewBandOf(CurrentBand)) {
        if (BandAlign == baBottom) Top = band->TopUnits() + band->CurrentHeightUnits() - Height;
        if (BandAlign == baTop) Top = band->TopUnits();
        if (BandAlign == baWidth && IsCrossBandType(band->BandType())) Width = band->WidthUnits();
    }
    struct TagRestorer {
        TvlView &view;
        const std::string &tag;
        ~TagRestorer() { view.Tag = tag; }
    } restoreTag{*this, keptTag};
    WriteByte(stream, TypeCode);
    if (TypeCode == otAddIn) WriteString(stream, ClassName());
    SaveToStream(stream);
}

void TvlView::AddMenuItems(TvlMenuItems &items, const TvlViewList &selection) {
    items.push_back({"-", false, true, {}});
    TvlMenuItem stretched;
    stretched.Caption = LoadResourceText(55190);
    stretched.Checked = (Flags & flStretched) != 0;
    const bool setIt = !stretched.Checked;
    stretched.OnClick = [setIt, selection]() {
        TvlEditScope change;
        for (TvlView *view : selection) {
            if (!view || (view->Restrictions & rfDontModify)) continue;
            view->Flags = setIt ? (view->Flags | flStretched) : (view->Flags & ~flStretched);
        }
    };
    items.push_back(std::move(stretched));
}

void AssignViewByStream(TvlView &target, TvlView &source) {
    target.Name = source.Name;
    target.TypeCode = source.TypeCode;
    StreamFormatVersion = kCurrentStreamVersion;
    rtl::TMemoryStream stream;
    const uint8_t sourceMode = source.RecordMode;
    const uint8_t targetMode = target.RecordMode;
    source.RecordMode = rmTemplate;
    target.RecordMode = rmTemplate;
    source.SaveToStream(stream);
    stream.SetPosition(0);
    target.LoadFromStream(stream);
    source.RecordMode = sourceMode;
    target.RecordMode = targetMode;
}

}  // namespace vl
