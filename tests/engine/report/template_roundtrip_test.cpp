/*
 * Checks that a report template is written as a fixed frame of header, page records, object
 * records, dictionary and information trailer, that it reads back into the same pages, objects and
 * settings, and that it writes again to identical bytes. Saving to a file restamps LastChange, the
 * trailer's last 8 bytes, and leaves every other byte alone. The tests also cover the template
 * image stored in a form, which is only built once Loaded runs. They also cover the refusal of
 * templates over the page limit and the hexadecimal form of the password.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/dictionary/data_dictionary.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/picture/picture_view.h"
#include "engine/report/hex.h"
#include "platform/exceptions.h"
#include "platform/imaging/bitmap_graphic.h"
#include "tests/engine/report/report_test_support.h"

namespace {

using vl_test::Bytes;

// Fixed date values, so the two trailing doubles of the frame are known, and so a save that
// restamps LastChange can be seen as a value greater than kChanged.
constexpr double kCreated = 46000.25;
constexpr double kChanged = 46001.5;

// Two pages: a band, a text and a line on the first, a text and a picture on the second; a
// dictionary with
// a category and a variable; information fields and a password.
void FillSmallTemplate(vl::TvlReport &report) {
    vl::TvlPage *first = report.Pages().Add();
    first->Name = "Page1";
    vl::TvlPage *second = report.Pages().Add();
    second->Name = "Page2";

    auto band = std::make_unique<vl::TvlBandView>();
    band->Name = "MasterData1";
    band->SetBandType(vl::btMasterData);
    band->SetBounds(0, 100, 700, 40);
    first->Add(std::move(band));
    auto text = std::make_unique<vl::TvlMemoView>();
    text->Name = "Memo1";
    text->SetBounds(10, 110, 200, 20);
    text->Memo.SetText("Hello [Name]");
    first->Add(std::move(text));
    auto line = std::make_unique<vl::TvlLineView>();
    line->Name = "Line1";
    line->SetBounds(10, 140, 500, 0);
    first->Add(std::move(line));
    auto other = std::make_unique<vl::TvlMemoView>();
    other->Name = "Memo2";
    other->Memo.SetText("Second page");
    second->Add(std::move(other));
    vl_test::AddSmallBitmapPicture(*second);

    // The name with a leading space and an empty value is the category from the comment above.
    // Together with the Name variable it gives the two entries that the loaded copy must count.
    report.Dictionary().VariableList.SetValue(" Customers", "");
    report.Dictionary().VariableList.SetValue("Name", "Table1.\"NAME\"");
    // Set to a non-default value so that the round trip is shown to keep it.
    report.TwoPass = -1;
    report.ReportInfo.Comment = "envelopes";
    report.ReportInfo.Author = "me";
    report.ReportInfo.VersionMajor = "1";
    // Stored as hexadecimal text, never in clear; the loaded copy must still report "Ab1".
    report.ReportInfo.Password = "Ab1";
    report.ReportInfo.PasswordProtected = 1;
    report.ReportInfo.CreateDate = kCreated;
    report.ReportInfo.LastChange = kChanged;
}

// A record as its writer puts it at that offset: some records hold absolute positions.
std::vector<uint8_t> RecordBytes(const std::function<void(rtl::TStream &)> &write, std::size_t offset = 0) {
    // The stream is pre-filled with offset zero bytes and the writer starts at offset, so
    // positions it records match those in the full template. For offset 40, the record's bytes are
    // taken from byte 40 onward and the filler is dropped.
    rtl::TMemoryStream stream{std::vector<uint8_t>(offset)};
    stream.SetPosition(static_cast<int64_t>(offset));
    write(stream);
    return std::vector<uint8_t>(stream.Bytes().begin() + static_cast<std::ptrdiff_t>(offset),
                                stream.Bytes().end());
}

void Append(Bytes &b, const std::vector<uint8_t> &more) {
    b.data.insert(b.data.end(), more.begin(), more.end());
}

// A 16-bit length followed by the raw characters: "me" gives a length of 2, then the two letters.
Bytes &InfoString(Bytes &b, const std::string &text) {
    return b.u16(static_cast<uint16_t>(text.size())).raw(text);
}

// Copies the double's 8 bytes in host memory order, one byte at a time.
Bytes &Double(Bytes &b, double value) {
    uint8_t raw[8];
    std::memcpy(raw, &value, sizeof raw);
    for (uint8_t byte : raw) b.u8(byte);
    return b;
}

// The frame the format puts around the records of the pages, objects and dictionary, which
// their own writers produce.
std::vector<uint8_t> ExpectedTemplate(vl::TvlReport &report) {
    Bytes b;
    // Header: the byte 25, two 16-bit values 0 and 0xFFFF, then the text "Laser".
    b.u8(25).u16(0).u16(0xFFFF).str("Laser");
    for (int i = 0; i < report.Pages().Count(); ++i) {
        // Byte 255 opens each page record, so page records follow one another with no count in
        // front.
        b.u8(255);
        Append(b, RecordBytes([&](rtl::TStream &s) { report.Pages().Page(i)->SaveToStream(s); }));
    }
    for (int i = 0; i < report.Pages().Count(); ++i) {
        for (const auto &view : report.Pages().Page(i)->Objects) {
            // Each object is tagged with its type code and its page index in one byte, so page
            // indexes past 255 cannot be written here.
            b.u8(view->TypeCode).u8(static_cast<uint8_t>(i));
            const std::vector<uint8_t> record =
                RecordBytes([&](rtl::TStream &s) { view->SaveToStream(s); }, b.data.size() + 4);
            // The absolute position just past the record: with 50 bytes already written and a
            // 30-byte record, this stores 50 + 4 + 30 = 84.
            b.i32(static_cast<int32_t>(b.data.size() + 4 + record.size()));
            Append(b, record);
        }
    }
    // Byte 254 opens the dictionary section and byte 252 opens the information fields.
    b.u8(254);
    Append(b, RecordBytes([&](rtl::TStream &s) { report.Dictionary().SaveToStream(s); }));
    b.u8(252);
    // Seven length-prefixed strings in a fixed order; fields left unset are written with a zero
    // length.
    InfoString(b, "envelopes");
    InfoString(b, "");
    InfoString(b, "me");
    InfoString(b, "1");
    InfoString(b, "");
    InfoString(b, "");
    InfoString(b, "");
    InfoString(b, "416231");  // "Ab1" as hexadecimal text
    b.u8(88).u8(1);
    // LastChange is written last, which is why the file tests compare everything except the final
    // 8 bytes.
    Double(b, kCreated);
    Double(b, kChanged);
    return b.data;
}

// The fixture provides box, which records shown messages, and AnswerPasswordWith, which answers
// password prompts and counts them.
class TemplateRoundTrip : public ::testing::Test, protected vl_test::ReportFixture {};

TEST_F(TemplateRoundTrip, GoldenFrameWriteReadWriteGivesTheSameBytes) {
    vl::TvlReport report;
    FillSmallTemplate(report);
    const std::vector<uint8_t> written = vl_test::TemplateBytes(report);
    EXPECT_EQ(written, ExpectedTemplate(report));

    vl::TvlReport copy;
    vl_test::LoadTemplateBytes(copy, written);
    // A clean load shows no message at all.
    EXPECT_TRUE(box.shown.empty());
    ASSERT_EQ(copy.Pages().Count(), 2);
    // Objects come back in the order they were added, so Memo1 is the second object on the first
    // page.
    ASSERT_EQ(copy.Pages().Page(0)->Count(), 3);
    EXPECT_EQ(copy.Pages().Page(0)->Object(1)->Name, "Memo1");
    // Text that is read back ends with a line break it did not have when it was set.
    EXPECT_EQ(copy.Pages().Page(1)->Object(0)->Memo.Text(), "Second page\r\n");
    auto *picture = dynamic_cast<vl::TvlPictureView *>(copy.Pages().Page(1)->Object(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture.Width(), 4);
    EXPECT_EQ(copy.TwoPass, -1);
    EXPECT_EQ(copy.Dictionary().VariableList.Count(), 2);
    EXPECT_EQ(copy.ReportInfo.Password, "Ab1");
    EXPECT_EQ(copy.ReportInfo.PasswordProtected, 1);
    EXPECT_EQ(copy.ReportInfo.CreateDate, kCreated);
    EXPECT_EQ(copy.ReportInfo.LastChange, kChanged);  // memory copies keep it
    // A write, read and write cycle must reproduce the first bytes exactly.
    EXPECT_EQ(vl_test::TemplateBytes(copy), written);
}

TEST_F(TemplateRoundTrip, AFileSaveChangesOnlyLastChange) {
    const std::string fileName = testing::TempDir() + "roundtrip.vlf";
    vl::TvlReport report;
    FillSmallTemplate(report);
    const std::vector<uint8_t> inMemory = vl_test::TemplateBytes(report);
    // SaveToFile restamps LastChange on the report itself, unlike TemplateBytes.
    report.SaveToFile(fileName);
    EXPECT_GT(report.ReportInfo.LastChange, kChanged);

    rtl::TMemoryStream file;
    file.LoadFromFile(fileName);
    std::vector<uint8_t> onDisk = file.Bytes();
    ASSERT_EQ(onDisk.size(), inMemory.size());
    EXPECT_TRUE(std::equal(inMemory.begin(), inMemory.end() - 8, onDisk.begin()));
    // The clear password appears nowhere in the file.
    EXPECT_EQ(std::search(onDisk.begin(), onDisk.end(), std::begin("Ab1"), std::end("Ab1") - 1),
              onDisk.end());

    // asks counts password prompts; a password-protected file must ask exactly once.
    auto asks = AnswerPasswordWith("Ab1");
    vl::TvlReport loaded;
    ASSERT_TRUE(loaded.LoadFromFile(fileName));
    EXPECT_EQ(*asks, 1);
    EXPECT_EQ(loaded.TemplateFileName, fileName);
    EXPECT_EQ(loaded.Pages().Count(), 2);
    EXPECT_EQ(loaded.ReportInfo.LastChange, report.ReportInfo.LastChange);
    rtl::TMemoryStream again;
    // SaveToStream keeps the loaded LastChange, so its bytes equal the file's bytes exactly.
    loaded.SaveToStream(again);
    EXPECT_EQ(again.Bytes(), onDisk);
    std::filesystem::remove(fileName);
}

// The small template as checked in: every object record, the dictionary section and the
// trailer byte for byte, so a change to any writer shows here. Read and saved to a file again,
// it differs only in LastChange, the last 8 bytes.
TEST_F(TemplateRoundTrip, CheckedInGoldenFileReadsAndWritesBackTheSameBytes) {
    const std::string goldenName = std::string(VL_TEST_DIR) + "/report/small_template.vlf";
    vl::TvlReport report;
    FillSmallTemplate(report);
    rtl::TMemoryStream golden;
    golden.LoadFromFile(goldenName);
    // Building the template in code must match the checked-in file exactly.
    EXPECT_EQ(vl_test::TemplateBytes(report), golden.Bytes());

    auto asks = AnswerPasswordWith("Ab1");
    vl::TvlReport loaded;
    ASSERT_TRUE(loaded.LoadFromFile(goldenName));
    EXPECT_EQ(*asks, 1);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(loaded.ReportInfo.LastChange, kChanged);
    const std::string savedName = testing::TempDir() + "small_template_again.vlf";
    loaded.SaveToFile(savedName);
    EXPECT_GT(loaded.ReportInfo.LastChange, kChanged);
    rtl::TMemoryStream saved;
    saved.LoadFromFile(savedName);
    ASSERT_EQ(saved.Bytes().size(), golden.Bytes().size());
    EXPECT_TRUE(std::equal(golden.Bytes().begin(), golden.Bytes().end() - 8, saved.Bytes().begin()));
    // The last 8 bytes must differ, which shows that the resave really restamped LastChange.
    EXPECT_FALSE(std::equal(golden.Bytes().end() - 8, golden.Bytes().end(), saved.Bytes().end() - 8));
    std::filesystem::remove(savedName);
}

TEST_F(TemplateRoundTrip, TheStoredPropertyHoldsTheTemplateOnlyWhenAskedTo) {
    vl::TvlReport report;
    FillSmallTemplate(report);
    rtl::TMemoryStream image;
    // With StoreInDFM off, the image holds only four bytes and LastChange is not restamped.
    report.WriteStoredTemplate(image);
    EXPECT_EQ(image.Bytes(), (std::vector<uint8_t>{25, 0, 0, 0}));
    EXPECT_EQ(report.ReportInfo.LastChange, kChanged);

    report.StoreInDFM = true;
    image.Clear();
    report.WriteStoredTemplate(image);
    EXPECT_GT(report.ReportInfo.LastChange, kChanged);

    auto asks = AnswerPasswordWith(std::nullopt);
    vl::TvlReport restored;
    restored.StoreInDFM = true;
    image.SetPosition(0);
    // The whole image is consumed now, but pages are built only when Loaded runs.
    restored.ReadStoredTemplate(image);
    EXPECT_EQ(image.Position(), image.Size());
    EXPECT_EQ(restored.Pages().Count(), 0);  // read only once the form is loaded
    restored.Loaded();
    EXPECT_EQ(*asks, 0);  // the image is the program's own: no password is asked
    EXPECT_EQ(restored.Pages().Count(), 2);
    // The stored image is released once it has been turned into pages.
    EXPECT_EQ(restored.StoredTemplate, nullptr);
}

TEST_F(TemplateRoundTrip, AStoredSizeBeyondTheResourceIsRefused) {
    Bytes b;
    // Claims 1000 bytes of template while only one byte follows; the read throws and keeps
    // nothing.
    b.i32(25).i32(1000).u8(25);
    rtl::TMemoryStream image(b.data);
    vl::TvlReport report;
    report.StoreInDFM = true;
    EXPECT_THROW(report.ReadStoredTemplate(image), rtl::EReadError);
    EXPECT_EQ(report.StoredTemplate, nullptr);
}

TEST_F(TemplateRoundTrip, MoreThan256PagesAreRefusedAndTheFileStaysAsItWas) {
    const std::string fileName = testing::TempDir() + "too_many_pages.vlf";
    vl::TvlReport report;
    report.Pages().Add();
    report.SaveToFile(fileName);
    rtl::TMemoryStream before;
    before.LoadFromFile(fileName);

    while (report.Pages().Count() <= vl::kMaxTemplatePages) report.Pages().Add();
    try {
        report.SaveToFile(fileName);
        FAIL() << "257 pages were saved";
    } catch (const rtl::EWriteError &error) {
        EXPECT_STREQ(error.what(), "The template has 257 pages; a template file holds at most 256");
    }
    rtl::TMemoryStream after;
    after.LoadFromFile(fileName);
    // A refused save leaves the earlier file byte for byte as it was.
    EXPECT_EQ(after.Bytes(), before.Bytes());

    rtl::TMemoryStream stream;
    EXPECT_THROW(report.SaveToStream(stream), rtl::EWriteError);
    // The page count is checked before anything is written, so the stream stays empty.
    EXPECT_EQ(stream.Size(), 0);
    std::filesystem::remove(fileName);
}

TEST(TemplatePassword, HexTextTwoUpperCaseDigitsPerCharacter) {
    struct Case {
        std::string text;
        std::string hex;
    };
    // NUL and 0xFF show that each character is encoded as an unsigned byte, two digits per
    // character.
    const Case cases[] = {{"", ""}, {"Ab1", "416231"}, {std::string("\0\xFF\n", 3), "00FF0A"}, {"z", "7A"}};
    for (const Case &c : cases) {
        EXPECT_EQ(vl::HexEncode(c.text), c.hex);
        EXPECT_EQ(vl::HexDecode(c.hex), c.text);
    }
    EXPECT_EQ(vl::HexDecode("7a"), "z");      // lower-case digits read too
    EXPECT_EQ(vl::HexDecode("4162F"), "Ab");  // an odd last digit is ignored
    std::string every;
    for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
    // All 256 byte values survive an encode followed by a decode.
    EXPECT_EQ(vl::HexDecode(vl::HexEncode(every)), every);
}

}  // namespace
