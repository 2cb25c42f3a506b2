/*
 * Tests TvlReport::EditPreparedPage, which opens a designer on a prepared page and puts the
 * template back afterwards. The fixture makes a template page Template1 holding Memo1, inserts it
 * as prepared page 0, keeps that page's object bytes, and installs a designer factory whose
 * EditingDesigner records what pages the master report holds, adds a line named Added1, marks
 * itself modified and can throw. The fake message box answers the save question, and
 * ExpectTemplateBack checks that pages, objects, the active designer and its page all come back.
 */
#include <gtest/gtest.h>

#include "engine/memo/memo_view.h"
#include "engine/objects/line_view.h"
#include "engine/prepared/prepared_pages.h"
#include "platform/exceptions.h"
#include "tests/engine/report/report_test_support.h"

namespace {

// A designer that adds a line to the page it edits, reports a change, and can fail instead.
class EditingDesigner : public vl_test::FakeDesigner {
public:
    // The name is written through a reference to the fixture's string, which outlives the
    // designer.
    explicit EditingDesigner(std::string &sawPageName, bool fail) : sawPageName_(sawPageName), fail_(fail) {}
    int ShowModal() override {
        vl::TvlPages &pages = vl::MasterReport->Pages();
        // A single page gives its name; any other count gives the count in parentheses.
        sawPageName_ =
            pages.Count() == 1 ? pages.Page(0)->Name : "(pages: " + std::to_string(pages.Count()) + ")";
        auto line = std::make_unique<vl::TvlLineView>();
        line->Name = "Added1";
        pages.Page(0)->Add(std::move(line));
        // The designer is marked modified before it may throw, yet the failing test expects no
        // save question at all.
        modified = true;
        if (fail_) throw rtl::EInvalidOperation("designer failed");
        return vl::mrOk;
    }

private:
    std::string &sawPageName_;
    bool fail_;
};

class EditPreparedPage : public ::testing::Test, protected vl_test::ReportFixture {
protected:
    EditPreparedPage() {
        vl::TvlPage *page = report.Pages().Add();
        page->Name = "Template1";
        auto memo = std::make_unique<vl::TvlMemoView>();
        memo->Name = "Memo1";
        page->Add(std::move(memo));
        report.EMFPages().Insert(0, *page);
        // Kept to prove that a No answer or a failure leaves the prepared page exactly as stored.
        preparedBytes = report.EMFPages().PageRec(0).Objects.Bytes();
        // The factory also checks it is given the report that holds the page and told it is not
        // the first instance.
        vl::DesignerFormClass = [this](vl::TvlReport &edited, bool firstInstance) {
            EXPECT_EQ(&edited, &report) << "the page is edited in the report that holds it";
            EXPECT_FALSE(firstInstance);
            return std::make_unique<EditingDesigner>(sawPageName, failDesigner);
        };
        vl::ActiveDesigner = &outer;
        outer.Page = page;
    }

    void ExpectTemplateBack() {
        ASSERT_EQ(report.Pages().Count(), 1);
        EXPECT_EQ(report.Pages().Page(0)->Name, "Template1");
        ASSERT_EQ(report.Pages().Page(0)->Count(), 1);
        EXPECT_EQ(report.Pages().Page(0)->Object(0)->Name, "Memo1");
        EXPECT_EQ(vl::ActiveDesigner, &outer);
        EXPECT_EQ(outer.Page, report.Pages().Page(0));
    }

    vl::TvlReport report;
    vl_test::FakeDesigner outer;
    std::vector<uint8_t> preparedBytes;
    std::string sawPageName;
    bool failDesigner = false;
};

TEST_F(EditPreparedPage, AnsweringNoKeepsThePageAsPrepared) {
    box.answer = vl::idNo;
    report.EditPreparedPage(0);
    EXPECT_EQ(sawPageName, "");  // the prepared page's own page object, not the template's
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "Save changes?");
    EXPECT_EQ(box.shown[0].caption, "Confirm");
    EXPECT_EQ(box.shown[0].flags, vl::mbYesNo | vl::mbIconQuestion);
    EXPECT_EQ(report.EMFPages().PageRec(0).Objects.Bytes(), preparedBytes);
    // Rebuilding from the kept bytes gives no objects, so the added line was not written back.
    report.EMFPages().BuildPage(0);
    EXPECT_EQ(report.EMFPages().PageRec(0).Page->Count(), 0);
    ExpectTemplateBack();
}

TEST_F(EditPreparedPage, AnsweringYesWritesThePageBack) {
    box.answer = vl::idYes;
    report.EditPreparedPage(0);
    // Yes changes the stored bytes, and the page rebuilt from them holds exactly the added line.
    EXPECT_NE(report.EMFPages().PageRec(0).Objects.Bytes(), preparedBytes);
    report.EMFPages().BuildPage(0);
    ASSERT_EQ(report.EMFPages().PageRec(0).Page->Count(), 1);
    EXPECT_EQ(report.EMFPages().PageRec(0).Page->Object(0)->Name, "Added1");
    ExpectTemplateBack();
}

TEST_F(EditPreparedPage, AFailingDesignerStillRestoresEverything) {
    failDesigner = true;
    // The designer's error reaches the caller, no question is asked, and the prepared bytes and
    // template are restored.
    EXPECT_THROW(report.EditPreparedPage(0), rtl::EInvalidOperation);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(report.EMFPages().PageRec(0).Objects.Bytes(), preparedBytes);
    report.EMFPages().BuildPage(0);
    EXPECT_EQ(report.EMFPages().PageRec(0).Page->Count(), 0);
    ExpectTemplateBack();
}

// The template comes back from a copy with its objects' IDs, and a designer that was on its
// second page is on the second page again.
TEST_F(EditPreparedPage, TheOuterDesignerGetsItsPageAndTheObjectsTheirIDs) {
    vl::TvlPage *second = report.Pages().Add();
    second->Name = "Template2";
    // Add returns the added view, so its ID can be set in the same line; IDs 40 and 41 must come
    // back on the restored pages.
    second->Add(std::make_unique<vl::TvlLineView>())->ID = 41;
    report.Pages().Page(0)->Object(0)->ID = 40;
    outer.Page = second;
    box.answer = vl::idNo;

    report.EditPreparedPage(0);
    ASSERT_EQ(report.Pages().Count(), 2);
    EXPECT_EQ(outer.Page, report.Pages().Page(1));
    // The outer designer showed no page while the template was away, then its own again.
    EXPECT_EQ(outer.shownPages, (std::vector<int>{-1, 1}));
    EXPECT_EQ(report.Pages().Page(0)->Object(0)->ID, 40);
    EXPECT_EQ(report.Pages().Page(1)->Object(0)->ID, 41);
}

TEST_F(EditPreparedPage, NothingHappensWithoutADesigner) {
    // Without a factory no designer opens, the template is untouched and the recorded name stays
    // empty.
    vl::DesignerFormClass = nullptr;
    report.EditPreparedPage(0);
    ExpectTemplateBack();
    EXPECT_EQ(sawPageName, "");
}

}  // namespace
