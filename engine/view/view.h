#pragma once

#include <QRegion>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/colors.h"
#include "engine/object.h"
#include "engine/property_table.h"
#include "engine/view/device_box.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/stream.h"
#include "platform/string_list.h"

namespace rtl {
class TCanvas;
class TDataSet;
class TField;
}  // namespace rtl

// TvlView: the base of every object placed on a page (text, band, picture, line, subreport,
// dialog control). It holds what all objects share, publishes the common property rows,
// draws the common background and frame at any zoom, aligns the object in its band, reads and
// writes the object record every object stream begins with, and writes the object into a
// prepared page. Positions and sizes are layout units (1/91.6256157635468 inch), which count as
// pixels at 100 %.
namespace vl {

class TvlBand;
class TvlPage;
class TvlStretcheable;
class TvlReport;
class TvlView;
class TvlViewPage;

// Object type codes written before every object in streams.
inline constexpr uint8_t otText = 0;
inline constexpr uint8_t otPicture = 1;
inline constexpr uint8_t otBand = 2;
inline constexpr uint8_t otSubReport = 3;
inline constexpr uint8_t otLine = 4;
inline constexpr uint8_t otAddIn = 10;  // followed by the class name

// Frame lines (FrameTyp bits).
inline constexpr uint16_t vlftRight = 1;
inline constexpr uint16_t vlftBottom = 2;
inline constexpr uint16_t vlftLeft = 4;
inline constexpr uint16_t vlftTop = 8;
inline constexpr uint16_t vlftAll = vlftRight | vlftBottom | vlftLeft | vlftTop;

// Frame styles (FrameStyle); 0 to 4 are the canvas pen styles, psDouble is the engine's own.
inline constexpr uint16_t psSolid = 0;
inline constexpr uint16_t psDash = 1;
inline constexpr uint16_t psDot = 2;
inline constexpr uint16_t psDashDot = 3;
inline constexpr uint16_t psDashDotDot = 4;
inline constexpr uint16_t psDouble = 5;

// Band alignment (BandAlign).
inline constexpr uint8_t baNone = 0;
inline constexpr uint8_t baLeft = 1;
inline constexpr uint8_t baRight = 2;
inline constexpr uint8_t baCenter = 3;
inline constexpr uint8_t baWidth = 4;
inline constexpr uint8_t baBottom = 5;
inline constexpr uint8_t baTop = 6;
inline constexpr uint8_t baRest = 7;

// ViewFlags shared by all objects.
inline constexpr uint16_t flStretched = 0x1;
// Set by add-in classes: a page holds at most one object of the class.
inline constexpr uint16_t flOnePerPage = 0x2000;
// The designer leaves the object out of its undo steps.
inline constexpr uint16_t flNotInUndo = 0x4000;
inline constexpr uint16_t flHookView = 0x8000;  // band set-up puts the view into HookViews

// RestrictionFlags.
inline constexpr uint16_t rfDontEditMemo = 0x1;
inline constexpr uint16_t rfDontEditScript = 0x2;
inline constexpr uint16_t rfDontEditContents = 0x4;
inline constexpr uint16_t rfDontModify = 0x8;
inline constexpr uint16_t rfDontSize = 0x10;
inline constexpr uint16_t rfDontMove = 0x20;
inline constexpr uint16_t rfDontDelete = 0x40;

// RecordMode.
inline constexpr uint8_t rmTemplate = 0;
inline constexpr uint8_t rmPrepared = 1;

// The object record version the writer stamps.
inline constexpr uint8_t kViewRecordVersion = 2;

// Cross band types (cross header, data and footer): alignment to the band's width follows them.
inline constexpr int kFirstCrossBandType = 18;
inline constexpr int kLastCrossBandType = 20;
bool IsCrossBandType(int bandType);

// One item of the designer's popup menu; the designer builds its widgets from these. A
// Caption of "-" is a separator.
struct TvlMenuItem {
    std::string Caption;
    bool Checked = false;
    bool Enabled = true;
    std::function<void()> OnClick;
};
using TvlMenuItems = std::vector<TvlMenuItem>;
// Objects a designer command acts on, in page order: the designer passes its selection.
using TvlViewList = std::vector<TvlView *>;

class TvlView : public TvlObject {
public:
    TvlView();
    ~TvlView() override;

    // The class name written after type code 10 and tested by the property rows.
    virtual std::string ClassName() const { return "TvlView"; }

    // Each class publishes one property table (property_table.h). A derived class lists its
    // rows after its parent's, hands a written name to its parent first and then to its own
    // table, and answers a read from its own table only when its parent answered Null.
    void FillPropList() override;
    void SetProperty(const std::string &name, const rtl::Variant &value) override;
    rtl::Variant GetProperty(const std::string &name) override;
    rtl::Variant CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                            const rtl::Variant &p3) override;

    virtual void PaintBackground(const TvlDeviceBox &box);
    virtual void PaintFrame(const TvlDeviceBox &box);
    // Text and picture objects load their content from the field.
    virtual void GetBlob(rtl::TField *field);
    // Called during a run for the views flagged flHookView.
    virtual void HookNotify() {}
    virtual void AfterTemplateLoad() {}
    // The rectangle the object is drawn in, in layout units: its own fields, except where a
    // class draws itself elsewhere (a line in one direction).
    virtual TvlLayoutRect DrawnBounds() const;
    // The drawing's zoom and shift (ZoomX, ZoomY, ShiftX, ShiftY); 100 % in the designer.
    TvlDrawScale DrawScale() const;
    // The object at the drawing's scale, for the drawing code; the fields stay as they are.
    TvlDeviceBox DeviceBox() const;
    // Draws the object on the canvas. Drawing never changes what the object saves: the device
    // position is worked out in a TvlDeviceBox. Only the layout rules that place an object
    // before it is drawn (band alignment, a prepared text's AutoWidth) move it.
    virtual void Draw(rtl::TCanvas &canvas) = 0;
    // Writes the object, evaluated, into a prepared page's stream (type code, class name for
    // add-ins, then the record in prepared mode).
    virtual void WriteToPreparedPage(rtl::TStream &stream);
    virtual void SendToExport();
    virtual void LoadFromStream(rtl::TStream &stream);
    virtual void SaveToStream(rtl::TStream &stream);
    // The object's element of the XML template export; the base writes nothing.
    virtual void SaveToVl3Stream(rtl::TStream &stream);
    virtual void AfterMove() {}
    // The object as a stretcheable one (a text or a line), or nullptr; asked for every object
    // a band writes, where a dynamic_cast would cost more than the rest of the check.
    virtual TvlStretcheable *AsStretcheable() { return nullptr; }
    // Adds the separator and "Stretched" to the designer's popup menu; the items act on the
    // selection the designer passes (the objects that may be modified among them).
    virtual void AddMenuItems(TvlMenuItems &items, const TvlViewList &selection);
    // The device region the object covers (frame lines included); 10 more on every side
    // with the margin.
    virtual QRegion CoverRegion(bool withMargin);
    virtual void OpenEditor() {}

    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    // NameStem plus the smallest free number from 1 to 10000; empty when all are taken.
    void MakeUniqueName();
    // The last band object of the page whose rectangle, edges included, holds the object's
    // top-left corner; null when none.
    TvlView *FindParentBand(const TvlViewPage &page) const;
    // Replaces every "[...]" group of the text by its value; values are not scanned again.
    static std::string ExpandTag(const std::string &text);
    // DrawCanvas := canvas, CurrentView := this, then the band alignment on CurrentPage: the
    // page being drawn or written, which its painter, a run or a prepared page's drawing sets.
    void PrepareDraw(rtl::TCanvas *canvas);

    std::string Name;
    std::string NameStem = "View";
    uint8_t TypeCode = otAddIn;
    int32_t ID = 0;
    uint8_t RecordMode = rmTemplate;
    uint8_t RecordVersion = 0;
    uint8_t ClassVersion = 0;
    int32_t Left = 0;    // x, layout units
    int32_t Top = 0;     // y
    int32_t Width = 0;   // dx
    int32_t Height = 0;  // dy
    uint16_t Flags = flStretched;
    uint16_t FrameTyp = 0;    // a band object keeps its band type here
    float FrameWidth = 1.0f;  // pixels at 100 %
    TColorValue FrameColor = clBlack;
    uint16_t FrameStyle = psSolid;
    TColorValue FillColor = clTransparent;
    int32_t FormatWord = 0;  // text category, 2 decimals, the locale's decimal separator
    std::string FormatText;  // a band object keeps its group condition here
    bool Visible = true;
    int32_t GapX = 2;
    int32_t GapY = 1;
    uint16_t Restrictions = 0;
    std::string Tag;
    rtl::TStringList Memo;
    rtl::TStringList ScriptLines;
    uint8_t BandAlign = baNone;

    // Run time: set by band set-up and read while the object is printed.
    TvlBand *RunBand = nullptr;
    rtl::TDataSet *DataSet = nullptr;
    std::string DataField;
    rtl::TStringList EvaluatedLines;  // written instead of Memo in prepared mode
    // Kept by the band engine while the object's band prints.
    int32_t SavedHeight = 0;
    rtl::TRect SavedRect;

    // Drawing: the caller sets the zoom, shift and ToPrinter before Draw.
    rtl::TCanvas *DrawCanvas = nullptr;
    double ZoomX = 1.0;
    double ZoomY = 1.0;
    int32_t ShiftX = 0;  // device pixels
    int32_t ShiftY = 0;
    bool ToPrinter = false;

protected:
    // Frame fields as a canvas takes them.
    rtl::TPenStyle PenStyleForFrame() const;
    // Draws one frame line with the current pen and the frame's style rules.
    void DrawFrameLine(const TvlDeviceBox &box, int x1, int y1, int x2, int y2);

    // True when something outside the report already carries the name, so MakeUniqueName
    // must not give it; the base knows nothing outside the report.
    virtual bool NameTakenOutsideReport(const std::string &) const { return false; }

    // True for a band object (its FrameTyp holds the band type).
    bool IsBandObject() const { return TypeCode == otBand; }
    // Whether the property rows include the frame, fill, tag and alignment rows.
    virtual bool HasFrameRows() const;

private:
    // The rows every object publishes; derived classes add their own tables.
    static const TvlPropertyTable<TvlView> &PropertyRows();
    void AlignInBand();
};

// target := a copy of source through a template-mode stream (the designer's copy and
// duplicate); Name and TypeCode are copied too.
void AssignViewByStream(TvlView &target, TvlView &source);

// The FrameWidth encodings of the object record.
int32_t EncodeFrameWidth(float widthPx);
float DecodeFrameWidth(int32_t stored);

}  // namespace vl
