#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/colors.h"
#include "engine/object.h"
#include "engine/objects/band_types.h"
#include "engine/page/page_form.h"
#include "engine/printer/page_info.h"
#include "engine/property_table.h"
#include "engine/view/view.h"
#include "engine/view/view_links.h"
#include "platform/stream.h"
#include "platform/string_list.h"

// TvlPage: one page of a report template. A report page carries the paper, margins and
// columns and the objects that band set-up and page forming turn into prepared pages; a
// dialog page carries the properties of a dialog form and the control objects shown on it
// before the report pages are prepared. The page owns its objects, in drawing order.
namespace vl {

class TvlBand;

// Page types.
inline constexpr uint8_t ptReport = 0;
inline constexpr uint8_t ptDialog = 1;

// The paper code of a size given in tenths of a millimetre.
inline constexpr int32_t kCustomPaperSize = 256;

class TvlPage : public TvlObject, public TvlViewPage {
public:
    // Sets the paper through the printer layer (SetPaper); the rest takes the defaults below.
    TvlPage(int32_t size, int32_t width_mm10, int32_t height_mm10, int32_t bin, int32_t orientation);
    ~TvlPage() override;

    // Asks GlobalPrinter for the paper and refreshes Info; a paper the printer rejects falls
    // back to the custom size on the default bin. The page then takes the paper the printer
    // actually holds; the bin becomes kStoredDefaultBin when the default bin was asked for or
    // the printer fell back to it.
    void SetPaper(int32_t size, int32_t width_mm10, int32_t height_mm10, int32_t bin, int32_t orientation);
    // Puts every band where it lies on the page's sheet (BandBoundsOnSheet): across it, or down
    // it for a cross band, so that the designer draws it there and its rows, the template saved
    // and a run find it there. Done where the paper changes (SetPaper), where an object comes
    // onto the page (Insert), once a template has been read, and by the designer where it moves
    // objects; it marks nothing modified.
    void SpanBandsOverSheet();
    // The same for one object of the page; any object but a band stays as it is.
    void SpanBandOverSheet(TvlView &view) const;

    // Objects. The page owns them; Add and Insert take ownership, and a band taken spans the
    // sheet.
    int Count() const { return static_cast<int>(Objects.size()); }
    TvlView *Object(int index) const;
    TvlView *Add(std::unique_ptr<TvlView> view);
    TvlView *Insert(int index, std::unique_ptr<TvlView> view);
    // Frees and removes object n; EListError when there is no such object.
    void Delete(int index);
    // Frees every object.
    void Clear();
    // Index of the object with that ID, -1 when absent.
    int FindObjectByID(int32_t id) const;
    // Whether the object is one of this page's.
    bool Holds(const TvlView *view) const;
    // The object whose name equals the text without regard to case; null when none.
    TvlView *FindObject(const std::string &name) const;

    // Name := "Page" + the smallest number from 1 to 10000 that no page of MasterReport uses;
    // "Page" alone when all are taken.
    void MakeUniqueName();

    // The printing limits of the page in layout units (see page_geometry.cpp).
    int32_t PrintLeft() const;
    int32_t PrintTop() const;
    int32_t PrintRight() const;
    int32_t PrintBottom() const;

    // Property rows, getter and setter for scripts and the inspector, all from one table.
    void FillPropList() override;
    void SetProperty(const std::string &name, const rtl::Variant &value) override;
    rtl::Variant GetProperty(const std::string &name) override;

    // The page record of the template body.
    void LoadFromStream(rtl::TStream &stream);
    void SaveToStream(rtl::TStream &stream) const;

    // Edits the page script in the designer's memo editor (the editor of the OnBeforePrint
    // and OnActivate rows).
    void EditScript();
    // Compiles and runs the lines with the global interpreter; errors reach the caller.
    void RunScriptText(const rtl::TStringList &lines);
    // Runs the page script; an error goes to ShowCalcError.
    void ExecScript();
    // Start and end of a run: a dialog page shows its form, a report page sets up its bands.
    void InitReport(bool finalPassOfTwo = false);
    void DoneReport();

    // TvlViewPage
    int ViewCount() const override { return Count(); }
    TvlView *ViewAt(int index) const override { return Object(index); }
    int PrintLeftUnits() const override { return PrintLeft(); }
    int PrintRightUnits() const override { return PrintRight(); }
    bool IsOutsideBands(const TvlView &view) const override;

    int32_t PaperSize = 9;  // a printer-layer paper code; kCustomPaperSize for a custom size
    int32_t PaperWidth_mm10 = 0;
    int32_t PaperHeight_mm10 = 0;
    uint8_t Orientation = 0;  // kPortrait or kLandscape
    int32_t PaperBin = 0;     // kStoredDefaultBin when the default bin was asked for
    // 0 means the edge of the printer's printable area.
    int32_t LeftMargin_units = 0;
    int32_t TopMargin_units = 0;
    int32_t RightMargin_units = 0;
    int32_t BottomMargin_units = 0;
    bool UseMargins = true;  // false stretches the page to the whole sheet
    bool PrintToPrevPage = false;
    int32_t ColumnCount = 0;  // 0 is taken as 1 in a run
    int32_t ColumnGap_units = 0;
    uint8_t PageType = ptReport;
    std::string Name;
    bool Visible = true;
    // The dialog form of a dialog page.
    uint8_t BorderStyle = bsDialog;
    std::string Caption = "Form";
    TColorValue Color = clBtnFace;
    int32_t FormLeft_px = 220;
    int32_t FormTop_px = 120;
    int32_t FormWidth_px = 380;
    int32_t FormHeight_px = 300;
    uint8_t Position = poScreenCenter;
    // Run before a report page is formed, or when a dialog page is activated.
    rtl::TStringList Script;
    std::vector<std::unique_ptr<TvlView>> Objects;

    // Run time.
    PageInfo Info;                  // refreshed by SetPaper
    int32_t ColumnWidth_units = 0;  // computed by band set-up, or set by a script
    // The band heads by band type; created and freed by band set-up (PageLinks).
    std::array<TvlBand *, btNone + 1> Bands{};
    bool Skip = false;  // the page prints only as a subreport
    bool Initialized = false;
    std::unique_ptr<TvlPageForm> Form;  // the dialog form during a run

private:
    static const TvlPropertyTable<TvlPage> &PropertyRows();
    void InitDialog();
    void DoneDialog();
};

// The paper names of GlobalPrinter joined by ";" ("No data" when there are none), and their
// codes in the same order: the names and values of the Size row.
std::string PaperNamesText();
rtl::Variant PaperSizesArray();

// Points the views' link to their page at the page class. Called once at start-up.
void LinkPageModel();

}  // namespace vl
