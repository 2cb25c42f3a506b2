#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// The front of the six envelopes the launcher offers, as plain rectangles in millimetres
// measured from the top-left corner of the envelope lying with its long side across. The
// template writer (envelope_template.h) turns them into report objects; keeping the geometry
// apart lets the rules of the mail-writing standard be checked without the engine.
namespace vl_envelopes {

struct EnvelopeSize {
    int Number;  // the launcher's button and the file N.vlf
    const char *Code;
    const char *CommonName;  // UTF-8
    int LongSide_mm;
    int ShortSide_mm;
    bool Domestic;  // international envelopes carry the postcode inside the address
};

// GB/T 1416-2003.
inline constexpr std::array<EnvelopeSize, 6> kEnvelopeSizes = {{
    {1, "B6", "3号", 176, 125, true},
    {2, "DL", "5号", 220, 110, true},
    {3, "ZL", "6号", 230, 120, true},
    {4, "C5", "7号", 229, 162, true},
    {5, "C4", "9号", 324, 229, true},
    {6, "C6", "国际", 162, 114, false},
}};
static_assert(kEnvelopeSizes[0].Number == 1 && kEnvelopeSizes[5].Number == 6,
              "numbers follow the table order");

// Reserved areas of the front.
// Top left: the addressee's postcode boxes and nothing else.
inline constexpr double kPostcodeZoneWidth_mm = 90;
inline constexpr double kPostcodeZoneHeight_mm = 26;
// Along the bottom edge, from 55 mm to 160 mm from the right edge: the postal barcode.
inline constexpr double kBarcodeStripHeight_mm = 15;
inline constexpr double kBarcodeStripNearRight_mm = 55;
inline constexpr double kBarcodeStripFarRight_mm = 160;

enum class ItemKind { Text, Box, Line };

// Colours as report objects store them ($00BBGGRR).
inline constexpr int kInkBlack = 0x000000;
inline constexpr int kInkRed = 0x0000FF;
inline constexpr int kInkGray = 0x808080;

enum class TextAlign { Left, Center, Right };

struct EnvelopeItem {
    ItemKind Kind;
    std::string Name;
    double Left_mm;
    double Top_mm;
    double Width_mm;
    double Height_mm;  // 0 for a horizontal line
    std::string Text;  // UTF-8; the sample a user overwrites
    int FontSize_pt = 10;
    TextAlign Align = TextAlign::Left;
    int Ink = kInkBlack;  // text colour, and the frame colour of a box
};

inline bool Overlaps(const EnvelopeItem &item, double left_mm, double top_mm, double right_mm,
                     double bottom_mm) {
    const double itemRight = item.Left_mm + item.Width_mm;
    const double itemBottom = item.Top_mm + item.Height_mm;
    return item.Left_mm < right_mm && itemRight > left_mm && item.Top_mm < bottom_mm && itemBottom > top_mm;
}

namespace detail {

// Six postcode boxes in a row, one sample digit in each.
inline void AddPostcodeBoxes(std::vector<EnvelopeItem> &items, const std::string &stem, double left_mm,
                             double top_mm, double boxWidth_mm, double boxHeight_mm, double gap_mm,
                             const std::string &digits, int fontSize_pt) {
    for (int i = 0; i < 6; ++i) {
        items.push_back({ItemKind::Box, stem + std::to_string(i + 1), left_mm + i * (boxWidth_mm + gap_mm),
                         top_mm, boxWidth_mm, boxHeight_mm, digits.substr(static_cast<std::size_t>(i), 1),
                         fontSize_pt, TextAlign::Center, kInkRed});
    }
}

}  // namespace detail

// The items of one envelope, in drawing order.
inline std::vector<EnvelopeItem> EnvelopeLayout(const EnvelopeSize &size) {
    const double width = size.LongSide_mm;
    const double height = size.ShortSide_mm;
    std::vector<EnvelopeItem> items;

    // Addressee postcode: boxes of 8 x 10 mm, 20 mm in and 10 mm down, well inside the zone.
    if (size.Domestic) detail::AddPostcodeBoxes(items, "AddresseePostcode", 20, 10, 8, 10, 2, "100000", 16);

    const double stampBottom = 10 + 26;
    items.push_back({ItemKind::Box, "Stamp", width - 10 - 22, 10, 22, stampBottom - 10, "贴邮票处", 9,
                     TextAlign::Center, kInkRed});

    // The addressee block runs below the postcode zone and the stamp, lower on taller envelopes.
    const double addressTop = std::max(stampBottom + 2, height * 0.3);
    const std::string address =
        size.Domestic ? "××省××市××区××路××号" : "No. ××, ×× Street, ×× City\r\n×× Postcode, ×× COUNTRY";
    const std::string name = size.Domestic ? "××× 先生（收）" : "Mr./Ms. ×××";
    items.push_back({ItemKind::Text, "AddresseeAddress", 20, addressTop, width - 40, 12, address, 12});
    items.push_back(
        {ItemKind::Text, "AddresseeName", 20, addressTop + 14, width - 40, 12, name, 20, TextAlign::Center});
    items.push_back({ItemKind::Line, "AddresseeLine", 20, addressTop + 27, width - 40, 0, "", 10,
                     TextAlign::Left, kInkGray});

    // The sender, lower right, above the barcode strip.
    const double stripTop = height - kBarcodeStripHeight_mm;
    items.push_back({ItemKind::Text, "SenderAddress", width / 2, stripTop - 15, width / 2 - 10, 7,
                     "××省××市××区××路××号", 10, TextAlign::Right});
    items.push_back({ItemKind::Text, "SenderName", width / 2, stripTop - 8, width / 2 - 10, 7, "寄件人：×××",
                     10, TextAlign::Right});

    // The sender's postcode fits into the corner right of the barcode strip: small boxes of
    // 4.5 x 6 mm end 6 mm from the right edge, the caption stands before them.
    const double boxesLeft = width - 6 - (6 * 4.5 + 5 * 1);
    const double rowTop = height - 6 - 6;
    items.push_back({ItemKind::Text, "SenderPostcodeLabel", width - kBarcodeStripNearRight_mm + 1, rowTop,
                     boxesLeft - (width - kBarcodeStripNearRight_mm + 1) - 0.5, 6, "邮政编码", 8,
                     TextAlign::Right});
    detail::AddPostcodeBoxes(items, "SenderPostcode", boxesLeft, rowTop, 4.5, 6, 1, "200000", 10);
    return items;
}

}  // namespace vl_envelopes
