#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/memo/memo_flags.h"
#include "engine/memo/text_wrap.h"
#include "engine/view/stretcheable.h"
#include "platform/graphics/graphics_objects.h"

// TvlMemoView: the text object. A rectangle of text lines in one font with "[...]"
// expressions inside the text, a display format, a conditional highlight, word wrapping and
// hyphenation, alignment, rotation by 90 degrees, line and character spacing, underlines,
// automatic width and vertical stretching. Layout and drawing go through text_wrap.h and
// text_output.h; this class feeds them the object's fields at the current zoom.
namespace vl {

class TvlMemoView;

// What the text object asks of units built on top of it; unset links answer "nothing".
struct TvlMemoLinks {
    // True when the current report has an OnBeforePrint handler: only then does writing a
    // text object hand its lines to the report before expanding them.
    std::function<bool()> ReportHasBeforePrint;
    // Hands one text line to the report's current export filter instead of the canvas.
    std::function<void(TvlMemoView &view, const std::string &line, const rtl::TRect &drawRect, int startXPx,
                       uint16_t frameMask, int linePositionPx)>
        ExportLine;
    // The display-format dialog on a format word and text; true when the user chose OK.
    std::function<bool(int32_t &formatWord, std::string &formatText)> EditDisplayFormat;
};

extern TvlMemoLinks MemoLinks;

class TvlMemoView : public TvlStretcheable {
public:
    TvlMemoView();

    std::string ClassName() const override { return "TvlMemoView"; }

    void FillPropList() override;
    void SetProperty(const std::string &name, const rtl::Variant &value) override;
    rtl::Variant GetProperty(const std::string &name) override;
    rtl::Variant CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                            const rtl::Variant &p3) override;
    void AddMenuItems(TvlMenuItems &items, const TvlViewList &selection) override;

    void LoadFromStream(rtl::TStream &stream) override;
    void SaveToStream(rtl::TStream &stream) override;

    void GetBlob(rtl::TField *field) override;
    void OpenEditor() override;
    void SendToExport() override;
    void Draw(rtl::TCanvas &canvas) override;
    void WriteToPreparedPage(rtl::TStream &stream) override;

    // Heights in layout units, for the band that stretches and splits the object.
    int ContentHeight() override;
    int FirstLineHeight() override;
    int LeftoverHeight() override;

    // The evaluated lines from Memo: "[...]" groups replaced by their formatted values
    // (unless TextOnly); a value with line breaks becomes several lines.
    void ExpandMemo();
    // Wraps the evaluated lines into ScratchList() on the measuring canvas at 96 dpi, in the
    // width of box (at 100 %); sets WrappedHeight and LineStep.
    void WrapText(const TvlDeviceBox &box);
    // Draws (or exports) the evaluated lines on DrawCanvas in box; counts LinesDrawn.
    void ShowText(const TvlDeviceBox &box);
    void DrawUnderlines(const TvlDeviceBox &box);
    // Width in layout units the lines need, frame and gaps included.
    int CalcWidth(const rtl::TStringList &lines);
    // A prepared text with AutoWidth takes the width its text needs (its right edge stays
    // when it is right-aligned; a rotated one takes it as its height). Only in a run.
    void FitAutoWidth();
    // Canvas font := Font at the zoom (the point size on a printer).
    void AssignFont(rtl::TCanvas &canvas, double zoomX, double zoomY);
    // The display-format dialog, then its choice given to the text objects among the targets.
    void EditDisplayFormat(const TvlViewList &targets);

    // The highlight condition holds (an error counts as "does not hold").
    bool HighlightHolds();

    rtl::TFont Font;
    int32_t Alignment = vltaLeft;
    int32_t HighlightFontStyle = 2;  // FontStyleBits: bold
    TColorValue HighlightFontColor = clBlack;
    TColorValue HighlightFillColor = 0xFFFFFF;
    // An expression; band set-up turns it into postfix form for the run. Empty: no highlight.
    std::string HighlightCondition;
    int32_t LineSpacing = 2;   // pixels between lines at 100 %
    int32_t CharSpacing = 0;   // extra pixels between characters at 100 %
    std::string PreviousText;  // the text last written while Suppress is set

    bool AlreadyWrapped = false;
    int32_t WrappedHeight = 0;  // with both gaps; a width for rotated text
    int32_t LineStep = 0;
    int32_t LinesDrawn = 0;
    // While a split band prints the text in parts: the first evaluated line the next part
    // starts with. The lines stay in place, so no part copies or moves the rest of a long text.
    int32_t SplitFirstLine = 0;
    bool ClipToBottom = false;
    bool ExportOutput = false;

private:
    bool Rotated() const { return (Alignment & vltaVertical) != 0; }
    // Evaluated lines := Memo handed to the report (when asked), then expanded unless the
    // report changed them.
    void EvaluateLines(bool handToReport);
    // The highlight's font and fill for the duration of a measurement or a write.
    struct SavedLook {
        rtl::TFont Font;
        TColorValue FillColor;
    };
    SavedLook ApplyHighlight();
    void RestoreLook(const SavedLook &look);
    void ToggleFlagOfSelection(uint16_t bit, bool on, const TvlViewList &selection);
    // The text object's own rows, after the view's.
    static const TvlPropertyTable<TvlMemoView> &PropertyRows();

    // The last wrapping and what it was made of; a run-time cache, never saved or copied by
    // the object's record.
    struct WrapMemo {
        bool Holds(const rtl::TStringList &lines, const rtl::TFont &font, int32_t charSpacing,
                   int32_t lineSpacing, const TvlWrapOptions &options) const;
        bool Valid = false;
        std::vector<std::string> Evaluated;
        rtl::TFont Font;
        int32_t CharSpacing = 0;
        int32_t LineSpacing = 0;
        TvlWrapOptions Options;
        std::vector<std::string> Wrapped;
        int32_t LineStep = 0;
    };
    WrapMemo wrapMemo_;
};

// The font height in pixels at 96 dpi of a size in points: -Round(points * 96 / 72).
int FontHeightAt96Dpi(int points);

}  // namespace vl
