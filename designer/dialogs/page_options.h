#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The values of the page options dialog and their conversions. The dialog always shows
// millimetres: page sizes are kept in tenths of a millimetre, margins and the column gap in
// layout units (18 units are 5 mm). Every field is read and checked before anything is
// applied, so a page is never left half changed.
namespace vl {

class TvlPage;

// A size in tenths of a millimetre as the dialog shows it: "210" for 2100.
std::string TenthsAsMillimetres(int32_t size_mm10);
// Layout units as millimetres: "10" for 36 units.
std::string UnitsAsMillimetres(int32_t size_units);

// Why a paper side of `length_mm10` tenths of a millimetre, typed as `text` into `field`,
// cannot be taken, or nothing when it can: the printer layer takes a side of more than 0 up
// to the longest paper of its table. The dialog and the inspector's page rows refuse alike;
// the longest side is named in the units the side was typed in (TvlDisplayUnits: the dialog
// always takes millimetres, the inspector the designer's units).
std::optional<std::string> RefusedPaperSide(const std::string &field, const std::string &text,
                                            double length_mm10, int units);

// A custom sheet lies as the orientation says: landscape puts its longer side across, portrait
// its shorter one, so the page drawn, its Orientation and the sheet the printer is given agree.
// The two sides are exchanged when they lie the other way.
void LaySheet(int32_t orientation, int32_t &width_mm10, int32_t &height_mm10);
// The orientation a sheet of these sides lies in: landscape when wider than tall, portrait when
// taller; a square sheet keeps `orientation`.
int32_t OrientationOfSheet(int32_t width_mm10, int32_t height_mm10, int32_t orientation);

// The page values the dialog edits.
struct TvlPageOptions {
    bool PrintToPrevPage = false;
    bool UseMargins = true;
    int32_t Orientation = 0;
    int32_t PaperSize = 9;
    // Only for the custom size; 0 lets the printer layer supply the paper's size.
    int32_t PaperWidth_mm10 = 0;
    int32_t PaperHeight_mm10 = 0;
    int32_t Margins_units[4] = {};  // left, top, right, bottom
    int32_t ColumnGap_units = 0;
    int32_t ColumnCount = 0;
    int32_t PaperBin = 0;

    bool operator==(const TvlPageOptions &) const = default;
};

// The page's current values.
TvlPageOptions PageOptionsOf(const TvlPage &page);

// The dialog's texts as typed, with the choices of its lists already turned into codes.
struct TvlPageOptionsEntry {
    bool PrintToPrevPage = false;
    bool StretchToPrintArea = false;
    bool Landscape = false;
    int32_t PaperSize = 9;
    std::string Width;  // E1, E2: read only for the custom size
    std::string Height;
    std::string Margins[4];   // E3 to E6
    std::string ColumnGap;    // E7
    std::string ColumnCount;  // Edit1
    int32_t PaperBin = 0;
};

// The result of reading the entry: the values, or the error naming the first bad field.
struct TvlPageOptionsRead {
    TvlPageOptions Options;
    std::string Error;
    bool Ok() const { return Error.empty(); }
};

// A field that is not a number, a negative margin, gap or column count, a column count that is
// not a whole number and a custom size no printer takes are errors; nothing is read half. The
// sides of a custom size are laid as the orientation chosen says (LaySheet).
TvlPageOptionsRead ReadPageOptions(const TvlPageOptionsEntry &entry);

// Writes the values into the page in the dialog's order; the paper and the bin go through the
// printer layer (TvlPage::SetPaper).
void ApplyPageOptions(TvlPage &page, const TvlPageOptions &options);
// Sets the global printer to the page's paper as the page holds it. A platform printer lists the
// custom sheet it is set to under its own name, so the page rows and the page options name the
// page's own paper only while the printer is set to it. A paper the printer refuses leaves the
// page as it is.
void SelectPaperOf(const TvlPage &page);

// The column count after the up and down buttons: one more, or one less but not below 0. A
// text that is no whole number counts as 0.
std::string StepColumnCount(const std::string &text, int step);

}  // namespace vl
