/*
 * Tests that a report run handles dialog pages and multiple-record reports, with a dialog form
 * whose ShowModal the test answers and a stub hosted control that draws nothing. The fixture adds
 * a TvlControl factory to AddInObjects so controls come back from the template copy, and
 * AddDialogPage replaces PageFormClass with a factory of AnsweringForm. The destructor removes
 * only the registrations added since construction and restores the saved factory and
 * DialogCancelled, so this global state is as it was for the next test. Each test builds pages
 * with the RunFixture helpers, calls PrepareReport and compares the page texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/data/dataset.h"
#include "engine/designer_interface.h"
#include "engine/objects/control.h"
#include "engine/page/page_form.h"
#include "engine/registration.h"
#include "tests/engine/run/run_fixture.h"

using namespace vl;

namespace vl_test {
namespace {

using Pages = std::vector<std::string>;

// A dialog form answered by the test instead of a person.
class AnsweringForm : public TvlPageForm {
public:
    // answer is what every ShowModal returns; shown is a counter owned by the fixture and held by
    // reference, so it must outlive the form; onShow may be empty.
    AnsweringForm(int answer, int &shown, std::function<void()> onShow)
        : answer_(answer), shown_(shown), onShow_(std::move(onShow)) {}
    bool IsVisible() const override { return false; }
    void Show() override {}
    bool HasComponent(const std::string &) const override { return false; }
    void SetBorderStyle(uint8_t) override {}
    void SetCaption(const std::string &) override {}
    void SetColor(TColorValue) override {}
    void SetBoundsPx(int, int, int, int) override {}
    void SetPosition(uint8_t) override {}
    int ModalResult() const override { return mrNone; }
    void SetModalResult(int) override {}
    // Stands in for the modal loop: it counts each showing, runs the hook while the dialog would
    // be on screen, and returns the fixed answer as the modal result.
    int ShowModal() override {
        ++shown_;
        if (onShow_) onShow_();
        return answer_;
    }

private:
    int answer_;
    int &shown_;
    std::function<void()> onShow_;
};

// A hosted control with a fixed 10 by 10 size; every setter is ignored and painting draws nothing.
class StubControl : public TvlDialogControl {
public:
    void SetParent(TvlDialogForm *) override {}
    int LeftPx() const override { return 0; }
    int TopPx() const override { return 0; }
    int WidthPx() const override { return 10; }
    int HeightPx() const override { return 10; }
    void SetBounds(int, int, int, int) override {}
    void SetVisible(bool) override {}
    void PaintTo(QImage &) override {}
};

class PreparePagesTest : public RunFixture {
protected:
    // Controls come back from the template copy through their registered class, as a dialog
    // unit of the program registers them.
    PreparePagesTest() : formClass_(PageFormClass), addInCount_(AddInObjects.Count()) {
        // Each control this factory makes gets its own stub hosted control, like the control
        // AddDialogPage puts into the template.
        TvlAddInObjectInfo info;
        info.ClassName = "TvlControl";
        info.Create = [] {
            auto *control = new TvlControl;
            control->HostedControl = std::make_unique<StubControl>();
            return control;
        };
        AddInObjects.Add(std::move(info));
    }
    // Deleting from the end down to the saved count removes only this fixture's registrations and
    // leaves earlier ones in place.
    ~PreparePagesTest() override {
        while (AddInObjects.Count() > addInCount_) AddInObjects.Delete(AddInObjects.Count() - 1);
        PageFormClass = formClass_;
        DialogCancelled = false;
    }

    void AddDialogPage(int answer) {
        TvlPage &dialog = AddPage();
        dialog.PageType = ptDialog;
        auto control = std::make_unique<TvlControl>();
        control->HostedControl = std::make_unique<StubControl>();
        dialog.Add(std::move(control));
        // The factory captures the answer by value; each form records, from inside ShowModal,
        // whether the progress window was visible at that moment.
        PageFormClass = [this, answer] {
            return std::make_unique<AnsweringForm>(answer, dialogsShown_, [this] {
                progressVisibleDuringDialog_ = progressWindow_ && progressWindow_->Visible();
            });
        };
    }

    void AddTitlePage(const std::string &text) {
        TvlPage &page = AddPage();
        AddBand(page, btReportTitle, "ReportTitle1", 30, 40);
        AddMemo(page, "Title", 20, 40, 300, 20, text);
    }

    int dialogsShown_ = 0;
    // Starts true, so the EXPECT_FALSE checks fail if no dialog was ever shown and the hook never
    // ran.
    bool progressVisibleDuringDialog_ = true;

private:
    // The factory in place before the test, put back by the destructor.
    TvlPageFormFactory formClass_;
    // The number of add-in registrations at construction, which the destructor trims back to.
    int addInCount_;
};

TEST_F(PreparePagesTest, DialogPageComesFirstAndItsCancelClearsThePages) {
    // Both answers run in one fixture, so pages and the counter are reset each round; mrOk prints
    // the title page, and mrCancel makes PrepareReport return false with no pages.
    for (const int answer : {mrOk, mrCancel}) {
        SCOPED_TRACE(answer);
        report_->Pages().Clear();
        dialogsShown_ = 0;
        AddDialogPage(answer);
        AddTitlePage("Title");
        const bool result = report_->PrepareReport();
        EXPECT_EQ(dialogsShown_, 1);
        EXPECT_FALSE(progressVisibleDuringDialog_);
        EXPECT_EQ(result, answer == mrOk);
        EXPECT_EQ(PageTexts(), answer == mrOk ? Pages{"Title"} : Pages{});
        EXPECT_TRUE(box.shown.empty()) << (box.shown.empty() ? "" : box.shown[0].text);
        // The dialog page is back as the template had it.
        EXPECT_EQ(report_->Pages().Page(0)->Count(), 1);
    }
}

// TwoPass = -1 runs the template twice, but the dialog is shown only once, and the final pass
// prints TOTALPAGES as 1.
TEST_F(PreparePagesTest, TwoPassReportAsksItsDialogOnce) {
    AddDialogPage(mrOk);
    AddTitlePage("Title [TOTALPAGES]");
    report_->TwoPass = -1;
    EXPECT_TRUE(report_->PrepareReport());
    EXPECT_EQ(dialogsShown_, 1);
    EXPECT_EQ(PageTexts(), (Pages{"Title 1"}));
}

TEST_F(PreparePagesTest, MultipleReportRepeatsItsPagesPerRecord) {
    TvlUserDataset records;
    // The dataset ends after the count given by SetRangeEndCount.
    records.SetRangeEnd(TRangeEnd::reCount);
    report_->SetDataset(&records);
    // rtMultiple prepares the pages once per record: 3 records give three copies with PAGE# 1 to
    // 3, and 0 records still give one copy.
    report_->ReportType = rtMultiple;
    AddTitlePage("Copy [PAGE#]");
    for (const int count : {3, 0}) {
        records.SetRangeEndCount(count);
        EXPECT_TRUE(report_->PrepareReport());
        EXPECT_EQ(PageTexts(), count == 3 ? (Pages{"Copy 1", "Copy 2", "Copy 3"}) : (Pages{"Copy 1"}))
            << count;
    }
    // Detaches the local dataset before it is destroyed at the end of the test.
    report_->SetDataset(nullptr);
}

}  // namespace
}  // namespace vl_test
