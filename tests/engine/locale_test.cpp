/*
 * Tests the locale's text and bitmap lookup, the engine texts read through it, the color table and
 * the registration tables. A TvlLocale built inside a test is checked on its own.
 * CurrentLocaleTest tests go through the shared current locale instead: they set its OnTextRequest
 * hook, and the fixture frees that locale after each test. LoadEngineTexts fills DefaultCharset,
 * the band names and the format lists through that shared locale, so a hook set before the call
 * changes what those globals receive. The color and registration tests use only constant tables
 * and a local table object.
 */
#include "engine/locale.h"

#include <gtest/gtest.h>

#include "engine/colors.h"
#include "engine/engine_texts.h"
#include "engine/globals.h"
#include "engine/registration.h"
#include "platform/exceptions.h"

namespace {

// Restores the shared locale after a test changed its text event.
class CurrentLocaleTest : public ::testing::Test {
protected:
    // Freeing the shared locale here means a later test never runs a hook whose lambda captured
    // this test's locals by reference.
    void TearDown() override { vl::FreeCurrentLocale(); }
};

// The table function answers every id with `length` copies of 'x'. LoadText keeps at most 1023
// bytes, so 1024 and 5000 both come back as 1023, while 0, 5 and 1023 pass through unchanged.
TEST(Locale, TextsFromTheTableAreCutTo1023Bytes) {
    struct Case {
        std::size_t length;
        std::size_t expected;
    };
    for (const Case &c : {Case{0, 0}, Case{5, 5}, Case{1023, 1023}, Case{1024, 1023}, Case{5000, 1023}}) {
        vl::TvlLocale locale([&](int) { return std::string(c.length, 'x'); }, {});
        EXPECT_EQ(locale.LoadText(42).size(), c.expected) << c.length;
    }
}

// A default-built locale has no text for id 12345 and no bitmap of that name, and both lookups
// return an empty value rather than raising.
TEST(Locale, MissingTextsAndBitmapsAreEmpty) {
    vl::TvlLocale locale;
    EXPECT_EQ(locale.LoadText(12345), "");
    EXPECT_TRUE(locale.LoadBitmapRes("VL_NO_SUCH_BITMAP").isNull());
}

// The hook is asked for every id, including ids the table answers, and is always handed an empty
// text. Only the text it fills in replaces the table's text, so 55206 and 55000 still come from
// the table while `asked` still reaches 3.
TEST_F(CurrentLocaleTest, TextRequestReplacesOnlyTheTextsItAnswers) {
    int asked = 0;
    vl::CurrentLocale().OnTextRequest = [&](int id, std::string &text) {
        ++asked;
        EXPECT_TRUE(text.empty());
        if (id == 55207) text = "Vorschau";
    };
    EXPECT_EQ(vl::LoadResourceText(55207), "Vorschau");
    EXPECT_EQ(vl::LoadResourceText(55206), "Error");
    EXPECT_EQ(vl::LoadResourceText(55000), "OK");
    EXPECT_EQ(asked, 3);
}

// Table texts are cut to 1023 bytes, but text set by the hook keeps all 2000 bytes.
TEST_F(CurrentLocaleTest, TextRequestAnswerIsNotCut) {
    vl::CurrentLocale().OnTextRequest = [](int, std::string &text) { text.assign(2000, 'y'); };
    EXPECT_EQ(vl::LoadResourceText(55207).size(), 2000u);
}

// DefaultCharset is cleared first, so reading 1 afterwards proves LoadEngineTexts wrote it. Band
// names exist for indexes 0 to 22. Index 23 and -1 give an empty name rather than raising. Each
// format list holds four texts.
TEST_F(CurrentLocaleTest, EngineTextsComeFromTheStringTable) {
    vl::DefaultCharset = 0;
    vl::LoadEngineTexts();
    EXPECT_EQ(vl::DefaultCharset, 1);
    EXPECT_EQ(vl::BandName(0), "Report title");
    EXPECT_EQ(vl::BandName(5), "Master data");
    EXPECT_EQ(vl::BandName(21), "Child");
    EXPECT_EQ(vl::BandName(22), "None");
    EXPECT_EQ(vl::BandName(23), "");
    EXPECT_EQ(vl::BandName(-1), "");
    EXPECT_EQ(vl::BooleanFormats(), (vl::TvlFormatTexts{"0;1", "No;Yes", "_;x", "False;True"}));
    EXPECT_EQ(vl::DateFormats(), (vl::TvlFormatTexts{"mm.dd.yy", "mm.dd.yyyy", "d mmm yyyy", "d mmmm yyyy"}));
    EXPECT_EQ(vl::TimeFormats(), (vl::TvlFormatTexts{"hh:nn:ss", "h:nn:ss", "hh:nn", "h:nn"}));
    for (const std::string &name : vl::BandNames()) EXPECT_FALSE(name.empty());
}

// The charset text counts only when the whole text is a number from 0 to 255. "134" and "0" are
// taken, while letters, 256, a negative value or trailing characters fall back to 1. The hook is
// set anew for each case and answers only kDefaultCharsetTextId, so every other engine text still
// comes from the table.
TEST_F(CurrentLocaleTest, CharsetTextThatIsNoByteFallsBack) {
    struct Case {
        const char *text;
        int expected;
    };
    for (const Case &c :
         {Case{"134", 134}, Case{"0", 0}, Case{"abc", 1}, Case{"256", 1}, Case{"-1", 1}, Case{"12x", 1}}) {
        vl::CurrentLocale().OnTextRequest = [&](int id, std::string &text) {
            if (id == vl::kDefaultCharsetTextId) text = c.text;
        };
        vl::LoadEngineTexts();
        EXPECT_EQ(vl::DefaultCharset, c.expected) << c.text;
    }
}

// Each row is checked both ways: the entry at the index has the expected name and value, and
// looking that value up leads back to the same index.
TEST(Colors, TableHoldsTheWindowsValues) {
    struct Case {
        const char *name;
        uint32_t value;
        int index;
    };
    for (const Case &c :
         {Case{"clWhite", 0x00FFFFFF, 0}, Case{"clMaroon", 0x00000080, 2}, Case{"clNavy", 0x00800000, 5},
          Case{"clRed", 0x000000FF, 10}, Case{"clAqua", 0x00FFFF00, 15},
          Case{"clTransparent", 0x1FFFFFFF, 16}, Case{"clScrollBar", 0xFF000000, 17},
          Case{"clBtnFace", 0xFF00000F, 32}, Case{"clInfoBk", 0xFF000018, 41}}) {
        const vl::TvlColorEntry &entry = vl::kColorTable[static_cast<std::size_t>(c.index)];
        EXPECT_STREQ(entry.Name, c.name);
        EXPECT_EQ(static_cast<uint32_t>(entry.Value), c.value) << c.name;
        EXPECT_EQ(vl::ColorIndexByValue(entry.Value), c.index) << c.name;
    }
}

// Name lookup ignores case but needs the whole name, so a prefix or an extra letter gives -1, as
// does a value that is not in the table. The loop maps every row's name and value back to its own
// index, so no two rows share a name or a value.
TEST(Colors, LookUpByNameWithoutCaseAndByValue) {
    EXPECT_EQ(vl::ColorIndexByName("clred"), 10);
    EXPECT_EQ(vl::ColorIndexByName("CLBTNFACE"), 32);
    EXPECT_EQ(vl::ColorIndexByName("clRe"), -1);
    EXPECT_EQ(vl::ColorIndexByName("clRedd"), -1);
    EXPECT_EQ(vl::ColorIndexByValue(255), 10);
    EXPECT_EQ(vl::ColorIndexByValue(0x123456), -1);
    for (int i = 0; i < vl::kColorCount; ++i) {
        EXPECT_EQ(vl::ColorIndexByName(vl::kColorTable[static_cast<std::size_t>(i)].Name), i);
        EXPECT_EQ(vl::ColorIndexByValue(vl::kColorTable[static_cast<std::size_t>(i)].Value), i);
    }
}

// Add returns the new row's index, and the 64 rows hold 0, 10, ..., 630. The 65th Add raises
// EInvalidOperation with the table's own name in the message, and the count stays at 64.
TEST(Registration, TablesHoldAtMost64Rows) {
    vl::TvlRegistrationTable<int> table("test rows");
    for (int i = 0; i < vl::kMaxRegisteredRows; ++i) EXPECT_EQ(table.Add(i * 10), i);
    EXPECT_EQ(table.Count(), 64);
    try {
        table.Add(640);
        FAIL() << "a 65th row was accepted";
    } catch (const rtl::EInvalidOperation &e) {
        EXPECT_STREQ(e.what(), "Cannot register more than 64 test rows");
    }
    EXPECT_EQ(table.Count(), 64);
    // Deleting row 0 shifts the rest down. Row 0 now holds 10, row 62 holds 630 and the row
    // holding 300 is at index 29. Index 63 raises EListError, and the next Add fills index 63
    // again.
    table.Delete(0);
    EXPECT_EQ(table.Count(), 63);
    EXPECT_EQ(table[0], 10);
    EXPECT_EQ(table[62], 630);
    EXPECT_EQ(table.IndexOf([](int row) { return row == 300; }), 29);
    EXPECT_THROW(table[63], rtl::EListError);
    EXPECT_EQ(table.Add(7), 63);
}

// The program's bitmaps come by their resource names at their sizes, each on the silver its
// lower-left pixel gives as transparent (the picture sign is opaque); other names give none.
TEST(LoadBitmapRes, TheProgramsBitmapsByName) {
    const vl::TvlLocale locale;
    struct Case {
        const char *name;
        QSize size;
        bool silverCorner;
    };
    for (const Case &c : {Case{"VL_EMPTY", {16, 16}, false}, Case{"VL_BOLD", {16, 16}, true},
                          Case{"VL_ITALIC", {16, 16}, true}, Case{"VL_UNDRLINE", {16, 16}, true},
                          Case{"VL_CHECK", {16, 16}, true}, Case{"VL_RADIO", {16, 16}, true},
                          Case{"FTRUETYPE_FNT", {15, 12}, true}}) {
        SCOPED_TRACE(c.name);
        const QImage image = locale.LoadBitmapRes(c.name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.pixel(0, image.height() - 1) == qRgb(192, 192, 192), c.silverCorner);
        // Pixels darker than grey level 100 count as ink, and more than three of them shows the
        // bitmap is not blank.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 100;
        EXPECT_GT(ink, 3) << "the glyph draws something";
    }
    EXPECT_TRUE(locale.LoadBitmapRes("VL_NOSUCH").isNull());
    // Resource names match case-sensitively, so the lowercase spelling of a known name finds
    // nothing.
    EXPECT_TRUE(locale.LoadBitmapRes("vl_empty").isNull());
}

}  // namespace
