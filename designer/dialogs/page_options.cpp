/*
 * Converts page options between a page, the dialog's typed texts and a checked TvlPageOptions.
 * ReadPageOptions parses the fields in a fixed order: custom sides, margins, column gap and column
 * count. It stops at the first bad field with a message that starts with that field's label. Paper
 * sides are kept in tenths of a millimetre and judged by RefusedPaperSide against
 * LongestPaperSide_mm10; margins and the gap are scaled into layout units. ApplyPageOptions then
 * writes a checked set into the page, and SelectPaperOf points the global printer at the page's
 * paper.
 */
#include "designer/dialogs/page_options.h"

#include <cmath>
#include <limits>

#include "designer/settings/designer_prefs.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/printer/geometry_limits.h"
#include "engine/printer/global_printer.h"
#include "engine/printer/printer.h"
#include "engine/utils.h"
#include "platform/exceptions.h"
#include "platform/rtl_number.h"

namespace vl {

namespace {

// 18 layout units to 5 mm, i.e. 3.6 per millimetre: 10 mm becomes 36 units.
constexpr double kUnitsPerMillimetre = 18.0 / 5.0;
constexpr int kDisplayPrecision = 4;
constexpr int kDisplayDigits = 2;

constexpr int kWidthTextId = 53396;
constexpr int kHeightTextId = 53397;
constexpr int kMarginTextIds[4] = {53400, 53401, 53402, 53403};
constexpr int kColumnsTextId = 53408;
constexpr int kColumnGapTextId = 53410;

// A label's caption without its accelerator mark: "&Left, mm" names the field "Left, mm".
std::string FieldName(int textId) {
    // Every '&' is removed, so a doubled "&&" loses both characters.
    std::string name = LoadResourceText(textId);
    std::string plain;
    for (char c : name)
        if (c != '&') plain += c;
    return plain;
}

std::string Complaint(int textId, const std::string &text, const std::string &what) {
    // The message reads as the field's name, the typed text in quotes, then the complaint.
    return FieldName(textId) + ": \"" + text + "\" " + what;
}

bool ReadNumber(const std::string &text, int textId, double &millimetres, std::string &error) {
    // TextToFloat reports bad text by throwing rtl::Exception; only that exception is turned into
    // a message, and any other passes on to the caller.
    try {
        millimetres = TextToFloat(text);
        return true;
    } catch (const rtl::Exception &) {
        error = Complaint(textId, text, "is not a number");
        return false;
    }
}

// Reads a millimetre text into a whole number of `factor` parts; false with the error set.
bool ReadMillimetres(const std::string &text, double factor, int textId, int32_t &value, std::string &error) {
    double millimetres = 0;
    if (!ReadNumber(text, textId, millimetres, error)) return false;
    // The range check comes before the rounding, so the cast to int32_t cannot overflow; NaN and
    // infinity are refused here too.
    const double scaled = millimetres * factor;
    if (!std::isfinite(scaled) || std::fabs(scaled) > std::numeric_limits<int32_t>::max()) {
        error = Complaint(textId, text, "is too large");
        return false;
    }
    value = static_cast<int32_t>(rtl::Round(scaled));
    // millimetres is tested as well as the rounded value: "-0.1" scales to -0.36, rounds to 0, and
    // is still refused.
    if (value < 0 || millimetres < 0) {
        error = Complaint(textId, text, "must not be negative");
        return false;
    }
    return true;
}

// Reads the width or height of a custom paper in tenths of a millimetre; false with the error set.
bool ReadPaperSide(const std::string &text, int textId, int32_t &value_mm10, std::string &error) {
    double millimetres = 0;
    if (!ReadNumber(text, textId, millimetres, error)) return false;
    // The check works in tenths, so "210" is judged as 2100; the rounded value is stored only
    // after it passes.
    if (std::optional<std::string> refused =
            RefusedPaperSide(FieldName(textId), text, millimetres * 10.0, duMillimetres)) {
        error = std::move(*refused);
        return false;
    }
    value_mm10 = static_cast<int32_t>(rtl::Round(millimetres * 10.0));
    return true;
}

// The longest paper side in the display units, as the inspector and the dialog take a side: whole
// pixels (each pixel below it is taken), millimetres and inches as they are.
std::string LongestSideIn(int units) {
    // The limit is converted to layout units (3.6 per millimetre) and named here as pixels; floor
    // keeps the named count within the limit, so a 10000-tenth side names 3600.
    const double longest_px = LongestPaperSide_mm10() * kUnitsPerMillimetre / 10.0;
    if (units == duMillimetres)
        return rtl::FloatToStrF(LongestPaperSide_mm10() / 10.0, rtl::FloatFormat::General, 6, 0) + " mm";
    if (units == duInches)
        return rtl::FloatToStrF(PixelsToUnits(longest_px, duInches), rtl::FloatFormat::General, 6, 0) +
               " inches";
    // Any units other than millimetres and inches fall through to pixels.
    return rtl::IntToStr(static_cast<int64_t>(std::floor(longest_px))) + " pixels";
}

}  // namespace

std::optional<std::string> RefusedPaperSide(const std::string &field, const std::string &text,
                                            double length_mm10, int units) {
    const auto complaint = [&](const std::string &what) { return field + ": \"" + text + "\" " + what; };
    // Checked in this order: finite and within int32_t, not negative, not zero once rounded, then
    // not above the longest side.
    if (!std::isfinite(length_mm10) || std::fabs(length_mm10) > std::numeric_limits<int32_t>::max())
        return complaint("is too large");
    if (length_mm10 < 0) return complaint("must not be negative");
    const int64_t rounded_mm10 = rtl::Round(length_mm10);
    // The test is on the rounded value, the value ReadPaperSide stores: 0.4 tenths rounds to 0 and
    // is refused.
    if (rounded_mm10 == 0) return complaint("must be greater than 0");
    const int32_t longest_mm10 = LongestPaperSide_mm10();
    if (rounded_mm10 > longest_mm10) return complaint("must not be more than " + LongestSideIn(units));
    return std::nullopt;
}

void LaySheet(int32_t orientation, int32_t &width_mm10, int32_t &height_mm10) {
    // E.g. landscape with 2100 by 2970: the sheet lies portrait, so the sides become 2970 by 2100;
    // a square sheet is never swapped.
    if (OrientationOfSheet(width_mm10, height_mm10, orientation) != orientation)
        std::swap(width_mm10, height_mm10);
}

int32_t OrientationOfSheet(int32_t width_mm10, int32_t height_mm10, int32_t orientation) {
    // A square sheet has no orientation of its own, so the one passed in stands.
    if (width_mm10 == height_mm10) return orientation;
    return width_mm10 > height_mm10 ? kLandscape : kPortrait;
}

std::string TenthsAsMillimetres(int32_t size_mm10) {
    // E.g. 2100 shows as "210".
    return rtl::FloatToStrF(size_mm10 / 10.0, rtl::FloatFormat::General, kDisplayPrecision, kDisplayDigits);
}

std::string UnitsAsMillimetres(int32_t size_units) {
    // E.g. 36 units show as "10".
    return rtl::FloatToStrF(size_units * 5.0 / 18.0, rtl::FloatFormat::General, kDisplayPrecision,
                            kDisplayDigits);
}

TvlPageOptions PageOptionsOf(const TvlPage &page) {
    TvlPageOptions options;
    options.PrintToPrevPage = page.PrintToPrevPage;
    options.UseMargins = page.UseMargins;
    options.Orientation = page.Orientation;
    options.PaperSize = page.PaperSize;
    // The sides are copied only for a custom paper; otherwise they stay 0, so options read back
    // for a listed paper compare equal whatever sides the page stores.
    if (page.PaperSize == kCustomPaperSize) {
        options.PaperWidth_mm10 = page.PaperWidth_mm10;
        options.PaperHeight_mm10 = page.PaperHeight_mm10;
    }
    options.Margins_units[0] = page.LeftMargin_units;
    options.Margins_units[1] = page.TopMargin_units;
    options.Margins_units[2] = page.RightMargin_units;
    options.Margins_units[3] = page.BottomMargin_units;
    options.ColumnGap_units = page.ColumnGap_units;
    options.ColumnCount = page.ColumnCount;
    options.PaperBin = page.PaperBin;
    return options;
}

TvlPageOptionsRead ReadPageOptions(const TvlPageOptionsEntry &entry) {
    TvlPageOptionsRead read;
    // The fields are read in this order, and an early return leaves Options only partly filled, so
    // a caller must check Ok before using them.
    TvlPageOptions &options = read.Options;
    options.PrintToPrevPage = entry.PrintToPrevPage;
    options.UseMargins = !entry.StretchToPrintArea;
    options.Orientation = entry.Landscape ? 1 : 0;
    options.PaperSize = entry.PaperSize;
    options.PaperBin = entry.PaperBin;
    // Width and height texts are ignored for any listed paper.
    if (entry.PaperSize == kCustomPaperSize) {
        if (!ReadPaperSide(entry.Width, kWidthTextId, options.PaperWidth_mm10, read.Error) ||
            !ReadPaperSide(entry.Height, kHeightTextId, options.PaperHeight_mm10, read.Error))
            return read;
        // Laid only after both sides have passed, so an error never leaves them swapped.
        LaySheet(options.Orientation, options.PaperWidth_mm10, options.PaperHeight_mm10);
    }
    // Margins go left, top, right, bottom, matching kMarginTextIds.
    for (int i = 0; i < 4; ++i) {
        if (!ReadMillimetres(entry.Margins[i], kUnitsPerMillimetre, kMarginTextIds[i],
                             options.Margins_units[i], read.Error))
            return read;
    }
    if (!ReadMillimetres(entry.ColumnGap, kUnitsPerMillimetre, kColumnGapTextId, options.ColumnGap_units,
                         read.Error))
        return read;
    int32_t count = 0;
    if (!rtl::TryStrToInt(entry.ColumnCount, count) ||
        entry.ColumnCount.find_first_of("$xX") != std::string::npos) {
        read.Error = Complaint(kColumnsTextId, entry.ColumnCount, "is not a whole number");
        return read;
    }
    if (count < 0) {
        read.Error = Complaint(kColumnsTextId, entry.ColumnCount, "must not be negative");
        return read;
    }
    options.ColumnCount = count;
    return read;
}

void ApplyPageOptions(TvlPage &page, const TvlPageOptions &options) {
    page.PrintToPrevPage = options.PrintToPrevPage;
    page.UseMargins = options.UseMargins;
    page.LeftMargin_units = options.Margins_units[0];
    page.TopMargin_units = options.Margins_units[1];
    page.RightMargin_units = options.Margins_units[2];
    page.BottomMargin_units = options.Margins_units[3];
    page.ColumnGap_units = options.ColumnGap_units;
    page.ColumnCount = options.ColumnCount;
    // Margins and columns are written first and the paper last; a listed paper passes sides of 0.
    const bool custom = options.PaperSize == kCustomPaperSize;
    page.SetPaper(options.PaperSize, custom ? options.PaperWidth_mm10 : 0,
                  custom ? options.PaperHeight_mm10 : 0, options.PaperBin, options.Orientation);
}

void SelectPaperOf(const TvlPage &page) {
    // Without a global printer nothing is done.
    if (GlobalPrinter == nullptr) return;
    try {
        GlobalPrinter->SetPaper(page.PaperSize, page.PaperWidth_mm10, page.PaperHeight_mm10, page.PaperBin,
                                page.Orientation, false);
    } catch (const rtl::Exception &) {
        // The page prints with the paper it holds; only the names in the lists may differ.
    }
}

std::string StepColumnCount(const std::string &text, int step) {
    int32_t count = 0;
    if (!rtl::TryStrToInt(text, count)) count = 0;
    // Summed in 64 bits so the step cannot overflow: "3" with -1 gives "2", "0" with -1 gives "0",
    // "abc" with +1 gives "1", and the int32_t maximum with +1 stays as it was.
    const int64_t next = static_cast<int64_t>(count) + step;
    if (next < 0) return "0";
    if (next > std::numeric_limits<int32_t>::max()) return rtl::IntToStr(count);
    return rtl::IntToStr(next);
}

}  // namespace vl
