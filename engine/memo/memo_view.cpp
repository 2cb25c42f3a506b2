#include "engine/memo/memo_view.h"

#include <algorithm>
#include <cstdint>

#include "engine/data/db_rel.h"
#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/memo/text_wrap.h"
#include "engine/parser/parser.h"
#include "engine/stream_helpers.h"
#include "engine/view/view_links.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl_number.h"

// The text object's evaluation and its writing into prepared pages. A text object is either
// written in one piece (OutputStage 0), measured by its band first (1: ContentHeight has
// already expanded and wrapped the lines), or split over pages (2: only the lines that fit
// are written and the rest stays in the evaluated lines for the next part).
namespace vl {

TvlMemoLinks MemoLinks;

namespace {

constexpr int kDefaultFontSizePt = 10;

// Runs an action when the scope ends, also when an error leaves it early: a failed write or
// measurement must not leave the highlight or the drawing scale in the template.
template <typename Action>
class AtScopeEnd {
public:
    explicit AtScopeEnd(Action action) : action_(std::move(action)) {}
    ~AtScopeEnd() { action_(); }
    AtScopeEnd(const AtScopeEnd &) = delete;
    AtScopeEnd &operator=(const AtScopeEnd &) = delete;

private:
    Action action_;
};

}  // namespace

int FontHeightAt96Dpi(int points) {
    return -ClampPx(rtl::Round(points * 96.0 / 72.0));
}

TvlMemoView::TvlMemoView() {
    TypeCode = otText;
    NameStem = "Memo";
    Flags = flStretched | flWordWrap;
    Font.SetName("Arial");
    Font.SetHeight(FontHeightAt96Dpi(kDefaultFontSizePt));
    Font.SetColor(clBlack);
    Font.SetCharset(DefaultCharset);
}

void TvlMemoView::ExpandMemo() {
    EvaluatedLines.Clear();
    rtl::TStringList parts;
    for (const std::string &line : Memo) {
        const std::string value = !line.empty() && !(Flags & flTextOnly) ? ExpandTag(line) : line;
        if (value.empty()) {
            EvaluatedLines.Add(std::string());
            continue;
        }
        // Most texts expand to one line: it goes in as it is, without splitting.
        if (!HasLineBreak(value)) {
            EvaluatedLines.Add(value);
            continue;
        }
        parts.SetText(value);
        EvaluatedLines.AddStrings(parts);
    }
}

void TvlMemoView::EvaluateLines(bool handToReport) {
    SplitFirstLine = 0;
    if (handToReport && ViewLinks.FireBeforePrint) {
        EvaluatedLines.Assign(Memo);
        ViewLinks.FireBeforePrint(EvaluatedLines, *this);
        // Lines the report replaced are the text as it stands.
        if (EvaluatedLines.Text() != Memo.Text()) return;
    }
    ExpandMemo();
}

bool TvlMemoView::HighlightHolds() {
    if (HighlightCondition.empty() || !GlobalParser) return false;
    try {
        const rtl::Variant value = GlobalParser->CalcPostfix(HighlightCondition);
        return rtl::VarToDouble(value) != 0;
    } catch (...) {
        // A condition that cannot be evaluated leaves the object as it is.
        return false;
    }
}

TvlMemoView::SavedLook TvlMemoView::ApplyHighlight() {
    SavedLook saved{Font, FillColor};
    if (HighlightHolds()) {
        Font.SetStyle(FontStylesFromInt(HighlightFontStyle));
        Font.SetColor(HighlightFontColor);
        FillColor = HighlightFillColor;
    }
    return saved;
}

void TvlMemoView::RestoreLook(const SavedLook &look) {
    Font = look.Font;
    FillColor = look.FillColor;
}

void TvlMemoView::WriteToPreparedPage(rtl::TStream &stream) {
    PrepareDraw(&MeasureBitmap().Canvas());
    ClipToBottom = true;
    if (OutputStage == 0 && ViewLinks.RunScript) ViewLinks.RunScript(*this);
    if (OutputStage == 0) EvaluateLines(MemoLinks.ReportHasBeforePrint && MemoLinks.ReportHasBeforePrint());
    if (!Visible) {
        OutputStage = 0;
        return;
    }
    const SavedLook look = ApplyHighlight();
    const std::string keptTag = Tag;
    const int32_t keptFormatWord = FormatWord;
    const uint8_t keptBandAlign = BandAlign;
    AtScopeEnd restore([&] {
        RestoreLook(look);
        Tag = keptTag;
        FormatWord = keptFormatWord;
        BandAlign = keptBandAlign;
        OutputStage = 0;
    });

    // A part of a split text: only the lines that fit the object's height, from the first
    // line not yet printed. All the lines wait aside (a move, not a copy) and come back after
    // the part is written, with the next part starting after it: a text of thousands of lines
    // splits in time linear in its length.
    rtl::TStringList allLines;
    const bool part = OutputStage == 2;
    if (part) {
        ShowText(DeviceBox());
        rtl::TStringList lines;
        const int end = std::min(EvaluatedLines.Count(), SplitFirstLine + std::max(LinesDrawn, 0));
        for (int i = std::max(SplitFirstLine, 0); i < end; ++i) lines.Add(EvaluatedLines[i]);
        allLines = std::move(EvaluatedLines);
        EvaluatedLines = std::move(lines);
        if (!HasParagraphMark(EvaluatedLines.Text())) EvaluatedLines.Add(std::string(1, kParagraphMark));
    }
    AtScopeEnd wholeAgain([&] {
        if (!part) return;
        EvaluatedLines = std::move(allLines);
        SplitFirstLine = std::min(EvaluatedLines.Count(), SplitFirstLine + std::max(LinesDrawn, 0));
    });

    // Tag values are not formatted by the text's display format.
    if (Tag.find('[') != std::string::npos) {
        FormatWord = 0;
        Tag = ExpandTag(Tag);
        FormatWord = keptFormatWord;
    }
    if (TvlViewBand *band = ViewBandOf(CurrentBand)) {
        // The band itself moves bottom-aligned objects when it grows.
        if (BandAlign == baBottom) BandAlign = baNone;
        if (BandAlign == baTop) Top = band->TopUnits();
        if (BandAlign == baWidth && IsCrossBandType(band->BandType())) {
            Width = band->WidthUnits();
            BandAlign = baNone;
        }
    }

    // Only a text that suppresses repeats needs its lines joined.
    const bool suppress = (Flags & flSuppress) != 0;
    const std::string text = suppress ? EvaluatedLines.Text() : std::string();
    if (!(suppress && text == PreviousText)) {
        WriteByte(stream, TypeCode);
        if (TypeCode == otAddIn) WriteString(stream, ClassName());
        SaveToStream(stream);
        if (suppress) PreviousText = text;
    }
}

int TvlMemoView::ContentHeight() {
    OutputStage = 1;
    PrepareDraw(&MeasureBitmap().Canvas());
    if (ViewLinks.RunScript) ViewLinks.RunScript(*this);
    if (!Visible) return 0;
    EvaluateLines(true);
    const SavedLook look = ApplyHighlight();
    AtScopeEnd restore([&] { RestoreLook(look); });
    int result = 0;
    if (EvaluatedLines.Count() > 0) {
        AlreadyWrapped = HasParagraphMark(EvaluatedLines.Text());
        WrapText(DeviceBox());
        EvaluatedLines.Assign(ScratchList());
        const std::string text = EvaluatedLines.Text();
        result = (Flags & flSuppress) && text == PreviousText ? 0 : WrappedHeight;
        if (FirstPassMode && (Flags & flSuppress)) PreviousText = text;
    }
    return result;
}

int TvlMemoView::FirstLineHeight() {
    LineStep = LineStepPx(LineSpacing, Font.Height());
    return ClampPx(rtl::Round(FrameWidth * 2.0) + 2 * int64_t(GapY) + LineStep);
}

int TvlMemoView::LeftoverHeight() {
    LineStep = LineStepPx(LineSpacing, Font.Height());
    const int64_t frame = rtl::Round(FrameWidth * 2.0);
    const int64_t gaps = 2 * int64_t(GapY);
    return ClampPx(gaps + ((Height - frame - gaps) % LineStep) + frame);
}

void TvlMemoView::GetBlob(rtl::TField *field) {
    if (field) AssignBlobTo(*field, EvaluatedLines);
}

void TvlMemoView::OpenEditor() {
    if (DesignerEditorHooks.MemoEditorHook) DesignerEditorHooks.MemoEditorHook(this);
}

void TvlMemoView::SendToExport() {
    TvlView::SendToExport();
    ExportOutput = true;
    AtScopeEnd drawn([this] { ExportOutput = false; });
    Draw(MeasureBitmap().Canvas());
}

}  // namespace vl
