/*
 * Loads every prefix and many one-byte changes of one valid template, and records any exception
 * that escapes the read as a failure; whether the reader accepts a stream is not checked.
 */
#include <gtest/gtest.h>

#include "engine/dictionary/data_dictionary.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "tests/engine/report/report_test_support.h"

namespace {

// Every cut and many single-byte changes of a valid template: the reader may refuse the
// stream, but it always returns, with at least its last good state or one empty page, and
// never lets an error escape.
class TemplateDamage : public ::testing::Test, protected vl_test::ReportFixture {
protected:
    // One page with a master data band, a two-line memo with a bracketed expression, a line, a
    // dictionary entry and a comment, so the bytes run through page, object, dictionary and
    // trailer sections.
    static std::vector<uint8_t> ValidTemplate() {
        vl::TvlReport report;
        vl::TvlPage *page = report.Pages().Add();
        page->Name = "Page1";
        auto band = std::make_unique<vl::TvlBandView>();
        band->Name = "MasterData1";
        band->SetBandType(vl::btMasterData);
        page->Add(std::move(band));
        auto memo = std::make_unique<vl::TvlMemoView>();
        memo->Name = "Memo1";
        memo->Memo.SetText("a\r\nb [x]");
        page->Add(std::move(memo));
        auto line = std::make_unique<vl::TvlLineView>();
        line->Name = "Line1";
        page->Add(std::move(line));
        report.Dictionary().VariableList.SetValue(" Cat", "");
        report.ReportInfo.Comment = "comment";
        return vl_test::TemplateBytes(report);
    }

    // The report's state after the read is not examined; an exception becomes a failure that names
    // the damage, and the loop goes on.
    void LoadQuietly(const std::vector<uint8_t> &bytes, const std::string &what) {
        vl::TvlReport report;
        try {
            vl_test::LoadTemplateBytes(report, bytes);
        } catch (const std::exception &error) {
            ADD_FAILURE() << what << ": " << error.what();
        }
    }
};

TEST_F(TemplateDamage, EveryCutEndsInAResult) {
    const std::vector<uint8_t> valid = ValidTemplate();
    // Sizes 0 to size-1: the empty stream and every proper prefix.
    for (std::size_t size = 0; size < valid.size(); ++size)
        LoadQuietly(std::vector<uint8_t>(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(size)),
                    "cut to " + std::to_string(size));
}

TEST_F(TemplateDamage, SingleByteChangesEndInAResult) {
    const std::vector<uint8_t> valid = ValidTemplate();
    for (std::size_t at = 0; at < valid.size(); ++at) {
        // Six values per position, the extremes of signed and unsigned bytes among them, give 6 ×
        // size loads in all.
        for (uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
            std::vector<uint8_t> damaged = valid;
            damaged[at] = value;
            LoadQuietly(damaged, "byte " + std::to_string(at) + " := " + std::to_string(value));
        }
    }
}

}  // namespace
