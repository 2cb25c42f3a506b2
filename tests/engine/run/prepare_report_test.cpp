/*
 * Tests PrepareReport from start to end: what it prints, the state it leaves in the template and
 * in globals, and how it ends on a calculation error, Cancel, STOPREPORT, a nested call, a
 * protected template or an empty one. RowsTemplate builds one tall master data band, so 5 records
 * give three pages and 20 records give ten. Many tests loop over a setting within one fixture,
 * clearing the pages and the message record between rounds. The progress window, the message-box
 * record, CancelProgressOnEvent and ErrorBoxes come from RunFixture, and FindPageRun shows whether
 * a page's run state is still allocated.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "engine/parser/parser.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "engine/progress/progress_form.h"
#include "engine/variables.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "tests/engine/run/run_fixture.h"
#include "tools/envelopes/envelope_template.h"

using namespace vl;

namespace vl_test {
namespace {

using Pages = std::vector<std::string>;

class PrepareReportTest : public RunFixture {
protected:
    // A title band and a master data band of 400 over `records` counted records: two rows fit
    // on a page.
    void RowsTemplate(int records, const std::string &rowText) {
        TvlPage &page = AddPage();
        // The records argument goes to the band as its count text, so the band prints that many
        // rows.
        AddBand(page, btMasterData, "MasterData1", 100, 400, std::to_string(records));
        AddMemo(page, "Row", 20, 110, 400, 20, rowText);
    }
};

TEST_F(PrepareReportTest, TextObjectPrintsAVariableAndTheTemplateStaysAsItWas) {
    TvlPage &page = AddPage();
    AddBand(page, btReportTitle, "ReportTitle1", 30, 40);
    TvlMemoView &memo = AddMemo(page, "Greeting", 20, 40, 300, 20, "Hello [Who]");
    GlobalVariables->SetValue("WHO", "World");
    // The handler changes the template text during the run; the page shows the change, while the
    // template afterwards holds the original text, so the run prints from a copy.
    report_->OnBeginDoc = [&memo] { memo.Memo.SetText("Hello [Who]!"); };

    EXPECT_TRUE(report_->PrepareReport());
    EXPECT_EQ(PageTexts(), (Pages{"Hello World!"}));
    const TvlMemoView *restored =
        dynamic_cast<TvlMemoView *>(report_->Pages().Page(0)->FindObject("Greeting"));
    ASSERT_NE(restored, nullptr);
    // The restored text is read back with a CRLF ending after its one line.
    EXPECT_EQ(restored->Memo.Text(), "Hello [Who]\r\n");
    // After the run the globals are back to design mode and out of first-pass mode.
    EXPECT_EQ(DocumentMode, dmDesigning);
    EXPECT_FALSE(FirstPassMode);
    EXPECT_TRUE(box.shown.empty());
}

// The template is read back from a copy after the run: its objects are new, but keep the IDs
// a designer's undo steps and selection hold them by, and a designer around the run keeps
// its page.
TEST_F(PrepareReportTest, TemplateObjectsKeepTheirIDsAndADesignerItsPage) {
    RowsTemplate(3, "Row [LINE#]");
    TvlPage &second = AddPage();
    AddMemo(second, "Note", 20, 40, 300, 20, "Note");
    AddMemo(second, "Other", 20, 80, 300, 20, "Other");
    const auto ids = [this] {
        std::vector<std::pair<std::string, int32_t>> all;
        for (int i = 0; i < report_->Pages().Count(); ++i)
            for (const auto &view : report_->Pages().Page(i)->Objects) all.emplace_back(view->Name, view->ID);
        return all;
    };
    // IDs numbered from 100 differ from the defaults, so equal name and ID pairs before and after
    // show each restored object took its template object's ID.
    int32_t nextID = 100;
    for (int i = 0; i < report_->Pages().Count(); ++i)
        for (const auto &view : report_->Pages().Page(i)->Objects) view->ID = nextID++;
    const auto before = ids();
    FakeDesigner designer;
    // The designer holds the second page; after the run it must point at the restored second page,
    // not at the one the run replaced.
    designer.Page = &second;
    ActiveDesigner = &designer;

    EXPECT_TRUE(report_->PrepareReport());
    EXPECT_EQ(ids(), before);
    EXPECT_EQ(designer.Page, report_->Pages().Page(1));
    // Shown anew once, as a page change of the designer: the objects it held were replaced.
    EXPECT_EQ(designer.shownPages, std::vector<int>{1});
    ActiveDesigner = nullptr;
}

// Both rounds must print the same texts; TOTALPAGES reads 3 on every row because the first pass
// has already counted the pages.
TEST_F(PrepareReportTest, TwoPassReportPrintsTotalPagesWithAndWithoutTheProgressWindow) {
    for (const bool showProgress : {false, true}) {
        SCOPED_TRACE(showProgress ? "progress window" : "direct");
        report_->Pages().Clear();
        RowsTemplate(5, "Row [LINE#] on [PAGE#] of [TOTALPAGES]");
        report_->TwoPass = -1;
        report_->ShowProgress = showProgress;
        EXPECT_TRUE(report_->PrepareReport());
        EXPECT_EQ(PageTexts(), (Pages{"Row 1 on 1 of 3, Row 2 on 1 of 3", "Row 3 on 2 of 3, Row 4 on 2 of 3",
                                      "Row 5 on 3 of 3"}));
        // The run leaves TwoPass nonzero.
        EXPECT_NE(report_->TwoPass, 0);
    }
    // Only the round with showProgress true uses the window, hence one run, whose last label shows
    // page 3 of 3.
    ASSERT_NE(progressWindow_, nullptr);
    EXPECT_EQ(progressWindow_->RunCount(), 1);
    EXPECT_EQ(progressWindow_->Label1History().back(), "Processing page:  3 from 3");
}

TEST_F(PrepareReportTest, SinglePassShowsNoTotalAndTotalPagesIsZero) {
    // The stale 12 must not print: a single pass prints TOTALPAGES as 0, and its label has no
    // total.
    TotalPages = 12;  // left from an earlier two-pass run
    for (const bool showProgress : {false, true}) {
        report_->Pages().Clear();
        RowsTemplate(1, "[TOTALPAGES]");
        report_->ShowProgress = showProgress;
        EXPECT_TRUE(report_->PrepareReport());
        EXPECT_EQ(PageTexts(), (Pages{"0"})) << showProgress;
    }
    EXPECT_EQ(progressWindow_->Label1History().back(), "Processing page:  1");
}

// Each round clears the record first, so exactly one message is shown per failed run, its lines
// joined with CR.
TEST_F(PrepareReportTest, CalculationErrorShowsOneMessageClearsThePagesAndReturnsFalse) {
    for (const bool showProgress : {false, true}) {
        SCOPED_TRACE(showProgress ? "progress window" : "direct");
        box.shown.clear();
        report_->Pages().Clear();
        RowsTemplate(3, "Row [NoSuchName]");
        report_->ShowProgress = showProgress;
        EXPECT_FALSE(report_->PrepareReport());
        EXPECT_EQ(report_->EMFPages().Count(), 0);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].caption, "Error");
        EXPECT_EQ(box.shown[0].flags, mbIconError);
        EXPECT_EQ(
            box.shown[0].text,
            "An error occured during calculating\rRow [NoSuchName]\r\rReport: Envelopes\rObject: Row\r\r"
            "Undefined symbol \"NOSUCHNAME\"");
        // The error state is cleared again once the run has ended.
        EXPECT_FALSE(ErrorFlag);
    }
}

TEST_F(PrepareReportTest, ObjectScriptsReachTheReportAndTheirChangesAreUndone) {
    RowsTemplate(3, "No. [Count]");
    auto &row = *report_->Pages().Page(0)->FindObject("Row");
    // Each record runs the script, so Count prints 1, 2 and 3; the move to Left 300 happens on the
    // copy, and the template keeps Left 20.
    row.ScriptLines.SetText("begin Inc(Count); Left := 300 end");
    GlobalVariables->SetValue("COUNT", 0);
    EXPECT_TRUE(report_->PrepareReport());
    EXPECT_EQ(PageTexts(), (Pages{"No. 1, No. 2", "No. 3"}));
    EXPECT_EQ(report_->Pages().Page(0)->FindObject("Row")->Left, 20);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(PrepareReportTest, CancelInTheProgressWindowReturnsFalse) {
    RowsTemplate(20, "Row [LINE#]");
    // In a single pass the pages made before Cancel stay: more than none and fewer than the ten
    // that 20 records would give.
    CancelProgressOnEvent(2);
    EXPECT_FALSE(report_->PrepareReport());
    const int kept = report_->EMFPages().Count();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 10);
    EXPECT_EQ(ErrorBoxes(), 0);
}

TEST_F(PrepareReportTest, CancelDuringTheFirstPassClearsThePages) {
    RowsTemplate(20, "Row [LINE#]");
    // With two passes Cancel arrives in the first pass, and no pages remain.
    report_->TwoPass = -1;
    CancelProgressOnEvent(2);
    EXPECT_FALSE(report_->PrepareReport());
    EXPECT_EQ(report_->EMFPages().Count(), 0);
    EXPECT_EQ(ErrorBoxes(), 0);
}

// A first pass that stops (Cancel, a calculation error) never reaches the final pass that
// frees the bands it set up: the run frees them itself, with the page's run state.
TEST_F(PrepareReportTest, AFirstPassThatStopsLeavesNoBandsBehind) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "calculation error");
        report_->Pages().Clear();
        RowsTemplate(20, cancel ? "Row [LINE#]" : "Row [NoSuchName]");
        report_->TwoPass = -1;
        // The error round passes 0, so only the bad expression stops its first pass.
        CancelProgressOnEvent(cancel ? 2 : 0);
        const TvlPage *page = report_->Pages().Page(0);
        bool runSeen = false;
        // runSeen proves the page had run state during the pass, which makes its absence
        // afterwards meaningful.
        report_->OnBeginBand = [&](TvlBand *) { runSeen = runSeen || FindPageRun(page) != nullptr; };
        EXPECT_FALSE(report_->PrepareReport());
        EXPECT_EQ(report_->EMFPages().Count(), 0);
        EXPECT_TRUE(runSeen);
        EXPECT_EQ(FindPageRun(page), nullptr);
        report_->OnBeginBand = nullptr;
    }
}

// Whatever stops the first pass (a bad expression in a row or in a total), the run ends with one error
// message and frees what the pass set up: a sanitized build reports anything left behind as a leak.
TEST_F(PrepareReportTest, AFirstPassStoppedByAnErrorEndsWithOneMessage) {
    struct Case {
        const char *what;
        const char *rowText;
        const char *footerText;
    };
    // A footer with its total is added only when footerText is not empty, so the second case fails
    // in SUM rather than in a row.
    for (const Case &c : {Case{"bad expression", "Row [NoSuchName]", ""},
                          Case{"total over a bad expression", "Row [LINE#]", "[SUM([NoSuchName])]"}}) {
        SCOPED_TRACE(c.what);
        box.shown.clear();
        report_->Pages().Clear();
        RowsTemplate(20, c.rowText);
        TvlPage &page = *report_->Pages().Page(0);
        if (*c.footerText) {
            AddBand(page, btMasterFooter, "MasterFooter1", 600, 40);
            AddMemo(page, "Total", 20, 610, 400, 20, c.footerText);
        }
        report_->TwoPass = -1;
        EXPECT_FALSE(report_->PrepareReport());
        EXPECT_EQ(report_->EMFPages().Count(), 0);
        EXPECT_EQ(ErrorBoxes(), 1);
        EXPECT_EQ(FindPageRun(report_->Pages().Page(0)), nullptr);
    }
}

// Records of no height start no page, so Cancel must get through between records as well.
TEST_F(PrepareReportTest, CancelStopsAOnePageRunOfAHundredThousandEmptyRecords) {
    TvlPage &page = AddPage();
    // A band of height 0 fits every record on one page, so only a Cancel between records can stop
    // the run.
    AddBand(page, btMasterData, "MasterData1", 100, 0, "100000");
    int printed = 0;
    report_->OnBeginBand = [&](TvlBand *band) { printed += band->Type == btMasterData; };
    CancelProgressOnEvent(3);
    EXPECT_FALSE(report_->PrepareReport());
    EXPECT_EQ(report_->EMFPages().Count(), 1);
    EXPECT_GT(printed, 0);
    // A bound far below 100000 shows the Cancel was honoured long before the records ran out.
    EXPECT_LE(printed, 1001);
    report_->OnBeginBand = nullptr;
}

TEST_F(PrepareReportTest, StopReportEndsTheRunKeepingItsPages) {
    RowsTemplate(20, "Row [LINE#]");
    // Once two pages exist, each print event calls STOPREPORT, so no third page is started.
    report_->OnBeforePrint = [this](rtl::TStringList &, TvlView *) {
        if (report_->EMFPages().Count() == 2) {
            rtl::Variant value;
            report_->CallFunction("STOPREPORT", "", "", "", value);
        }
    };
    report_->ShowProgress = false;
    EXPECT_TRUE(report_->PrepareReport());
    EXPECT_EQ(report_->EMFPages().Count(), 2);
    report_->ShowProgress = true;
    // With the progress window the same stop makes PrepareReport return false, yet the two pages
    // are kept.
    EXPECT_FALSE(report_->PrepareReport());
    EXPECT_EQ(report_->EMFPages().Count(), 2);
}

TEST_F(PrepareReportTest, ARunCannotBeStartedWhileOneRuns) {
    RowsTemplate(1, "Row");
    bool refused = false;
    // A nested PrepareReport throws EInvalidOperation; the outer run is not disturbed and still
    // prints its row.
    report_->OnBeginDoc = [&] {
        try {
            report_->PrepareReport();
        } catch (const rtl::EInvalidOperation &) {
            refused = true;
        }
    };
    EXPECT_TRUE(report_->PrepareReport());
    EXPECT_TRUE(refused);
    EXPECT_EQ(PageTexts(), (Pages{"Row"}));
    // Once it has ended, the next run starts.
    report_->OnBeginDoc = nullptr;
    EXPECT_TRUE(report_->PrepareReport());
}

TEST_F(PrepareReportTest, ProtectedTemplateIsRestoredWithoutAskingForItsPassword) {
    RowsTemplate(1, "Row");
    report_->ReportInfo.PasswordProtected = 1;
    report_->ReportInfo.Password = "secret";
    int asks = 0;
    // The factory counts each prompt it would make; a count of 0 shows restoring the template
    // never asked for the password.
    SetPasswordPromptFactory([&asks] {
        ++asks;
        return std::make_unique<TvlCannedPasswordPrompt>();
    });
    EXPECT_TRUE(report_->PrepareReport());
    // Resetting the factory keeps it from reaching later tests.
    SetPasswordPromptFactory({});
    EXPECT_EQ(asks, 0);
    EXPECT_EQ(PageTexts(), (Pages{"Row"}));
    EXPECT_NE(report_->Pages().Page(0)->FindObject("Row"), nullptr);
    EXPECT_EQ(report_->ReportInfo.Password, "secret");
}

TEST_F(PrepareReportTest, EmptyTemplateGivesNoPagesAndNoPreview) {
    int previews = 0;
    // An empty template prepares with success but gives no pages, so PrepareAndPreview shows no
    // preview; one row later it shows one.
    ReportLinks.ShowPreview = [&](TvlReport &) { ++previews; };
    EXPECT_TRUE(report_->PrepareReport());
    report_->PrepareAndPreview();
    EXPECT_EQ(report_->EMFPages().Count(), 0);
    EXPECT_EQ(previews, 0);

    RowsTemplate(1, "Row");
    report_->PrepareAndPreview();
    EXPECT_EQ(previews, 1);
}

TEST_F(PrepareReportTest, EnvelopeTemplateGivesOnePageWithTheAddressee) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The envelope template is written to a temporary file and read back, so it goes through the
    // file format before it is prepared.
    const std::string fileName = QDir(folder.path()).filePath("1.vlf").toUtf8().toStdString();
    {
        TvlReport writer;
        vl_envelopes::FillEnvelopeTemplate(writer, vl_envelopes::kEnvelopeSizes[0]);
        writer.SaveToFile(fileName);
    }
    ASSERT_TRUE(report_->LoadFromFile(fileName));
    EXPECT_TRUE(report_->PrepareReport());
    const Pages pages = PageTexts();
    ASSERT_EQ(pages.size(), 1u);
    // The expected addressee text is converted with rtl::FromUtf8 before it is searched for in the
    // single page.
    EXPECT_NE(pages[0].find(rtl::FromUtf8("××× 先生（收）")), std::string::npos) << pages[0];
    EXPECT_TRUE(box.shown.empty());
}

}  // namespace
}  // namespace vl_test
