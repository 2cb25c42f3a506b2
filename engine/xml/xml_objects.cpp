/*
 * Writes one XML element per report object for the template export. WriteXmlObject picks the
 * writer by the object's dynamic type: bands go to WriteBandElement, and every other object gets
 * an element named after its class, the common attributes, then memo, picture, line or subreport
 * extras. The flag tables list attributes in output order and say whether each is written when its
 * bit is set or when it is clear, so values at the format's default are left out. Each element is
 * built on a TvlXmlElement and reaches the stream only when Close is called.
 */
#include "engine/xml/xml_objects.h"

#include <array>

#include "engine/memo/memo_view.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/picture/picture_view.h"
#include "engine/utils.h"
#include "engine/xml/xml_script.h"
#include "engine/xml/xml_writer.h"
#include "platform/exceptions.h"
#include "platform/rtl_number.h"

namespace vl {

namespace {

// Indexed by band type, so the order must follow the band type values; nullptr marks the types
// that get no element, and names such as TvlHeader serve several levels.
constexpr auto kBandElementNames = std::to_array<const char *>({
    "TvlReportTitle",    // report title
    "TvlReportSummary",  // report summary
    "TvlPageHeader",     // page header
    "TvlPageFooter",     // page footer
    "TvlHeader",         // master header
    "TvlMasterData",     // master data
    "TvlFooter",         // master footer
    "TvlHeader",         // detail header
    "TvlDetailData",     // detail data
    "TvlFooter",         // detail footer
    "TvlHeader",         // subdetail header
    "TvlSubDetailData",  // subdetail data
    "TvlFooter",         // subdetail footer
    nullptr,             // overlay
    "TvlColumnHeader",   // column header
    "TvlColumnFooter",   // column footer
    "TvlGroupHeader",    // group header
    "TvlGroupFooter",    // group footer
    nullptr,             // cross header
    nullptr,             // cross data
    nullptr,             // cross footer
    "TvlChild",          // child
    nullptr,             // none
});
// Only the count is checked, so a reordered entry still compiles and XmlBandElementName would
// return the wrong name.
static_assert(kBandElementNames.size() == btNone + 1, "one element name per band type");

// The flags of a band in the order the exported format lists them, with the value written when
// the flag differs from the format's default.
struct BandFlagAttribute {
    const char *Name;
    uint16_t Flag;
    bool WrittenWhenSet;  // else written "False" when clear
};

// PrintOnFirstPage has WrittenWhenSet false: a band without bfOnFirstPage gets
// PrintOnFirstPage="False", and a band with it gets no attribute.
constexpr std::array<BandFlagAttribute, 8> kBandFlagAttributes = {{
    {"Stretched", bfStretched, true},
    {"StartNewPage", bfFormNewPage, true},
    {"PrintIfDetailEmpty", bfPrintIfSubsetEmpty, true},
    {"AllowSplit", bfBreaked, true},
    {"PrintOnFirstPage", bfOnFirstPage, false},
    {"PrintOnLastPage", bfOnLastPage, false},
    {"ReprintOnNewPage", bfRepeatHeader, true},
    {"PrintChildIfInvisible", bfPrintChildIfInvisible, true},
}};

// Text object flags written only when they differ from the exported format's default.
struct MemoFlagAttribute {
    const char *Name;
    uint16_t Flag;
    bool WrittenWhenSet;
    const char *Value;
};

// AllowExpressions is written "False" when flTextOnly is set, and WordWrap is written "False" when
// flWordWrap is clear; each other entry writes its value when its flag is set.
constexpr std::array<MemoFlagAttribute, 8> kMemoFlagAttributes = {{
    {"StretchMode", flStretched, true, "smMaxHeight"},
    {"WordWrap", flWordWrap, false, "False"},
    {"AutoWidth", flAutoWidth, true, "True"},
    {"AllowExpressions", flTextOnly, true, "False"},
    {"SuppressRepeated", flSuppress, true, "True"},
    {"HideZeros", flHideZeros, true, "True"},
    {"Underlines", flUnderlines, true, "True"},
    {"RTLReading", flRTLReading, true, "True"},
}};

// The memo lines joined by line ends, without one after the last line.
std::string JoinedLines(const rtl::TStringList &lines) {
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

// Packs the style into the format's bits: bold 1, italic 2, underline 4, strike-out 8, so bold
// with underline gives 5.
int FontStyleBits(const rtl::TFontStyles &style) {
    return (style.Bold ? 1 : 0) | (style.Italic ? 2 : 0) | (style.Underline ? 4 : 0) |
           (style.StrikeOut ? 8 : 0);
}

int XmlHorizontalAlign(int32_t alignment) {
    // Justify is tested first and needs all of vltaJustify's bits; otherwise right (1) is checked
    // before center (2), and anything else gives 0.
    if ((alignment & vltaJustify) == vltaJustify) return 3;
    if (alignment & vltaRight) return 1;
    if (alignment & vltaCenter) return 2;
    return 0;
}

int XmlVerticalAlign(int32_t alignment) {
    if (alignment & vltaMiddle) return 1;
    if (alignment & vltaDown) return 2;
    return 0;
}

// Writes the attributes every non-band object shares; left_units is the already shifted left
// position, while Top, Width and Height go out as stored.
void WriteCommonAttributes(TvlXmlElement &element, const TvlView &view, int32_t left_units) {
    element.Text("Name", view.Name)
        .Int("Left", left_units)
        .Int("Top", view.Top)
        .Int("Width", view.Width)
        .Int("Height", view.Height)
        .Int("Color", view.FillColor);
    if (!view.Visible) element.Raw("Visible", "False");
    element.Int("Frame.Typ", XmlFrameLines(view.FrameTyp))
        .Raw("Frame.Width", rtl::FloatToStr(view.FrameWidth))
        .Int("Frame.Color", view.FrameColor)
        .Int("Frame.Style", view.FrameStyle)
        .Int("GapX", view.GapX)
        .Int("GapY", view.GapY)
        .Text("TagStr", view.Tag)
        .Text("Memo.text", JoinedLines(view.Memo))
        .Int("Align", XmlBandAlign(view.BandAlign));
    // All three events name the same procedure, the one AppendProcedureBlock emits under this
    // object's name for a non-empty script, so the attributes are written only when that procedure
    // exists.
    if (view.ScriptLines.Count() > 0) {
        const std::string handler = XmlEventHandlerName(view.Name);
        element.Text("OnBeforePrint", handler).Text("OnClick", handler).Text("OnActivate", handler);
    }
    element.Int("Restrictions", XmlRestrictions(view.Restrictions));
}

void WriteMemoAttributes(TvlXmlElement &element, const TvlMemoView &memo) {
    for (const MemoFlagAttribute &attribute : kMemoFlagAttributes) {
        if (((memo.Flags & attribute.Flag) != 0) == attribute.WrittenWhenSet)
            element.Raw(attribute.Name, attribute.Value);
    }
    element.Text("Font.Name", memo.Font.Name())
        .Int("Font.Height", memo.Font.Height())
        .Int("Font.Color", memo.Font.Color())
        .Int("Font.Style", FontStyleBits(memo.Font.Style()))
        .Text("Highlight.Condition", memo.HighlightCondition)
        .Int("Highlight.Font.Style", memo.HighlightFontStyle)
        .Int("Highlight.Font.Color", memo.HighlightFontColor)
        .Int("Highlight.Color", memo.HighlightFillColor)
        .Int("LineSpacing", memo.LineSpacing)
        .Int("CharSpacing", memo.CharSpacing)
        .Int("HAlign", XmlHorizontalAlign(memo.Alignment))
        .Int("VAlign", XmlVerticalAlign(memo.Alignment));
    if (memo.Alignment & vltaVertical) element.Raw("Rotation", "90");
}

// The field a picture's first line names, "[...]" around it or not; false when the line names
// no field of an existing dataset. A reference that cannot be looked up only leaves the
// binding out of the export.
bool PictureField(const TvlPictureView &picture, const rtl::TComponent *home, rtl::TDataSet *&dataSet,
                  std::string &fieldName) {
    if (picture.Memo.Count() == 0) return false;
    std::string reference = picture.Memo[0];
    // Brackets are stripped only around at least one character: "[Name]" becomes "Name", while
    // "[]" is kept as it is.
    if (reference.size() > 2 && reference.front() == '[' && reference.back() == ']')
        reference = reference.substr(1, reference.size() - 2);
    if (reference.empty()) return false;
    // Reset first, so a lookup that sets nothing fails the test at the end.
    dataSet = nullptr;
    fieldName.clear();
    try {
        ResolveFieldReference(home, reference, dataSet, fieldName);
    } catch (const rtl::Exception &) {
        return false;
    }
    return dataSet != nullptr && !fieldName.empty();
}

void WritePictureAttributes(TvlXmlElement &element, const TvlPictureView &picture,
                            const rtl::TComponent *home) {
    if (!picture.Picture.Empty()) {
        rtl::TMemoryStream data;
        picture.Picture.Graphic()->SaveToStream(data);
        element.Raw("Picture.Propdata", HexBytes(data.Bytes()));
    }
    rtl::TDataSet *dataSet = nullptr;
    std::string fieldName;
    if (PictureField(picture, home, dataSet, fieldName)) {
        // A dataset without owner gives a name with a leading dot, such as ".Table1".
        const std::string ownerName = dataSet->Owner() ? dataSet->Owner()->Name() : std::string();
        element.Text("DataSet", ownerName + "." + dataSet->Name()).Text("DataField", fieldName);
    }
    // Stretched and KeepAspectRatio are written when their flags are clear, Center when its flag
    // is set.
    if (!(picture.Flags & flStretched)) element.Raw("Stretched", "False");
    if (picture.Flags & flPictureCenter) element.Raw("Center", "True");
    if (!(picture.Flags & flPictureKeepAspect)) element.Raw("KeepAspectRatio", "False");
}

void WriteBandElement(rtl::TStream &stream, const TvlBandView &band, int32_t left_units) {
    const int type = band.BandType();
    // Overlay, the cross bands and btNone have no element name and return before an element is
    // built, so nothing is written for them.
    const char *elementName = XmlBandElementName(type);
    if (!elementName) return;
    TvlXmlElement element(stream, elementName);
    // Bands write their own attribute set instead of the common one: column settings, but no
    // frame, color, memo or restrictions.
    element.Text("Name", band.Name)
        .Int("Left", left_units)
        .Int("Top", band.Top)
        .Int("Width", band.Width)
        .Int("Height", band.Height)
        .Int("Columns", band.Columns)
        .Int("ColumnWidth", band.ColumnWidth)
        .Int("ColumnGap", band.ColumnGap);
    if (!band.Visible) element.Raw("Visible", "False");
    for (const BandFlagAttribute &attribute : kBandFlagAttributes) {
        const bool set = (band.Flags & attribute.Flag) != 0;
        // The value written equals the flag state, so entries written when set give "True" and the
        // others "False".
        if (set == attribute.WrittenWhenSet) element.Raw(attribute.Name, set ? "True" : "False");
    }
    if (band.ScriptLines.Count() > 0) element.Text("OnBeforePrint", XmlEventHandlerName(band.Name));
    // A band object keeps its data source, or a group header its condition, in FormatText.
    if (InBandTypes(kDataBandTypes, type)) element.Text("DataSet", band.FormatText);
    if (type == btGroupHeader) element.Text("Condition", band.FormatText);
    element.Close();
}

}  // namespace

const char *XmlBandElementName(int bandType) {
    // Any value outside 0..btNone gives null, so the static_assert above keeps the index inside
    // the array.
    if (bandType < 0 || bandType > btNone) return nullptr;
    return kBandElementNames[static_cast<std::size_t>(bandType)];
}

int XmlFrameLines(uint16_t frameTyp) {
    // Left 1, right 2, top 4, bottom 8; a frame with left and bottom lines gives 9.
    return ((frameTyp & vlftLeft) ? 1 : 0) | ((frameTyp & vlftRight) ? 2 : 0) |
           ((frameTyp & vlftTop) ? 4 : 0) | ((frameTyp & vlftBottom) ? 8 : 0);
}

// The exported format has one "don't edit" bit for memo, script, contents and modification.
int XmlRestrictions(uint16_t restrictions) {
    constexpr uint16_t kAnyEditLock = rfDontEditMemo | rfDontEditScript | rfDontEditContents | rfDontModify;
    // Any of the four edit locks sets bit 1, and the size, move and delete locks map to 2, 4 and
    // 8, so rfDontEditScript with rfDontMove gives 5.
    return ((restrictions & kAnyEditLock) ? 1 : 0) | ((restrictions & rfDontSize) ? 2 : 0) |
           ((restrictions & rfDontMove) ? 4 : 0) | ((restrictions & rfDontDelete) ? 8 : 0);
}

// The exported format fills the remaining space with its value 4 and has no top alignment.
int XmlBandAlign(uint8_t bandAlign) {
    if (bandAlign == baRest) return 4;
    if (bandAlign == baTop) return 0;
    // Every value other than baRest and baTop is passed through unchanged.
    return bandAlign;
}

void WriteXmlObject(rtl::TStream &stream, const TvlView &view, int32_t leftShift_units,
                    const rtl::TComponent *home) {
    const int32_t left_units = view.Left - leftShift_units;
    // Bands are handled first and return early, since their element has neither the common
    // attributes nor a class name.
    if (const auto *band = dynamic_cast<const TvlBandView *>(&view)) {
        WriteBandElement(stream, *band, left_units);
        return;
    }
    TvlXmlElement element(stream, view.ClassName());
    WriteCommonAttributes(element, view, left_units);
    // The casts are tried in this order and only the first match adds its attributes; any other
    // kind ends with the common attributes alone.
    if (const auto *memo = dynamic_cast<const TvlMemoView *>(&view)) {
        WriteMemoAttributes(element, *memo);
    } else if (const auto *picture = dynamic_cast<const TvlPictureView *>(&view)) {
        WritePictureAttributes(element, *picture, home);
    } else if (dynamic_cast<const TvlLineView *>(&view)) {
        if (!(view.Flags & flStretched)) element.Raw("Stretched", "False");
    } else if (const auto *subReport = dynamic_cast<const TvlSubReportView *>(&view)) {
        // PageIndex 0 is written as "Page1", the same name XmlScriptText gives that page's
        // procedure.
        element.Raw("Page", XmlPageName(subReport->PageIndex));
    }
    element.Close();
}

}  // namespace vl
