/*
 * Checks the binary record a page saves and loads. A fully set dialog page is written against a
 * fixed byte list and read back to the same bytes, and columns at the reader's cap survive
 * unchanged. Records of older format versions are built field by field with RecordBytes and read
 * with defaults for what they lack. Read sets the global StreamFormatVersion before loading and
 * checks that the stream is used up exactly. Old border and position codes are mapped, and a
 * record cut short raises EReadError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/page/page_columns.h"
#include "engine/printer/geometry_limits.h"
#include "platform/exceptions.h"
#include "platform/stream.h"
#include "tests/engine/page/page_test_support.h"

namespace {

// Little-endian record bytes, field by field.
class RecordBytes {
public:
    // Writes the low byte first; going through uint32_t keeps the shifts well defined for negative
    // values.
    RecordBytes &Int(int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
        return *this;
    }
    RecordBytes &Word(uint16_t value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
        return *this;
    }
    RecordBytes &Byte(uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    RecordBytes &Raw(std::initializer_list<uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }

    std::vector<uint8_t> bytes;
};

class PageRecord : public ::testing::Test, protected vl_test::VirtualPrinterFixture {
protected:
    // Saves into a memory stream and returns everything that was written.
    static std::vector<uint8_t> Written(const vl::TvlPage &page) {
        rtl::TMemoryStream stream;
        page.SaveToStream(stream);
        return stream.Bytes();
    }

    // Reads the bytes with that format version; the stream must be used up exactly.
    std::unique_ptr<vl::TvlPage> Read(const std::vector<uint8_t> &bytes, int version) {
        // This must be set before LoadFromStream, which reads only the fields that version holds.
        vl::StreamFormatVersion = static_cast<uint8_t>(version);
        auto page = vl_test::NewA4Page();
        rtl::TMemoryStream stream(bytes);
        page->LoadFromStream(stream);
        // Catches a reader that stops short of the record's end.
        EXPECT_EQ(stream.Position(), stream.Size()) << "version " << version;
        return page;
    }
};

TEST_F(PageRecord, WritesEveryFieldAndReadsItBackToTheSameBytes) {
    vl::TvlPage page(9, 0, 0, vl::kDefaultBin, vl::kLandscape);
    page.LeftMargin_units = 10;
    page.TopMargin_units = 20;
    page.RightMargin_units = 30;
    page.BottomMargin_units = 40;
    page.PrintToPrevPage = true;
    page.UseMargins = false;
    page.ColumnCount = 2;
    page.ColumnGap_units = 5;
    page.PageType = vl::ptDialog;
    page.Name = "Page7";
    page.BorderStyle = vl::bsSizeable;
    page.Caption = "Ask";
    page.Color = 0x00FF00;
    page.FormLeft_px = 1;
    page.FormTop_px = 2;
    page.FormWidth_px = 3;
    page.FormHeight_px = 4;
    page.Position = vl::poScreenCenter;
    page.Script.SetText("a\r\nbc");

    // These are the bytes the page must write; reading them back and saving again must give them
    // unchanged.
    const std::vector<uint8_t> golden = {
        0xFF, 0xFF, 0xFF, 0xFF,                                          // marker
        0x09, 0x00, 0x00, 0x00,                                          // A4
        0x9A, 0x0B, 0x00, 0x00, 0x34, 0x08, 0x00, 0x00,                  // 2970 x 2100: landscape as fed
        0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00,                  // margins
        0x1E, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,                  //
        0x01,                                                            // landscape
        0xFF, 0xFF, 0x00, 0x00,                                          // the default bin
        0xFF, 0xFF, 0x00, 0x00,                                          // PrintToPrevPage on, margins off
        0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,                  // columns, gap
        0x01,                                                            // dialog page
        0x05, 0x00, 'P',  'a',  'g',  'e',  '7',  0x00,                  // Name
        0x02,                                                            // sizeable
        0x03, 0x00, 'A',  's',  'k',  0x00,                              // Caption
        0x00, 0xFF, 0x00, 0x00,                                          // Color
        0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,                  // form bounds
        0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,                  //
        0x04,                                                            // centred on the screen
        0x02, 0x00, 0x01, 0x00, 'a',  0x0D, 0x02, 0x00, 'b', 'c', 0x00,  // Script
    };
    ASSERT_EQ(Written(page), golden);

    // kDefaultBin is written as the stored default and comes back as kStoredDefaultBin; the
    // cleared margins switch reads back as false.
    auto read = Read(golden, vl::kCurrentStreamVersion);
    EXPECT_EQ(read->PaperWidth_mm10, 2970);
    EXPECT_EQ(read->Orientation, vl::kLandscape);
    EXPECT_EQ(read->PaperBin, vl::kStoredDefaultBin);
    EXPECT_FALSE(read->UseMargins);
    EXPECT_EQ(read->BorderStyle, vl::bsSizeable);
    EXPECT_EQ(read->Position, vl::poScreenCenter);
    // The script's two lines come back as two lines.
    EXPECT_EQ(read->Script.Count(), 2);
    EXPECT_EQ(Written(*read), golden);
}

// Columns as many and as far apart as the reader keeps are stored as they were read, so the
// template saves byte for byte; only what is formed and drawn is bounded to the page.
TEST_F(PageRecord, ColumnsAtTheReadersCapAreKeptAsRead) {
    vl::TvlPage page(9, 0, 0, vl::kDefaultBin, vl::kPortrait);
    // These values are far beyond what fits on A4, yet they are written and read unchanged; only
    // ColumnsThatFit bounds them, here to 1.
    page.ColumnCount = vl::kMaxGeometry_units;
    page.ColumnGap_units = vl::kMaxGeometry_units;
    const std::vector<uint8_t> bytes = Written(page);
    auto read = Read(bytes, vl::kCurrentStreamVersion);
    EXPECT_EQ(read->ColumnCount, vl::kMaxGeometry_units);
    EXPECT_EQ(read->ColumnGap_units, vl::kMaxGeometry_units);
    EXPECT_EQ(Written(*read), bytes);
    EXPECT_EQ(vl::ColumnsThatFit(*read), 1);
}

// The fields every version holds, after the paper size.
RecordBytes &CommonFields(RecordBytes &r, int version) {
    // Writes paper width and height, four margins and an orientation byte. Versions before 23
    // carry six more bytes and versions from 24 a bin. Then come two switches and the column count
    // and gap, which read back as 3 and 6.
    r.Int(2100).Int(2970).Int(11).Int(12).Int(13).Int(14).Byte(0);
    if (version < 23) r.Raw({0, 0, 0, 0, 0, 0});
    if (version >= 24) r.Int(4);  // bin
    return r.Word(0xFFFF).Word(1).Int(3).Int(6);
}

TEST_F(PageRecord, OlderVersionsHoldNoBinNameOrDialogForm) {
    // Page1 and Page2 are in use, so a record without a name gets Page3.
    vl_test::UsePageNames({"Page1", "Page2"});
    for (int version : {21, 22, 23}) {
        RecordBytes r;
        r.Int(9);  // no marker: the paper size comes first
        auto page = Read(CommonFields(r, version).bytes, version);
        EXPECT_EQ(page->Name, "Page3") << version;
        EXPECT_EQ(page->PaperSize, 9);
        // With no bin field the page falls back to the stored default bin.
        EXPECT_EQ(page->PaperBin, vl::kStoredDefaultBin);
        EXPECT_EQ(page->BottomMargin_units, 14);
        EXPECT_TRUE(page->PrintToPrevPage);
        EXPECT_TRUE(page->UseMargins);  // any non-zero switch is true
        EXPECT_EQ(page->ColumnCount, 3);
        EXPECT_EQ(page->ColumnGap_units, 6);
        // Without dialog fields the page is a report page, and the form keeps its defaults:
        // bsDialog, caption Form, width 380, centred on the screen.
        EXPECT_EQ(page->PageType, vl::ptReport);
        EXPECT_EQ(page->BorderStyle, vl::bsDialog);
        EXPECT_EQ(page->Caption, "Form");
        EXPECT_EQ(page->FormWidth_px, 380);
        EXPECT_EQ(page->Position, vl::poScreenCenter);
    }
}

TEST_F(PageRecord, OldBorderStylesAndPositionsAreMappedAndOnlyMarkedRecordsHoldAScript) {
    struct Case {
        uint8_t storedBorder;
        uint8_t border;
        uint8_t storedPosition;
        uint8_t position;
    };
    // Stored border codes 0 and 3 become bsDialog, and 1 and 2 become bsSizeable. Position 0
    // becomes poDesigned, and 1, 4 and 7 become poScreenCenter.
    for (Case c :
         {Case{0, vl::bsDialog, 0, vl::poDesigned}, Case{1, vl::bsSizeable, 4, vl::poScreenCenter},
          Case{3, vl::bsDialog, 1, vl::poScreenCenter}, Case{2, vl::bsSizeable, 7, vl::poScreenCenter}}) {
        RecordBytes r;
        r.Int(9);  // unmarked, so no script follows the position
        // After the common fields come the page type, a one-letter name, the border code and an
        // empty caption. Colour, form bounds and position follow.
        CommonFields(r, 24).Byte(vl::ptDialog).Raw({1, 0, 'D', 0}).Byte(c.storedBorder).Raw({0, 0, 0});
        r.Int(7).Int(1).Int(2).Int(3).Int(4).Byte(c.storedPosition);
        auto page = Read(r.bytes, 24);
        EXPECT_EQ(page->Name, "D");
        EXPECT_EQ(page->Caption, "");
        EXPECT_EQ(page->PaperBin, 4);  // the virtual printer keeps any bin
        EXPECT_EQ(page->BorderStyle, c.border) << int(c.storedBorder);
        EXPECT_EQ(page->Position, c.position) << int(c.storedPosition);
        // Without the marker no script is read, even on a dialog page.
        EXPECT_EQ(page->Script.Count(), 0);
    }
}

TEST_F(PageRecord, AShortRecordRaisesAReadError) {
    auto page = vl_test::NewA4Page();
    std::vector<uint8_t> bytes = Written(*page);
    // Dropping the last three bytes leaves the record incomplete, and loading raises EReadError
    // rather than stopping early.
    bytes.resize(bytes.size() - 3);
    rtl::TMemoryStream stream(bytes);
    vl::StreamFormatVersion = vl::kCurrentStreamVersion;
    EXPECT_THROW(page->LoadFromStream(stream), rtl::EReadError);
}

}  // namespace
