/*
 * Translates between Qt page size ids and Windows paper codes, and between IPP media-source
 * keywords and Windows bin codes with a display name. Both tables are searched front to back. A
 * failed look-up falls back: a page size gets kCustomPaperCode, a code gets no value, and a
 * keyword gets bin 0 or its own text as name. A compile-time check keeps the paper table
 * one-to-one in both directions.
 */
#include "platform/printing/paper_codes.h"

#include <array>
#include <utility>

#include "platform/printing/printer_types.h"

namespace rtl {
namespace {

struct PaperCodeRow {
    QPageSize::PageSizeId id;
    int16_t code;
};

// The one table between the two numberings. Where Qt has two ids for one Windows paper (ISO B5
// and envelope B5 are both 176 x 250 mm) only the id Windows means is listed, so every code
// maps back to a single page size.
constexpr std::array kPaperCodes{
    PaperCodeRow{QPageSize::Letter, 1},
    PaperCodeRow{QPageSize::LetterSmall, 2},
    PaperCodeRow{QPageSize::Tabloid, 3},
    PaperCodeRow{QPageSize::Ledger, 4},
    PaperCodeRow{QPageSize::Legal, 5},
    PaperCodeRow{QPageSize::Statement, 6},
    PaperCodeRow{QPageSize::ExecutiveStandard, 7},
    PaperCodeRow{QPageSize::A3, 8},
    PaperCodeRow{QPageSize::A4, 9},
    PaperCodeRow{QPageSize::A4Small, 10},
    PaperCodeRow{QPageSize::A5, 11},
    PaperCodeRow{QPageSize::JisB4, 12},
    PaperCodeRow{QPageSize::JisB5, 13},
    PaperCodeRow{QPageSize::Folio, 14},
    PaperCodeRow{QPageSize::Quarto, 15},
    PaperCodeRow{QPageSize::Imperial10x14, 16},
    PaperCodeRow{QPageSize::Note, 18},
    PaperCodeRow{QPageSize::Envelope9, 19},
    PaperCodeRow{QPageSize::Envelope10, 20},
    PaperCodeRow{QPageSize::Envelope11, 21},
    PaperCodeRow{QPageSize::Envelope12, 22},
    PaperCodeRow{QPageSize::Envelope14, 23},
    PaperCodeRow{QPageSize::AnsiC, 24},
    PaperCodeRow{QPageSize::AnsiD, 25},
    PaperCodeRow{QPageSize::AnsiE, 26},
    PaperCodeRow{QPageSize::EnvelopeDL, 27},
    PaperCodeRow{QPageSize::EnvelopeC5, 28},
    PaperCodeRow{QPageSize::EnvelopeC3, 29},
    PaperCodeRow{QPageSize::EnvelopeC4, 30},
    PaperCodeRow{QPageSize::EnvelopeC6, 31},
    PaperCodeRow{QPageSize::EnvelopeC65, 32},
    PaperCodeRow{QPageSize::EnvelopeB4, 33},
    PaperCodeRow{QPageSize::EnvelopeB5, 34},
    PaperCodeRow{QPageSize::EnvelopeB6, 35},
    PaperCodeRow{QPageSize::EnvelopeItalian, 36},
    PaperCodeRow{QPageSize::EnvelopeMonarch, 37},
    PaperCodeRow{QPageSize::EnvelopePersonal, 38},
    PaperCodeRow{QPageSize::FanFoldUS, 39},
    PaperCodeRow{QPageSize::FanFoldGerman, 40},
    PaperCodeRow{QPageSize::FanFoldGermanLegal, 41},
    PaperCodeRow{QPageSize::B4, 42},
    PaperCodeRow{QPageSize::Postcard, 43},
    PaperCodeRow{QPageSize::Imperial9x11, 44},
    PaperCodeRow{QPageSize::Imperial10x11, 45},
    PaperCodeRow{QPageSize::Imperial15x11, 46},
    PaperCodeRow{QPageSize::EnvelopeInvite, 47},
    PaperCodeRow{QPageSize::LetterExtra, 50},
    PaperCodeRow{QPageSize::LegalExtra, 51},
    PaperCodeRow{QPageSize::TabloidExtra, 52},
    PaperCodeRow{QPageSize::A4Extra, 53},
    PaperCodeRow{QPageSize::SuperA, 57},
    PaperCodeRow{QPageSize::SuperB, 58},
    PaperCodeRow{QPageSize::LetterPlus, 59},
    PaperCodeRow{QPageSize::A4Plus, 60},
    PaperCodeRow{QPageSize::A3Extra, 63},
    PaperCodeRow{QPageSize::A5Extra, 64},
    PaperCodeRow{QPageSize::B5Extra, 65},
    PaperCodeRow{QPageSize::A2, 66},
    PaperCodeRow{QPageSize::DoublePostcard, 69},
    PaperCodeRow{QPageSize::A6, 70},
    PaperCodeRow{QPageSize::EnvelopeKaku2, 71},
    PaperCodeRow{QPageSize::EnvelopeKaku3, 72},
    PaperCodeRow{QPageSize::EnvelopeChou3, 73},
    PaperCodeRow{QPageSize::EnvelopeChou4, 74},
    PaperCodeRow{QPageSize::JisB6, 88},
    PaperCodeRow{QPageSize::Imperial12x11, 90},
    PaperCodeRow{QPageSize::EnvelopeYou4, 91},
    PaperCodeRow{QPageSize::Prc16K, 93},
    PaperCodeRow{QPageSize::Prc32K, 94},
    PaperCodeRow{QPageSize::Prc32KBig, 95},
    PaperCodeRow{QPageSize::EnvelopePrc1, 96},
    PaperCodeRow{QPageSize::EnvelopePrc2, 97},
    PaperCodeRow{QPageSize::EnvelopePrc3, 98},
    PaperCodeRow{QPageSize::EnvelopePrc4, 99},
    PaperCodeRow{QPageSize::EnvelopePrc5, 100},
    PaperCodeRow{QPageSize::EnvelopePrc6, 101},
    PaperCodeRow{QPageSize::EnvelopePrc7, 102},
    PaperCodeRow{QPageSize::EnvelopePrc8, 103},
    PaperCodeRow{QPageSize::EnvelopePrc9, 104},
    PaperCodeRow{QPageSize::EnvelopePrc10, 105},
};

// Compares each pair of rows once. Because the function is constexpr it runs inside the
// static_assert, so a row added with a code or an id already listed stops the build.
constexpr bool CodesAreUnique() {
    for (std::size_t i = 0; i < kPaperCodes.size(); ++i)
        for (std::size_t j = i + 1; j < kPaperCodes.size(); ++j)
            if (kPaperCodes[i].code == kPaperCodes[j].code || kPaperCodes[i].id == kPaperCodes[j].id)
                return false;
    return true;
}
static_assert(CodesAreUnique(), "every paper code and page size appears once");

// IPP media-source keywords with a Windows bin of their own, and the name a tray list shows
// when the print server has no text of the driver's for the keyword; the rest are driver bins.
struct MediaSourceRow {
    const char *keyword;
    int16_t code;
    const char *name;
};
// Several keywords share a code: "main", "top" and "tray-1" are all bin 1, and "by-pass-tray" is
// bin 4 like "manual". The table therefore maps keywords to codes many-to-one, and nothing here
// maps a code back to a keyword.
constexpr std::array kBinCodes{
    MediaSourceRow{"main", 1, "Main tray"},
    MediaSourceRow{"top", 1, "Upper tray"},
    MediaSourceRow{"tray-1", 1, "Tray 1"},
    MediaSourceRow{"bottom", 2, "Lower tray"},
    MediaSourceRow{"tray-2", 2, "Tray 2"},
    MediaSourceRow{"middle", 3, "Middle tray"},
    MediaSourceRow{"tray-3", 3, "Tray 3"},
    MediaSourceRow{"manual", 4, "Manual feed"},
    MediaSourceRow{"envelope", 5, "Envelope feeder"},
    MediaSourceRow{"auto", kAutoBinCode, "Automatic"},
    MediaSourceRow{"tractor", 8, "Tractor feed"},
    MediaSourceRow{"large-capacity", 11, "Large capacity tray"},
    MediaSourceRow{"by-pass-tray", 4, "Bypass tray"},
};

}  // namespace

// This is a linear scan. An id absent from the table gives kCustomPaperCode, the code under which
// a device mode carries its own lengths.
int16_t PaperCodeForPageSize(QPageSize::PageSizeId id) {
    for (const PaperCodeRow &row : kPaperCodes)
        if (row.id == id) return row.code;
    return kCustomPaperCode;
}

// An invalid size has no id to look up, so it counts as custom. A valid size whose id is not
// listed, such as QPageSize::Custom, ends the same way through the scan.
int16_t PaperCodeForPageSize(const QPageSize &size) {
    if (!size.isValid()) return kCustomPaperCode;
    return PaperCodeForPageSize(size.id());
}

// The reverse of the first table. A code that is not listed, such as 17, has no page size, and the
// caller must handle the empty result.
std::optional<QPageSize::PageSizeId> PageSizeForPaperCode(int code) {
    for (const PaperCodeRow &row : kPaperCodes)
        if (row.code == code) return row.id;
    return std::nullopt;
}

// The first row with the keyword wins. A result of 0 marks a keyword with no bin of its own, which
// the table's comment calls a driver bin.
int16_t BinCodeForMediaSource(const std::string &keyword) {
    for (const MediaSourceRow &row : kBinCodes)
        if (keyword == row.keyword) return row.code;
    return 0;
}

// An unknown keyword is its own name, so "tray-7" is shown as "tray-7".
std::string BinNameForMediaSource(const std::string &keyword) {
    for (const MediaSourceRow &row : kBinCodes)
        if (keyword == row.keyword) return row.name;
    return keyword;
}

}  // namespace rtl
