/*
 * Checks how a report reads template streams of versions 21 to 25, and what it does with newer,
 * damaged, cut, protected and missing ones. The Template builder writes a stream section by
 * section, so each test can change one byte or field: a header, page records after byte 255,
 * object records with end offsets, a dictionary after 254 and a trailer after 252. The
 * TemplateReading fixture checks the outcome every unsupported stream shares.
 * TemplatePasswordReading writes files to the temp folder and removes them when the test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/dictionary/data_dictionary.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "platform/exceptions.h"
#include "tests/engine/report/report_test_support.h"

namespace {

using vl_test::Bytes;

// The two messages a failing read can show; each failing case expects exactly one box with one of
// them.
const std::string kUnsupported = "Unsupported VLF format";
const std::string kRefused = "The report is protected by a password and was not opened";

// Hand-made template streams, section by section. Records of pages and objects come from
// their own writers (in the current layout, which versions 24 and 25 share).
class Template {
public:
    explicit Template(uint8_t version, const std::string &printer = "Laser") {
        // Header: a version byte, two 16-bit fields left zero, and the printer name. The version
        // 23 test shows the first field read as UseDefaultPrinter, with 0xFFFF giving -1.
        b.u8(version).u16(0).u16(0).str(printer);
    }

    // Pages are A4 portrait and named Page1, Page2, ... in the order of the calls.
    Template &Page() {
        vl::TvlPage page(9, 2100, 2970, vl::kDefaultBin, vl::kPortrait);
        page.Name = "Page" + std::to_string(++pages_);
        rtl::TMemoryStream s;
        page.SaveToStream(s);
        // 255 opens a page record; the bytes TvlPage::SaveToStream produced follow it.
        b.u8(255);
        b.data.insert(b.data.end(), s.Bytes().begin(), s.Bytes().end());
        return *this;
    }
    // A line object's record; cut: bytes left off its end.
    static std::vector<uint8_t> LineRecord(const std::string &name, int left, std::size_t cut = 0) {
        // The line sits at Left = left, Top 20 and is 300 wide, so a read can be matched by name
        // and Left. cut shortens the record from its end so that a reader overruns it; it must not
        // exceed the record's size.
        vl::TvlLineView line;
        line.Name = name;
        line.SetBounds(left, 20, 300, 0);
        rtl::TMemoryStream s;
        line.SaveToStream(s);
        std::vector<uint8_t> bytes = s.Bytes();
        bytes.resize(bytes.size() - cut);
        return bytes;
    }
    // A band object's record, of the given type and bounds.
    static std::vector<uint8_t> BandRecord(const std::string &name, int bandType,
                                           const vl::TvlLayoutRect &r) {
        // Bounds are written as given, so a test can check which of them a read replaces.
        vl::TvlBandView band;
        band.Name = name;
        band.SetBandType(bandType);
        band.SetBounds(r.Left, r.Top, r.Width, r.Height);
        rtl::TMemoryStream s;
        band.SaveToStream(s);
        return s.Bytes();
    }
    // An object record with its end offset; endOffset -1 writes the true one.
    Template &Object(uint8_t code, uint8_t pageIndex, const std::vector<uint8_t> &record,
                     int64_t endOffset = -1, const std::string &className = "") {
        // Layout: the code byte, the class name for otAddIn only, the page index, a 32-bit end
        // offset, then the record.
        b.u8(code);
        if (code == vl::otAddIn) b.str(className);
        b.u8(pageIndex);
        // Kept so that a test can find the offset field of the last object written.
        endOffsetAt = b.data.size();
        // The true end offset is absolute: the field's position plus its 4 bytes plus the record.
        // Example: a field at 40 and a record of 30 bytes give 74.
        b.i32(static_cast<int32_t>(endOffset >= 0 ? endOffset : int64_t(b.data.size() + 4 + record.size())));
        b.data.insert(b.data.end(), record.begin(), record.end());
        return *this;
    }
    Template &Dictionary(const std::string &variable = "V1") {
        // 254 opens the dictionary; the one variable written here, with value 1, is expected back
        // as one VariableList entry.
        b.u8(254).u16(0xFFFE).i32(1).str(variable).str("1").i32(0).i32(0);
        return *this;
    }
    // The end byte and the report information with that comment and password.
    Template &Trailer(const std::string &comment = "c", const std::string &passwordHex = "",
                      uint8_t protect = 0) {
        // 252 opens the trailer: the comment with a 16-bit length, six zero words, the password
        // text with its length, the byte 88 and the protect flag, then 16 zero bytes.
        b.u8(252).u16(static_cast<uint16_t>(comment.size())).raw(comment);
        for (int i = 0; i < 6; ++i) b.u16(0);
        b.u16(static_cast<uint16_t>(passwordHex.size())).raw(passwordHex).u8(88).u8(protect);
        for (int i = 0; i < 16; ++i) b.u8(0);
        return *this;
    }

    Bytes b;
    // Position of the end-offset field of the last object Object() wrote.
    std::size_t endOffsetAt = 0;

private:
    // Pages written so far, used for the page names.
    int pages_ = 0;
};

class TemplateReading : public ::testing::Test, protected vl_test::ReportFixture {
protected:
    // What every unsupported stream leaves: one error box, one empty page, an empty dictionary and
    // an empty comment, whatever the report held before.
    void ExpectUnsupported(vl::TvlReport &report) {
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, kUnsupported);
        EXPECT_EQ(box.shown[0].caption, "Error");
        EXPECT_EQ(box.shown[0].flags, vl::mbIconError);
        ASSERT_EQ(report.Pages().Count(), 1);
        EXPECT_EQ(report.Pages().Page(0)->Count(), 0);
        EXPECT_EQ(report.Dictionary().VariableList.Count(), 0);
        EXPECT_EQ(report.ReportInfo.Comment, "");
    }
};

// Versions 21 and 22 write old strings and memos ending with a byte 0, a page record without
// marker and bin, and objects without end offset. A first byte up to 20 is no version byte: it
// belongs to UseDefaultPrinter of a version 21 stream, read again from its start.
TEST_F(TemplateReading, Versions21And22AndFirstBytesUpTo20ReadTheOldLayout) {
    struct Case {
        std::optional<uint8_t> versionByte;
        uint8_t useDefaultPrinter;
        int readAs;
    };
    // Without a version byte, a first byte of 0 or 20 reads as version 21 from the start; explicit
    // bytes 21 and 22 read as themselves. UseDefaultPrinter is expected back as the byte written
    // for it in every case.
    const Case cases[] = {{std::nullopt, 0, 21}, {std::nullopt, 20, 21}, {21, 1, 21}, {22, 0, 22}};
    for (const Case &c : cases) {
        Bytes b;
        if (c.versionByte) b.u8(*c.versionByte);
        // Old strings are written with oldStr.
        b.u8(c.useDefaultPrinter).u8(0).u16(0).oldStr("Laser");
        b.u8(255).i32(27).i32(1100).i32(2200).i32(0).i32(0).i32(0).i32(0).u8(vl::kLandscape);
        b.raw(std::string(6, '\0')).u16(0).u16(0xFFFF).i32(2).i32(5);
        // Object record: code and page index with no end offset, then the line's fields and a memo
        // that ends in byte 0.
        b.u8(vl::otLine).u8(0);
        b.i32(10).i32(20).i32(300).i32(0).u16(1).u16(0).i32(1).i32(0).u16(0).i32(0x1FFFFFFF);
        b.i32(0x202).oldStr("").raw("memo").u8(0);
        b.u8(252);

        vl::TvlReport report;
        vl_test::LoadTemplateBytes(report, b.data);
        SCOPED_TRACE(c.versionByte ? "version byte " + std::to_string(*c.versionByte)
                                   : "first byte " + std::to_string(c.useDefaultPrinter));
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(vl::StreamFormatVersion, c.readAs);
        EXPECT_EQ(report.UseDefaultPrinter, c.useDefaultPrinter);
        ASSERT_EQ(report.Pages().Count(), 1);
        const vl::TvlPage &page = *report.Pages().Page(0);
        EXPECT_EQ(page.PaperSize, 27);
        EXPECT_EQ(page.Orientation, vl::kLandscape);
        // The old page record holds no bin, so the stored default bin is assigned.
        EXPECT_EQ(page.PaperBin, vl::kStoredDefaultBin);
        EXPECT_EQ(page.ColumnCount, 2);
        EXPECT_EQ(page.Name, "Page1");
        ASSERT_EQ(page.Count(), 1);
        EXPECT_EQ(page.Object(0)->Name, "Line1");  // old records hold no names
        EXPECT_EQ(page.Object(0)->Memo.Text(), "memo\r\n");
        EXPECT_EQ(report.ReportInfo.GeneratorVersion, 88);  // no trailer: fresh information
    }
}

TEST_F(TemplateReading, Version23HasLengthPrefixedStringsAndNoEndOffsets) {
    Bytes b;
    // Version 23 strings carry a 16-bit length instead of ending in byte 0.
    b.u8(23).u16(0xFFFF).u16(0).str("Laser");
    // The fifth value after the marker, 10, comes back as the page's LeftMargin_units.
    b.u8(255).i32(-1).i32(9).i32(2100).i32(2970).i32(10).i32(0).i32(0).i32(0).u8(0);
    b.u16(0).u16(0xFFFF).i32(0).i32(0);
    b.u8(vl::otLine).u8(0);
    b.str("Line7").i32(10).i32(20).i32(300).i32(0).u16(1).u16(0).i32(1).i32(0).u16(0).i32(0x1FFFFFFF);
    // The second memo holds the script line that is read back into ScriptLines.
    b.i32(0x202).str("").memo({}).memo({"x := 1"}).u16(0xFFFF);
    b.u8(254).u16(0xFFFE).i32(0).i32(0).i32(0);
    b.u8(252).u16(4).raw("note");
    // With the byte 88 and the flag 0 after them, these seven zero words make the same bytes that
    // Template::Trailer("note") writes when no password is given.
    for (int i = 0; i < 7; ++i) b.u16(0);
    b.u8(88).u8(0);
    for (int i = 0; i < 16; ++i) b.u8(0);

    vl::TvlReport report;
    vl_test::LoadTemplateBytes(report, b.data);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(report.UseDefaultPrinter, -1);
    ASSERT_EQ(report.Pages().Count(), 1);
    EXPECT_EQ(report.Pages().Page(0)->LeftMargin_units, 10);
    ASSERT_EQ(report.Pages().Page(0)->Count(), 1);
    EXPECT_EQ(report.Pages().Page(0)->Object(0)->Name, "Line7");
    EXPECT_EQ(report.Pages().Page(0)->Object(0)->ScriptLines.Text(), "x := 1\r\n");
    EXPECT_EQ(report.ReportInfo.Comment, "note");
}

// The first record is ten bytes shorter than its reader expects: the reader runs into the next
// record, and the end offset puts it back. A record of an object code that makes nothing is
// skipped whole.
TEST_F(TemplateReading, EndOffsetsKeepTheNextRecordAlignedInVersions24And25) {
    // Runs once for each version that uses end offsets.
    for (uint8_t version : {24, 25}) {
        // A read stores the version it read in StreamFormatVersion, as the old-layout test checks,
        // so each round starts again from 25, the layout both versions share.
        vl::StreamFormatVersion = 25;
        Template t(version);
        t.Page();
        // Ten bytes short: its reader continues into the next record's bytes, and the end offset
        // sets the position back.
        t.Object(vl::otLine, 0, Template::LineRecord("Short1", 11, 10));
        // Code 7 yields no object; its five bytes are passed over through the end offset.
        t.Object(7, 0, {1, 2, 3, 4, 5});
        t.Object(vl::otLine, 0, Template::LineRecord("Line2", 22));
        t.Dictionary().Trailer();

        vl::TvlReport report;
        vl_test::LoadTemplateBytes(report, t.b.data);
        SCOPED_TRACE(int(version));
        EXPECT_TRUE(box.shown.empty());
        // Two objects, not three: the code-7 record left nothing on the page.
        ASSERT_EQ(report.Pages().Page(0)->Count(), 2);
        EXPECT_EQ(report.Pages().Page(0)->Object(0)->Name, "Short1");
        EXPECT_EQ(report.Pages().Page(0)->Object(0)->Left, 11);
        const vl::TvlView &second = *report.Pages().Page(0)->Object(1);
        EXPECT_EQ(second.Name, "Line2");
        EXPECT_EQ(second.Left, 22);
        EXPECT_EQ(second.GapX, 2);
        EXPECT_EQ(report.Dictionary().VariableList.Count(), 1);
        EXPECT_EQ(report.ReportInfo.Comment, "c");
    }
}

// A reader that fails inside its record (a name claiming more bytes than the stream holds)
// costs nothing but the rest of that object: it stays as far as it was read, and reading
// goes on at the record's end offset without a message.
TEST_F(TemplateReading, AnObjectWhoseReaderFailsIsKeptAndReadingResumesAtItsEnd) {
    Template t(25);
    t.Page();
    Bytes broken;
    broken.u16(0xFFF0).raw("Li");
    // The record holds a 16-bit length of 0xFFF0 followed by only two characters, so reading the
    // name fails inside the record.
    t.Object(vl::otLine, 0, broken.data);
    t.Object(vl::otLine, 0, Template::LineRecord("Line2", 22));
    t.Dictionary().Trailer("kept");

    vl::TvlReport report;
    vl_test::LoadTemplateBytes(report, t.b.data);
    EXPECT_TRUE(box.shown.empty());
    ASSERT_EQ(report.Pages().Count(), 1);
    ASSERT_EQ(report.Pages().Page(0)->Count(), 2);
    // Whatever the first object kept of its name, it is not the next record's name: reading did
    // not run on into Line2.
    EXPECT_NE(report.Pages().Page(0)->Object(0)->Name, "Line2");
    EXPECT_EQ(report.Pages().Page(0)->Object(1)->Name, "Line2");
    EXPECT_EQ(report.Pages().Page(0)->Object(1)->Left, 22);
    EXPECT_EQ(report.Dictionary().VariableList.Count(), 1);
    EXPECT_EQ(report.ReportInfo.Comment, "kept");
}

TEST_F(TemplateReading, AVersionAbove25LeavesThePagesAndEmptiesTheDictionary) {
    vl::TvlReport report;
    report.Pages().Add();
    report.Pages().Add();
    report.Dictionary().VariableList.SetValue("V", "1");
    Template t(26);
    // Version 26 is newer than the reader takes: the pages added above are kept, the dictionary is
    // still emptied and one error box appears.
    t.Page().Dictionary().Trailer();
    vl_test::LoadTemplateBytes(report, t.b.data);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, kUnsupported);
    EXPECT_EQ(box.shown[0].caption, "Error");
    EXPECT_EQ(report.Pages().Count(), 2);
    EXPECT_EQ(report.Dictionary().VariableList.Count(), 0);
}

// Damaged streams: each ends in the one message and an empty page, and none hangs or reads
// outside the stream.
TEST_F(TemplateReading, DamagedStreamsGiveTheUnsupportedFormatOutcome) {
    struct Case {
        const char *what;
        std::function<std::vector<uint8_t>()> bytes;
    };
    // A version 25 stream with one page and one line, ending before the dictionary, so each case
    // can append its own damage.
    auto valid = []() {
        Template t(25);
        t.Page().Object(vl::otLine, 0, Template::LineRecord("Line1", 5));
        return t;
    };
    const Case cases[] = {
        {"section byte 11",
         [&] {
             Template t = valid();
             // A byte the reader refuses where a section marker or an object code is expected.
             t.b.u8(11);
             return t.Dictionary().Trailer().b.data;
         }},
        {"section byte 251",
         [&] {
             Template t = valid();
             // 251 sits next to the section markers 252, 254 and 255 but is none of them.
             t.b.u8(251);
             return t.Dictionary().Trailer().b.data;
         }},
        {"end offset at the record's start",
         [&] {
             Template t(25);
             t.Page();
             // Position of the object's code byte.
             const std::size_t start = t.b.data.size();
             // An end offset that points back to the record's own start would send the reader over
             // it again; it must end in the message, not in a loop.
             t.Object(vl::otLine, 0, Template::LineRecord("Line1", 5), static_cast<int64_t>(start));
             return t.Dictionary().Trailer().b.data;
         }},
        {"end offset inside the record's head",
         [&] {
             Template t(25);
             t.Page();
             const std::size_t start = t.b.data.size();
             // Two bytes past the start lies within the head of code, page index and offset,
             // before any record data.
             t.Object(vl::otLine, 0, Template::LineRecord("Line1", 5), static_cast<int64_t>(start + 2));
             return t.Dictionary().Trailer().b.data;
         }},
        {"truncated page record",
         [&] {
             Template t(25);
             t.Page();
             // The last 20 bytes of the page record are dropped and nothing follows.
             t.b.data.resize(t.b.data.size() - 20);
             return t.b.data;
         }},
        {"truncated trailer",
         [&] {
             Template t = valid();
             t.Dictionary().Trailer();
             // Three bytes are dropped from the trailer's zero tail.
             t.b.data.resize(t.b.data.size() - 3);
             return t.b.data;
         }},
        {"trailer cut inside a string",
         [&] {
             Template t = valid();
             t.Dictionary().Trailer("a long comment");
             // After byte 252 the trailer holds 2 + 14 comment bytes, 12 for six words, 2 for an
             // empty password length, 2 more bytes and 16 zeros, 48 bytes in all, so trailerStart
             // lies just past 252.
             const std::size_t trailerStart = t.b.data.size() - (2 + 14 + 12 + 2 + 2 + 16);
             // Keeps the length prefix and 4 of the 14 comment characters.
             t.b.data.resize(trailerStart + 6);
             return t.b.data;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        box.shown.clear();
        vl::TvlReport report;
        // Earlier content, so ExpectUnsupported can see that the read wiped it.
        report.ReportInfo.Comment = "before";
        report.Dictionary().VariableList.SetValue("Old", "1");
        vl_test::LoadTemplateBytes(report, c.bytes());
        ExpectUnsupported(report);
    }
}

// A file cut short while it was copied keeps every object before the cut and the cut one as
// far as it was read; reading stops at the end without a message. A record naming a page the
// template does not have is passed over through its end offset and the rest loads.
TEST_F(TemplateReading, CutFilesAndRecordsOfMissingPagesKeepWhatTheyHold) {
    struct Case {
        const char *what;
        std::function<std::vector<uint8_t>()> bytes;
        std::vector<std::string> names;  // the objects of page 1; "?" an object cut in its record
        int variables;                   // dictionary entries read
        const char *comment;             // "" when the trailer was not reached
    };
    const Case cases[] = {
        {"cut inside the last object",
         [] {
             Template t(25);
             t.Page().Object(vl::otLine, 0, Template::LineRecord("Line1", 5));
             t.Object(vl::otLine, 0, Template::LineRecord("Line2", 7));
             // The end offset still names the whole record.
             t.b.data.resize(t.b.data.size() - 6);
             return t.b.data;
         },
         {"Line1", "?"},
         0,
         ""},
        {"cut inside the last object's head",
         [] {
             Template t(25);
             t.Page().Object(vl::otLine, 0, Template::LineRecord("Line1", 5));
             // A second line's code and page index, but only one byte of its four-byte end offset.
             t.b.u8(vl::otLine).u8(0).u8(0x40);
             return t.b.data;
         },
         {"Line1", "?"},
         0,
         ""},
        {"end offset past the stream",
         [] {
             Template t(25);
             // 100000 lies past the stream's end: Line1 stays, and reading stops before the
             // dictionary and the trailer, so 0 entries and an empty comment are expected.
             t.Page().Object(vl::otLine, 0, Template::LineRecord("Line1", 5), 100000);
             return t.Dictionary().Trailer("kept").b.data;
         },
         {"Line1"},
         0,
         ""},
        {"page index beyond the pages",
         [] {
             Template t(25);
             // Page index 1 with a single page: the record is passed over and Line2 still lands on
             // page 0.
             t.Page().Object(vl::otLine, 1, Template::LineRecord("Lost", 5));
             t.Object(vl::otLine, 0, Template::LineRecord("Line2", 7));
             return t.Dictionary().Trailer("kept").b.data;
         },
         {"Line2"},
         1,
         "kept"},
        {"object before any page",
         [] {
             Template t(25);
             // No page exists yet, so the object is dropped; the page written afterwards stays
             // empty.
             t.Object(vl::otLine, 0, Template::LineRecord("Lost", 5));
             return t.Page().Dictionary().Trailer("kept").b.data;
         },
         {},
         1,
         "kept"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        box.shown.clear();
        vl::TvlReport report;
        vl_test::LoadTemplateBytes(report, c.bytes());
        EXPECT_TRUE(box.shown.empty()) << box.shown[0].text;
        ASSERT_EQ(report.Pages().Count(), 1);
        const vl::TvlPage *page = report.Pages().Page(0);
        // The count includes cut objects marked "?", whose names are not compared.
        ASSERT_EQ(page->Count(), static_cast<int>(c.names.size()));
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            if (c.names[i] != "?") {
                EXPECT_EQ(page->Object(static_cast<int>(i))->Name, c.names[i]);
            }
        }
        EXPECT_EQ(report.Dictionary().VariableList.Count(), c.variables);
        EXPECT_EQ(report.ReportInfo.Comment, c.comment);
    }
}

TEST_F(TemplateReading, AnEmptyStreamChangesNothingButTheDictionary) {
    vl::TvlReport report;
    report.Pages().Add();
    report.Dictionary().VariableList.SetValue("V", "1");
    // Zero bytes: no box appears and the page stays, yet the dictionary ends empty.
    vl_test::LoadTemplateBytes(report, {});
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(report.Pages().Count(), 1);
    EXPECT_EQ(report.Dictionary().VariableList.Count(), 0);
}

TEST_F(TemplateReading, AStreamEndingAfterTheBodyGetsFreshInformation) {
    Template t(25);
    // Ends after the dictionary, with no trailer.
    t.Page().Dictionary();
    vl::TvlReport report;
    // The old password, protection and version must not survive; the information becomes what a
    // new report gets.
    report.ReportInfo.Password = "old";
    report.ReportInfo.PasswordProtected = 1;
    report.ReportInfo.GeneratorVersion = 12;
    vl_test::LoadTemplateBytes(report, t.b.data);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(report.Pages().Count(), 1);
    EXPECT_EQ(report.ReportInfo.GeneratorVersion, 88);
    EXPECT_EQ(report.ReportInfo.Password, "");
    EXPECT_EQ(report.ReportInfo.PasswordProtected, 0);
    EXPECT_GT(report.ReportInfo.CreateDate, 40000.0);
}

TEST_F(TemplateReading, TheVirtualPrinterIsStoredAsOneCharacterAndSelectedOnReading) {
    // The virtual printer is selected before writing, so its name goes into the header.
    vl::GlobalPrinter->SelectPrinter(vl::GlobalPrinter->VirtualPrinterIndex());
    vl::TvlReport report;
    report.Pages().Add();
    const std::vector<uint8_t> bytes = vl_test::TemplateBytes(report);
    // Offsets 5 to 8 lie just past the 5-byte head of the version byte and two 16-bit fields; the
    // four bytes checked are the stored printer name.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 5, bytes.begin() + 9), (std::vector<uint8_t>{1, 0, 1, 0}));

    // Printer 0 is selected, so the read is seen to switch back to the virtual printer.
    vl::GlobalPrinter->SelectPrinter(0);
    vl::TvlReport copy;
    vl_test::LoadTemplateBytes(copy, bytes);
    EXPECT_TRUE(vl::GlobalPrinter->IsVirtual());
    EXPECT_EQ(copy.PrinterName, "Virtual printer");
}

TEST_F(TemplateReading, UnregisteredAddInsAreNamedAndEverythingElseLoads) {
    // Only TvlKnownView is registered, through the fixture, which removes it again afterwards.
    RegisterTestView("TvlKnownView");
    Template t(25);
    t.Page().Page();
    // Unregistered class on page 0: its bytes are skipped and page 0 stays empty.
    t.Object(vl::otAddIn, 0, {9, 9, 9}, -1, "TvlMissingView");
    t.Object(vl::otAddIn, 1, Template::LineRecord("Known1", 3), -1, "TvlKnownView");
    // A second unregistered class with an empty record; the expected message lists it as
    // TvlDBLookupControl.
    t.Object(vl::otAddIn, 1, {}, -1, "TvlBDELookupControl");
    t.Object(vl::otLine, 1, Template::LineRecord("Line1", 4));
    t.Dictionary().Trailer("kept");

    vl::TvlReport report;
    vl_test::LoadTemplateBytes(report, t.b.data);
    ASSERT_EQ(box.shown.size(), 1u);
    // One box lists every missing class, each after a carriage return, rather than one box per
    // class.
    EXPECT_EQ(box.shown[0].text,
              "Report contains the following non-plugged components:\rTvlMissingView\rTvlDBLookupControl\r"
              "You must include these components into your project.");
    EXPECT_EQ(box.shown[0].caption, "Error");
    EXPECT_EQ(box.shown[0].flags, vl::mbIconError);
    ASSERT_EQ(report.Pages().Count(), 2);
    EXPECT_EQ(report.Pages().Page(0)->Count(), 0);
    ASSERT_EQ(report.Pages().Page(1)->Count(), 2);
    // The registered add-in comes back under the class name it was registered with.
    EXPECT_EQ(report.Pages().Page(1)->Object(0)->ClassName(), "TvlKnownView");
    EXPECT_EQ(report.Pages().Page(1)->Object(0)->TypeCode, vl::otAddIn);
    EXPECT_EQ(report.Pages().Page(1)->Object(1)->Name, "Line1");
    EXPECT_EQ(report.Dictionary().VariableList.Count(), 1);
    EXPECT_EQ(report.ReportInfo.Comment, "kept");
}

// Band records may hold the place they had on another paper: read, each band spans the sheet
// of its page, also when objects of missing classes are left out. The other objects keep theirs.
TEST_F(TemplateReading, BandsReadSpanTheSheetOfTheirPage) {
    Template t(25);
    t.Page().Page();
    // The title band is stored 10 wide at Left 30. Once read, it must start at 0 and be as wide as
    // its page's paper, keeping Top 100 and Height 40.
    t.Object(vl::otBand, 0, Template::BandRecord("Title1", vl::btReportTitle, {30, 100, 10, 40}));
    t.Object(vl::otAddIn, 0, {9, 9, 9}, -1, "TvlMissingView");
    // The cross band is the other way round: Left 30 and Width 10 stay, Top becomes 0 and Height
    // the paper height.
    t.Object(vl::otBand, 1, Template::BandRecord("CrossData1", vl::btCrossData, {30, 7, 10, 9}));
    t.Object(vl::otLine, 1, Template::LineRecord("Line1", 30));
    t.Dictionary().Trailer();

    vl::TvlReport report;
    vl_test::LoadTemplateBytes(report, t.b.data);
    ASSERT_EQ(box.shown.size(), 1u);  // the missing class
    ASSERT_EQ(report.Pages().Count(), 2);
    const vl::TvlPage &first = *report.Pages().Page(0);
    const vl::TvlPage &second = *report.Pages().Page(1);
    // The page's measures must be set before the bands are compared with them.
    ASSERT_GT(first.Info.paperWidth_units, 0);
    const vl::TvlView *title = first.FindObject("Title1");
    const vl::TvlView *cross = second.FindObject("CrossData1");
    const vl::TvlView *line = second.FindObject("Line1");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(cross, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ((vl::TvlLayoutRect{title->Left, title->Top, title->Width, title->Height}),
              (vl::TvlLayoutRect{0, 100, first.Info.paperWidth_units, 40}));
    EXPECT_EQ((vl::TvlLayoutRect{cross->Left, cross->Top, cross->Width, cross->Height}),
              (vl::TvlLayoutRect{30, 0, 10, second.Info.paperHeight_units}));
    EXPECT_EQ((vl::TvlLayoutRect{line->Left, line->Top, line->Width, line->Height}),
              (vl::TvlLayoutRect{30, 20, 300, 0}));
}

// Adds files in the temp folder, which the destructor removes, for tests that read through
// LoadFromFile.
class TemplatePasswordReading : public TemplateReading {
protected:
    // A template protected by "Secret", written to a file.
    std::string ProtectedFile() {
        Template t(25);
        t.Page().Object(vl::otLine, 0, Template::LineRecord("Line1", 5));
        // The password field holds hex text; the protect byte 1 marks the template as protected.
        t.Dictionary().Trailer("c", "536563726574", 1);
        return WrittenFile("protected.vlf", t.b.data);
    }
    std::string WrittenFile(const std::string &name, const std::vector<uint8_t> &bytes) {
        const std::string fileName = testing::TempDir() + name;
        rtl::WriteFileAtomically(fileName, bytes);
        files_.push_back(fileName);
        return fileName;
    }
    ~TemplatePasswordReading() override {
        for (const std::string &file : files_) std::filesystem::remove(file);
    }

private:
    std::vector<std::string> files_;
};

TEST_F(TemplatePasswordReading, MemoryCopiesNeverAsk) {
    // A prompt that would cancel; its count must stay 0.
    auto asks = AnswerPasswordWith(std::nullopt);
    rtl::TMemoryStream copy;
    copy.LoadFromFile(ProtectedFile());
    copy.SetPosition(0);
    vl::TvlReport report;
    // Read from a stream, not from a file: no password is asked for, and the protected template
    // loads with its password kept.
    report.LoadFromStream(copy);
    EXPECT_EQ(*asks, 0);
    EXPECT_EQ(report.Pages().Page(0)->Count(), 1);
    EXPECT_EQ(report.ReportInfo.Password, "Secret");
}

// A wrong or cancelled password says so and leaves the report with the template it held, its
// name and its information; the file is not touched.
TEST_F(TemplatePasswordReading, OnlyTheExactPasswordOpensTheFile) {
    struct Case {
        std::optional<std::string> typed;
        bool opens;
    };
    const Case cases[] = {
        {"Secret", true}, {"secret", false}, {"Secret ", false}, {"", false}, {std::nullopt, false}};
    const std::string fileName = ProtectedFile();
    rtl::TMemoryStream onDisk;
    onDisk.LoadFromFile(fileName);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.value_or("(cancelled)"));
        box.shown.clear();
        auto asks = AnswerPasswordWith(c.typed);
        vl::TvlReport report;
        report.TemplateFileName = "shown.vlf";
        report.ReportInfo.Comment = "shown";
        report.Dictionary().VariableList.SetValue(" Shown", "");
        report.Dictionary().VariableList.SetValue("Old", "1");
        auto text = std::make_unique<vl::TvlMemoView>();
        text->Name = "Memo1";
        report.Pages().Add()->Add(std::move(text));
        report.Pages().Add();
        // The ID shows that after a refused read the memo is the same object, not a reloaded copy.
        const int memoID = report.Pages().Page(0)->Object(0)->ID;

        EXPECT_EQ(report.LoadFromFile(fileName), c.opens);
        // Every case asks exactly once, whether or not the file opens.
        EXPECT_EQ(*asks, 1);
        EXPECT_EQ(report.PasswordRefused, !c.opens);
        if (c.opens) {
            EXPECT_TRUE(box.shown.empty());
            EXPECT_EQ(report.TemplateFileName, fileName);
            ASSERT_EQ(report.Pages().Count(), 1);
            EXPECT_EQ(report.Pages().Page(0)->Object(0)->Name, "Line1");
            EXPECT_EQ(report.Dictionary().VariableList.Count(), 1);
            EXPECT_EQ(report.ReportInfo.Comment, "c");
        } else {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].text, "The report is protected by a password and was not opened");
            EXPECT_EQ(box.shown[0].caption, "Error");
            EXPECT_EQ(box.shown[0].flags, vl::mbIconError);
            EXPECT_EQ(report.TemplateFileName, "shown.vlf");
            ASSERT_EQ(report.Pages().Count(), 2);
            ASSERT_EQ(report.Pages().Page(0)->Count(), 1);
            EXPECT_EQ(report.Pages().Page(0)->Object(0)->Name, "Memo1");
            EXPECT_EQ(report.Pages().Page(0)->Object(0)->ID, memoID);
            EXPECT_EQ(report.Dictionary().VariableList.GetValue("Old").AsString(), "1");
            EXPECT_EQ(report.ReportInfo.Comment, "shown");
            EXPECT_EQ(report.ReportInfo.Password, "");
        }
        // Whether the read is accepted or refused, the file's bytes stay as they were.
        rtl::TMemoryStream after;
        after.LoadFromFile(fileName);
        EXPECT_EQ(after.Bytes(), onDisk.Bytes());
    }
}

// The caller learns whether the template was read; each outcome keeps its message and its
// pages, and only a template that was read takes the file's name.
TEST_F(TemplatePasswordReading, LoadingFromAFileSaysWhetherTheTemplateWasRead) {
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
        bool read;
        std::string message;
        int pages;
        int objects;  // on the first page
    };
    // A whole template of the given version, minus cut bytes from its end.
    const auto templateBytes = [](uint8_t version, int cut = 0) {
        Template t(version);
        t.Page().Object(vl::otLine, 0, Template::LineRecord("Line1", 5)).Dictionary().Trailer();
        t.b.data.resize(t.b.data.size() - cut);
        return t.b.data;
    };
    // A page and a line followed by the refused byte 11, with no dictionary or trailer.
    const std::vector<uint8_t> broken = [&] {
        Template t(25);
        t.Page().Object(vl::otLine, 0, Template::LineRecord("Line1", 5));
        return t.b.u8(11).data;
    }();
    Template protectedTemplate(25);
    protectedTemplate.Page().Object(vl::otLine, 0, Template::LineRecord("Line1", 5));
    // No dictionary section: the trailer follows the object directly.
    protectedTemplate.Trailer("c", "536563726574", 1);
    const Case cases[] = {
        {"good", templateBytes(25), true, "", 1, 1},
        {"broken body", broken, false, kUnsupported, 1, 0},
        {"cut trailer", templateBytes(25, 3), false, kUnsupported, 1, 0},
        {"refused password", protectedTemplate.b.data, false, kRefused, 2, 1},
        {"version 26", templateBytes(26), false, kUnsupported, 2, 1},
        {"empty file", {}, false, "", 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        box.shown.clear();
        // Every case answers with a wrong password; only the protected template asks for one.
        auto asks = AnswerPasswordWith("wrong");
        vl::TvlReport report;
        report.TemplateFileName = "before.vlf";
        report.Pages().Add()->Add(std::make_unique<vl::TvlLineView>());
        report.Pages().Add();
        const std::string fileName = WrittenFile("load result.vlf", c.bytes);
        EXPECT_EQ(report.LoadFromFile(fileName), c.read);
        EXPECT_EQ(box.shown.empty() ? "" : box.shown[0].text, c.message);
        ASSERT_EQ(report.Pages().Count(), c.pages);
        EXPECT_EQ(report.Pages().Page(0)->Count(), c.objects);
        // Pages the reader replaced are no longer the file's: they must not be saved over it.
        const bool replaced = !c.read && c.message == kUnsupported && c.pages == 1;
        // Example: the cut trailer is not read, gives the unsupported message and leaves 1 page,
        // so the name becomes Untitled; version 26 keeps 2 pages and so keeps before.vlf.
        EXPECT_EQ(report.TemplateFileName, c.read ? fileName : replaced ? "Untitled" : "before.vlf");
    }
}

TEST_F(TemplatePasswordReading, AMissingFileChangesNothing) {
    vl::TvlReport report;
    report.Pages().Add();
    // A file that does not exist gives false, keeps the page and leaves the new report's name
    // Untitled in place.
    EXPECT_FALSE(report.LoadFromFile(testing::TempDir() + "no such template.vlf"));
    EXPECT_EQ(report.Pages().Count(), 1);
    EXPECT_EQ(report.TemplateFileName, "Untitled");
}

}  // namespace
