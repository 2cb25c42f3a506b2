/*
 * Maps the page's named properties to its fields through one table, which is built once and serves
 * the inspector list as well as script reads and writes. Each row's Listed test shows it only for
 * dialog pages or only for report pages. Width and Height share one accessor per side, which picks
 * the form's pixels or the paper's units by page type. During a run the margin rows read back the
 * computed print limits, while writing them always stores the raw margin.
 */
#include "engine/globals.h"
#include "engine/page/page.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

// The page's rows for scripts and the inspector. A report page shows its paper size in layout
// units, of which 18 make 5 millimetres, while it stores tenths of a millimetre; a dialog page
// shows the bounds of its form in pixels.
namespace vl {

namespace {

int32_t UnitsFromTenthsOfMillimetre(int32_t length_mm10) {
    // For example, 2100 tenths (210 mm) gives 210 × 18 / 5 = 756 units.
    return static_cast<int32_t>(rtl::Round(length_mm10 / 10.0 * 18.0 / 5.0));
}

int32_t TenthsOfMillimetreFromUnits(int32_t length_units) {
    // For example, 756 units gives 756 × 50 / 18 = 2100 tenths. Rounding loses some values: 2101
    // tenths reads as 756 units and writes back as 2100.
    return static_cast<int32_t>(rtl::Round(length_units * 10.0 * 5.0 / 18.0));
}

bool InRun() {
    return DocumentMode == dmPrinting;
}

}  // namespace

const TvlPropertyTable<TvlPage> &TvlPage::PropertyRows() {
    using P = TvlPage;
    // Any page type other than ptDialog counts as a report page.
    constexpr auto dialogRows = [](const P &page) { return page.PageType == ptDialog; };
    constexpr auto reportRows = [](const P &page) { return page.PageType != ptDialog; };
    // OnActivate and OnBeforePrint both open this same script editor.
    constexpr auto editScript = [](P &page) { page.EditScript(); };
    // A dialog page's width and height are its form's; a report page's are its paper's.
    constexpr TvlPropertyAccess<P> width = {
        [](P &page) -> rtl::Variant {
            // Read: form pixels unchanged, or paper tenths converted to layout units.
            return page.PageType == ptDialog ? page.FormWidth_px
                                             : UnitsFromTenthsOfMillimetre(page.PaperWidth_mm10);
        },
        [](P &page, const rtl::Variant &value) {
            // Write: a report page's value arrives in units and is stored in tenths of a
            // millimetre.
            if (page.PageType == ptDialog)
                page.FormWidth_px = rtl::VarToInt(value);
            else
                page.PaperWidth_mm10 = TenthsOfMillimetreFromUnits(rtl::VarToInt(value));
        }};
    // The same split as width, for the vertical side.
    constexpr TvlPropertyAccess<P> height = {
        [](P &page) -> rtl::Variant {
            return page.PageType == ptDialog ? page.FormHeight_px
                                             : UnitsFromTenthsOfMillimetre(page.PaperHeight_mm10);
        },
        [](P &page, const rtl::Variant &value) {
            if (page.PageType == ptDialog)
                page.FormHeight_px = rtl::VarToInt(value);
            else
                page.PaperHeight_mm10 = TenthsOfMillimetreFromUnits(rtl::VarToInt(value));
        }};
    // Built on the first call and shared by every page afterwards. Width and Height each appear
    // twice with the same accessor, so the dialog rows and the report rows differ only in flags
    // and listing.
    static const TvlPropertyTable<P> rows = {
        {.Name = "Type",
         .Flags = pfEnum,
         .Access = ByteField<P, &P::PageType>(),
         .Enum =
             [](const P &) {
                 // Display names and stored values pair up by position.
                 return FixedEnum("ptReport;ptDialog", {ptReport, ptDialog});
             }},
        {.Name = "Visible", .Access = BoolField<P, &P::Visible>()},

        {.Name = "BorderStyle",
         .Flags = pfEnum,
         .Access = ByteField<P, &P::BorderStyle>(),
         .Enum =
             [](const P &) {
                 return FixedEnum("bsDialog;bsSizeable", {bsDialog, bsSizeable});
             },
         .Listed = dialogRows},
        {.Name = "Caption", .Flags = pfString, .Access = TextField<P, &P::Caption>(), .Listed = dialogRows},
        {.Name = "Color", .Flags = pfColor, .Access = IntField<P, &P::Color>(), .Listed = dialogRows},
        {.Name = "Left", .Flags = pfSize, .Access = IntField<P, &P::FormLeft_px>(), .Listed = dialogRows},
        {.Name = "Top", .Flags = pfSize, .Access = IntField<P, &P::FormTop_px>(), .Listed = dialogRows},
        {.Name = "Width", .Flags = pfInteger, .Access = width, .Listed = dialogRows},
        {.Name = "Height", .Flags = pfInteger, .Access = height, .Listed = dialogRows},
        {.Name = "Position",
         .Flags = pfEnum,
         .Access = ByteField<P, &P::Position>(),
         .Enum =
             [](const P &) {
                 return FixedEnum("poDesigned;poScreenCenter", {poDesigned, poScreenCenter});
             },
         .Listed = dialogRows},
        {.Name = "OnActivate",
         .Flags = pfHasEditor | pfSingleObject,
         .OwnEditor = editScript,
         .Listed = dialogRows},

        {.Name = "Size",
         .Flags = pfEnum,
         .Access = IntField<P, &P::PaperSize>(),
         .Enum =
             [](const P &) {
                 // Rebuilt on each call from GlobalPrinter's current paper list.
                 return TvlEnumValues{PaperNamesText(), PaperSizesArray()};
             },
         .Listed = reportRows},
        {.Name = "Width", .Flags = pfSize, .Access = width, .Listed = reportRows},
        {.Name = "Height", .Flags = pfSize, .Access = height, .Listed = reportRows},
        // In a run the margins read as the limits they give, so scripts can place by them.
        {.Name = "LeftMargin",
         .Flags = pfSize,
         .Access = {[](P &page) -> rtl::Variant {
                        // For example, with margin 0 and a printer offset of 50, this reads 50
                        // during a run and 0 otherwise.
                        return InRun() ? page.PrintLeft() : page.LeftMargin_units;
                    },
                    IntField<P, &P::LeftMargin_units>().Write},
         .Listed = reportRows},
        {.Name = "TopMargin",
         .Flags = pfSize,
         .Access = {[](P &page) -> rtl::Variant { return InRun() ? page.PrintTop() : page.TopMargin_units; },
                    IntField<P, &P::TopMargin_units>().Write},
         .Listed = reportRows},
        {.Name = "RightMargin",
         .Flags = pfSize,
         .Access = {[](P &page) -> rtl::Variant {
                        // During a run this is the right limit measured from the sheet's left
                        // edge, not a margin width: with paper 756 wide and a margin of 36, it
                        // reads 720.
                        return InRun() ? page.PrintRight() : page.RightMargin_units;
                    },
                    IntField<P, &P::RightMargin_units>().Write},
         .Listed = reportRows},
        {.Name = "BottomMargin",
         .Flags = pfSize,
         .Access = {[](P &page) -> rtl::Variant {
                        // During a run this also subtracts the page footer's height through
                        // PrintBottom.
                        return InRun() ? page.PrintBottom() : page.BottomMargin_units;
                    },
                    IntField<P, &P::BottomMargin_units>().Write},
         .Listed = reportRows},
        {.Name = "Orientation",
         .Flags = pfEnum,
         .Access = ByteField<P, &P::Orientation>(),
         .Enum =
             [](const P &) {
                 // Stores 0 and 1 directly, the same values as portrait and landscape.
                 return FixedEnum("poPortrait;poLandscape", {0, 1});
             },
         .Listed = reportRows},
        {.Name = "PrintToPrevPage",
         .Flags = pfBoolean,
         .Access = BoolField<P, &P::PrintToPrevPage>(),
         .Listed = reportRows},
        {.Name = "StretchToPrintable",
         .Flags = pfBoolean,
         .Access = {[](P &page) -> rtl::Variant { return !page.UseMargins; },
                    [](P &page, const rtl::Variant &value) { page.UseMargins = !rtl::VarToBool(value); }},
         .Listed = reportRows},
        {.Name = "Columns",
         .Flags = pfInteger,
         .Access = IntField<P, &P::ColumnCount>(),
         .Listed = reportRows},
        // Only a run uses the column width, so scripts may set it but it is never read back.
        {.Name = "ColumnWidth",
         .Access = {.Write = IntField<P, &P::ColumnWidth_units>().Write},
         .Listed = reportRows},
        {.Name = "ColumnGap",
         .Flags = pfSize,
         .Access = IntField<P, &P::ColumnGap_units>(),
         .Listed = reportRows},
        {.Name = "OnBeforePrint",
         .Flags = pfHasEditor | pfSingleObject,
         .OwnEditor = editScript,
         .Listed = reportRows},

        {.Name = "Name", .Access = TextField<P, &P::Name>(), .Listed = Unlisted<P>},
    };
    return rows;
}

void TvlPage::FillPropList() {
    // The list is cleared first, so repeated calls do not stack up rows.
    ClearPropList();
    AddPropertyRows(*this, PropertyRows());
}

void TvlPage::SetProperty(const std::string &name, const rtl::Variant &value) {
    // The name is passed upper-cased, whatever case the caller used.
    WritePropertyRow(*this, PropertyRows(), rtl::AnsiUpperCase(name), value);
}

rtl::Variant TvlPage::GetProperty(const std::string &name) {
    // Looked up the same way as in SetProperty.
    return ReadPropertyRow(*this, PropertyRows(), rtl::AnsiUpperCase(name));
}

}  // namespace vl
