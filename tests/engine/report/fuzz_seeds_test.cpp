/*
 * Builds seed inputs for the fuzz targets with the engine's own writers and checks that the seed
 * files on disk still read cleanly. MakeSeeds returns bytes by target and file name: two
 * templates, a prepared report, template files with and without a picture, and dictionaries in the
 * current layout plus two older ones written by hand. The test rewrites the corpus only when
 * VL_WRITE_FUZZ_SEEDS is exactly "1", then reads every expected file back through ReadSeed, which
 * returns the text of any thrown error or shown message, or an empty string. Without the rewrite
 * the checked files are those already in the corpus, not the bytes just built, and the two are
 * never compared.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/dictionary/data_dictionary.h"
#include "engine/memo/memo_flags.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/picture/picture_view.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/printer.h"
#include "engine/stream_helpers.h"
#include "platform/imaging/bitmap_graphic.h"
#include "tests/engine/report/report_test_support.h"

// The seed files of the fuzz targets (tests/fuzz/corpus/<target>/), made by the engine's own
// writers. Run with VL_WRITE_FUZZ_SEEDS=1 to write them again; every run checks that each
// checked-in seed still reads without an error, so the fuzzers start from files the readers
// take.
namespace {

namespace fs = std::filesystem;

// Rooted at the source tree given by VL_SOURCE_DIR, so rewritten seeds land in the checked-in
// corpus.
const fs::path kCorpus = fs::path(VL_SOURCE_DIR) / "tests" / "fuzz" / "corpus";

std::vector<uint8_t> ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path &path, const std::vector<uint8_t> &bytes) {
    // Truncates, so a rewritten seed never keeps the tail of a longer old one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<vl::TvlMemoView> Memo(const std::string &name, int left, int top, const std::string &text) {
    auto memo = std::make_unique<vl::TvlMemoView>();
    memo->Name = name;
    // Every memo here gets the same 200 by 40 size; only position and text vary.
    memo->SetBounds(left, top, 200, 40);
    memo->Memo.SetText(text);
    return memo;
}

void FillDictionary(vl::TvlDataDictionary &dictionary) {
    dictionary.VariableList.SetValue(" Customers", "");
    dictionary.VariableList.SetValue("Name", "Table1.\"NAME\"");
    dictionary.VariableList.SetValue("Total", "[PAGE#] * 2");
    dictionary.FieldAliasList.SetValue("Table1", "Customers");
    // FieldKey builds the key for field NAME of Table1, so the alias list holds both a table entry
    // and a field entry.
    dictionary.FieldAliasList.SetValue(vl::TvlDataDictionary::FieldKey("Table1", "NAME"), "Name");
    dictionary.BandSourceList.SetValue("Dataset1", "Rows");
}

// A page with a band, texts of each kind (wrapped and underlined, rotated, justified), a line
// and a picture; a second, empty page; a dictionary with a category, a variable and aliases.
void FillRichTemplate(vl::TvlReport &report) {
    vl::TvlPage *page = report.Pages().Add();
    page->Name = "Page1";
    report.Pages().Add()->Name = "Page2";
    auto band = std::make_unique<vl::TvlBandView>();
    band->Name = "MasterData1";
    band->SetBandType(vl::btMasterData);
    band->SetBounds(0, 100, 700, 60);
    page->Add(std::move(band));
    auto wrapped = Memo("Memo1", 10, 110, "Dear [Name],\r\nthe long line that wraps at the edge of the box");
    wrapped->Flags |= vl::flWordWrap | vl::flUnderlines;
    wrapped->FrameTyp = 15;
    page->Add(std::move(wrapped));
    auto rotated = Memo("Memo2", 300, 10, "up the side");
    rotated->Alignment = vl::vltaVertical | vl::vltaMiddle;
    page->Add(std::move(rotated));
    auto justified = Memo("Memo3", 10, 200, "one two three four five six");
    justified->Alignment = vl::vltaJustify;
    justified->Flags |= vl::flWordWrap;
    justified->CharSpacing = 1;
    justified->LineSpacing = 4;
    page->Add(std::move(justified));
    auto line = std::make_unique<vl::TvlLineView>();
    line->Name = "Line1";
    line->SetBounds(10, 160, 500, 0);
    page->Add(std::move(line));
    vl_test::AddSmallBitmapPicture(*page);
    FillDictionary(report.Dictionary());
    report.ReportInfo.Comment = "seed";
}

// A prepared page holding the rich template's first page objects, written as the band engine
// writes them, in a file of the prepared-report writer.
std::vector<uint8_t> RichPreparedReport(vl::TvlReport &report) {
    vl::TvlEMFPages pages(nullptr);
    pages.Add(vl::TvlPage(9, 0, 0, vl::kDefaultBin, vl::kPortrait));
    rtl::TMemoryStream &objects = pages.PageRec(0).Objects;
    for (const auto &view : report.Pages().Page(0)->Objects) {
        // Bands are skipped; with the band gone the three memos, the line and the picture give the
        // five objects that ReadSeed requires of a prepared seed.
        if (view->TypeCode == vl::otBand) continue;
        view->RecordMode = vl::rmPrepared;
        // Copying Memo into EvaluatedLines gives each text its written lines as if already
        // evaluated.
        if (auto *memo = dynamic_cast<vl::TvlMemoView *>(view.get())) memo->EvaluatedLines.Assign(memo->Memo);
        // Each object is a type byte followed by the view's own stream, written in prepared mode;
        // the mode is put back right after so the template stays as built.
        vl::WriteByte(objects, view->TypeCode);
        view->SaveToStream(objects);
        view->RecordMode = vl::rmTemplate;
    }
    rtl::TMemoryStream file;
    pages.SaveToStream(file);
    return file.Bytes();
}

// kind, index, then three strings of a byte length and the bytes.
void WriteOldEntry(rtl::TStream &stream, uint8_t kind, int32_t index,
                   std::initializer_list<std::string> texts) {
    vl::WriteByte(stream, kind);
    vl::WriteInteger(stream, index);
    for (const std::string &text : texts) {
        // The length is one byte, so each text must stay under 256 bytes or the cast cuts the
        // length.
        vl::WriteByte(stream, static_cast<uint8_t>(text.size()));
        stream.WriteBuffer(text.data(), text.size());
    }
}

class FuzzSeeds : public ::testing::Test, protected vl_test::ReportFixture {
protected:
    FuzzSeeds() { vl::LinkPageModel(); }

    // Seeds by target and file name.
    std::map<std::string, std::map<std::string, std::vector<uint8_t>>> MakeSeeds() {
        std::map<std::string, std::map<std::string, std::vector<uint8_t>>> seeds;
        {
            vl::TvlReport report;
            FillRichTemplate(report);
            seeds["template"]["rich.vlf"] = vl_test::TemplateBytes(report);
            seeds["vlp"]["rich.vlp"] = RichPreparedReport(report);
            // The process id keeps parallel runs from sharing a scratch file; the same path is
            // reused for both template files and the dictionary, then removed.
            const fs::path scratch = fs::temp_directory_path() / ("vl_seed_" + std::to_string(::getpid()));
            rtl::TStringList description;
            description.Add("An envelope");
            description.Add("with a picture");
            QImage picture(5, 4, QImage::Format_RGB32);
            picture.fill(QColor(10, 20, 30));
            report.SaveTemplateFile(scratch.string(), description, picture);
            seeds["vlt"]["with_picture.vlt"] = ReadBytes(scratch);
            // A null QImage gives the variant without a picture.
            report.SaveTemplateFile(scratch.string(), description, QImage());
            seeds["vlt"]["no_picture.vlt"] = ReadBytes(scratch);
            report.Dictionary().SaveToFile(scratch.string());
            seeds["vld"]["current.vld"] = ReadBytes(scratch);
            fs::remove(scratch);
        }
        {
            vl::TvlReport report;
            report.Pages().Add()->Name = "Page1";
            seeds["template"]["one_page.vlf"] = vl_test::TemplateBytes(report);
        }
        // The older layouts the dictionary reader still takes: marker -1, and the oldest one
        // (entries of kind, index and three short strings, then the display order).
        vl_test::Bytes older;
        // Each builder call appends one field of the given width; 0xFFFF is -1 in a 16-bit field,
        // the marker the comment above names.
        older.u8(25).u16(0xFFFF).i32(2);
        older.u16(4).raw(" Cat").u8(0).u16(0).u8(0);
        older.u16(1).raw("V").u8(0).u16(6).raw("1 + 2 ").u8(0);
        older.i32(0).i32(0);
        seeds["vld"]["older_marker.vld"] = older.data;
        rtl::TMemoryStream oldest;
        vl::WriteByte(oldest, 20);
        // The count of 2 matches the two entries written next.
        vl::WriteInteger(oldest, 2);
        WriteOldEntry(oldest, 1, 0, {"Table1", "NAME", "Nm"});
        WriteOldEntry(oldest, 2, 1, {"", "1 + 2", "Sum"});
        rtl::TStringList order;
        // The display order names the entries by their third strings, Nm and Sum, after Cat.
        for (const char *line : {"Cat", " Nm", " Sum"}) order.Add(line);
        vl::WriteMemo(oldest, order);
        seeds["vld"]["oldest_layout.vld"] = oldest.Bytes();
        return seeds;
    }

    // Reads a seed with its target's reader; the text of the error it raised or showed, if any.
    std::string ReadSeed(const std::string &target, const fs::path &path) {
        // Cleared so only messages shown while reading this seed count as an error.
        box.shown.clear();
        try {
            vl::TvlReport report;
            if (target == "template") {
                vl_test::LoadTemplateBytes(report, ReadBytes(path));
            } else if (target == "vlt") {
                rtl::TStringList description;
                QImage picture;
                report.LoadTemplateFile(path.string(), description, true, picture);
            } else if (target == "vlp") {
                vl::TvlEMFPages pages(nullptr);
                rtl::TMemoryStream stream(ReadBytes(path));
                pages.LoadFromStream(stream);
                // A prepared seed must also yield a page that builds with at least five objects.
                if (pages.Count() == 0) return "no pages";
                pages.BuildPage(0);
                if (pages.PageRec(0).Page->Count() < 5) return "objects missing";
            } else if (target == "vld") {
                report.Dictionary().LoadFromFile(path.string());
            }
        } catch (const std::exception &error) {
            return error.what();
        }
        // A reader that shows a message instead of throwing fails too; the first shown text is
        // returned.
        return box.shown.empty() ? "" : box.shown.front().text;
    }
};

TEST_F(FuzzSeeds, EverySeedReadsWithoutAnError) {
    const auto seeds = MakeSeeds();
    const char *rewrite = std::getenv("VL_WRITE_FUZZ_SEEDS");
    if (rewrite && std::string(rewrite) == "1") {
        for (const auto &[target, files] : seeds) {
            fs::create_directories(kCorpus / target);
            for (const auto &[name, bytes] : files) WriteBytes(kCorpus / target / name, bytes);
        }
    }
    for (const auto &[target, files] : seeds) {
        for (const auto &[name, bytes] : files) {
            const fs::path path = kCorpus / target / name;
            // ASSERT stops at the first missing file, since reading it would report a misleading
            // error.
            ASSERT_TRUE(fs::exists(path)) << path << " is missing; run with VL_WRITE_FUZZ_SEEDS=1";
            EXPECT_EQ(ReadSeed(target, path), "") << path;
        }
    }
}

}  // namespace
