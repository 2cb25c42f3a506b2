/*
 * Drives dialog pages through InitReport and DoneReport with fakes standing in for the page's
 * form, its hosted controls and the script, progress and error hooks. Each fake appends a tagged
 * entry ending in ';' to one shared log, so every test checks the order of the page's steps as
 * text. The fixture installs PageFormClass and the PageLinks lambdas, and the fake form answers
 * ShowModal with the fixture's userAnswer. For report pages the tests check only that the run is
 * handed to the InitReportPage and DoneReportPage hooks. Script editing is checked to go through a
 * copy held by a control.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/objects/control.h"
#include "engine/page/page.h"
#include "platform/exceptions.h"
#include "tests/engine/page/page_test_support.h"
#include "tests/engine/view/view_test_support.h"

namespace {

// Records what the page does to its form; answers ShowModal with `answer`.
class FakePageForm : public vl::TvlPageForm {
public:
    // log_ refers to the fixture's string, which must therefore outlive every form the page holds.
    explicit FakePageForm(std::string &log) : log_(log) {}
    // Writing "freed;" here lets a test see exactly when the page drops its form.
    ~FakePageForm() override { log_ += "freed;"; }
    bool IsVisible() const override { return false; }
    void Show() override {}
    bool HasComponent(const std::string &) const override { return false; }
    void SetBorderStyle(uint8_t style) override { log_ += "border " + std::to_string(style) + ";"; }
    void SetCaption(const std::string &caption) override { log_ += "caption " + caption + ";"; }
    void SetColor(vl::TColorValue) override {}
    void SetBoundsPx(int l, int t, int w, int h) override {
        log_ += "bounds " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," +
                std::to_string(h) + ";";
    }
    void SetPosition(uint8_t position) override { log_ += "position " + std::to_string(position) + ";"; }
    int ModalResult() const override { return modalResult_; }
    void SetModalResult(int result) override { modalResult_ = result; }
    // Returns answer, not modalResult_, so the user's reply and the script's result stay apart;
    // "shown;" marks that the form was asked at all.
    int ShowModal() override {
        log_ += "shown;";
        return answer;
    }

    int answer = vl::mrOk;

private:
    std::string &log_;
    int modalResult_ = vl::mrNone;
};

// Stands in for the widget a TvlControl hosts. It records only the parent form the page gives it
// and the visibility the page sets; its geometry is all zero and painting does nothing.
class HostedStub : public vl::TvlDialogControl {
public:
    void SetParent(vl::TvlDialogForm *form) override { parent = form; }
    int LeftPx() const override { return 0; }
    int TopPx() const override { return 0; }
    int WidthPx() const override { return 0; }
    int HeightPx() const override { return 0; }
    void SetBounds(int, int, int, int) override {}
    void SetVisible(bool value) override { visible = value; }
    void PaintTo(QImage &) override {}

    vl::TvlDialogForm *parent = nullptr;
    bool visible = true;
};

// The scripts here are one line: a number is the modal result the script sets (MODALRESULT),
// "fail" raises an error.
class DialogPage : public ::testing::Test, protected vl_test::VirtualPrinterFixture {
protected:
    DialogPage() {
        page = vl_test::NewA4Page();
        page->PageType = vl::ptDialog;
        page->Caption = "Choose";
        // The factory reads userAnswer when the page asks for a form, so a case must set it before
        // InitReport.
        vl::PageFormClass = [this] {
            auto form = std::make_unique<FakePageForm>(log);
            form->answer = userAnswer;
            return form;
        };
        // The result is written into the current page's form, so the page must have set
        // CurrentPage and made its form before running the script. "fail" throws before std::stoi
        // is reached.
        vl::PageLinks.RunScriptLines = [this](const rtl::TStringList &lines) {
            log += "script;";
            if (lines[0] == "fail") throw rtl::EVariantError("Undefined symbol: X");
            static_cast<FakePageForm *>(vl::CurrentPage->Form.get())->SetModalResult(std::stoi(lines[0]));
        };
        vl::PageLinks.ShowCalcError = [this](const std::exception &error) {
            log += std::string("error ") + error.what() + ";";
        };
        // Returns the previous state so the page can put it back; progressVisible starts true, so
        // the first call reports true.
        vl::PageLinks.SetProgressVisible = [this](bool visible) {
            const bool was = progressVisible;
            progressVisible = visible;
            log += visible ? "progress shown;" : "progress hidden;";
            return was;
        };
    }

    // Wraps a HostedStub in a page-owned TvlControl and returns the stub. The pointer stays valid
    // only until DoneReport frees the page's controls.
    HostedStub *AddControl(bool visible) {
        auto control = std::make_unique<vl::TvlControl>();
        auto hosted = std::make_unique<HostedStub>();
        HostedStub *stub = hosted.get();
        control->HostedControl = std::move(hosted);
        control->Visible = visible;
        page->Add(std::move(control));
        return stub;
    }

    // Declared before the page: the page's form writes "freed;" into it when the page goes.
    std::string log;
    std::unique_ptr<vl::TvlPage> page;
    int userAnswer = vl::mrOk;
    bool progressVisible = true;
};

TEST_F(DialogPage, TheFormTakesThePageSettingsAndAnswersTheRun) {
    struct Case {
        const char *script;
        int userAnswer;
        bool shown;
        bool cancelled;
    };
    // A script result of 0 leaves the choice to the form and the user's answer. A result of 1 or 2
    // ends the run without showing the form: 1 leaves DialogCancelled false and 2 sets it,
    // whatever the user would have said.
    const Case cases[] = {
        {"0", vl::mrOk, true, false},
        {"0", vl::mrCancel, true, true},
        {"1", vl::mrCancel, false, false},  // the script answered: the form never appears
        {"2", vl::mrOk, false, true},
    };
    for (const Case &c : cases) {
        // Frees the previous case's form and controls so each case starts from an uninitialised
        // page; the log is cleared afterwards to drop its "freed;".
        page->DoneReport();
        log.clear();
        HostedStub *hidden = AddControl(false);
        AddControl(true);
        page->Script.SetText(c.script);
        userAnswer = c.userAnswer;
        // Seeded with the opposite of the expected value, so the later check proves that
        // InitReport wrote the flag.
        vl::DialogCancelled = !c.cancelled;

        page->InitReport();
        EXPECT_EQ(vl::CurrentPage, page.get());
        // A control marked invisible is still parented to the form, but its hosted widget is
        // hidden.
        EXPECT_EQ(hidden->parent, page->Form.get());
        EXPECT_FALSE(hidden->visible);
        // The progress indicator is hidden before the form takes the page's border, caption,
        // bounds and position. It is shown again only after the script and the optional ShowModal.
        EXPECT_EQ(
            log,
            std::string("progress hidden;border 3;caption Choose;bounds 220,120,380,300;position 4;script;") +
                (c.shown ? "shown;" : "") + "progress shown;")
            << c.script << " " << c.userAnswer;
        EXPECT_EQ(vl::DialogCancelled, c.cancelled) << c.script << " " << c.userAnswer;
        EXPECT_TRUE(progressVisible);
        EXPECT_TRUE(page->Initialized);
    }
}

TEST_F(DialogPage, WithoutControlsOrWhenInvisibleOnlyTheScriptRuns) {
    // With no controls the page neither sets up a form nor touches the progress indicator.
    page->Script.SetText("1");
    page->InitReport();
    EXPECT_EQ(log, "script;");
    EXPECT_TRUE(page->Initialized);

    log.clear();
    AddControl(true);
    // An invisible page also skips the form, but this second InitReport first frees the form left
    // by the first run.
    page->Visible = false;
    page->InitReport();
    EXPECT_EQ(log, "freed;script;");  // the form of the first run goes
}

TEST_F(DialogPage, AScriptErrorIsReportedAndTheFormStillAsks) {
    AddControl(true);
    page->Script.SetText("fail");
    page->InitReport();
    // The error goes to ShowCalcError and the run still goes on to ShowModal.
    EXPECT_NE(log.find("error Undefined symbol: X;shown;"), std::string::npos) << log;
}

TEST_F(DialogPage, TheEndOfTheRunFreesTheControlsAndTheForm) {
    AddControl(true);
    page->InitReport(true);  // the final pass of a two-pass report asks nothing again
    EXPECT_EQ(log, "");
    page->InitReport();
    log.clear();
    // In first-pass mode DoneReport keeps both the controls and the form. Only the later
    // DoneReport frees them and clears Initialized.
    vl::FirstPassMode = true;
    page->DoneReport();
    EXPECT_EQ(page->Count(), 1);
    vl::FirstPassMode = false;
    page->DoneReport();
    EXPECT_EQ(log, "freed;");
    EXPECT_EQ(page->Count(), 0);
    EXPECT_FALSE(page->Initialized);
}

TEST_F(DialogPage, ReportPagesHandTheirRunToBandSetUp) {
    page->PageType = vl::ptReport;
    // Report pages call these hooks instead of building a form: InitReport passes its final-pass
    // flag, and DoneReport follows.
    vl::PageLinks.InitReportPage = [this](vl::TvlPage &, bool finalPass) {
        log += finalPass ? "rewind;" : "init;";
    };
    vl::PageLinks.DoneReportPage = [this](vl::TvlPage &) { log += "done;"; };
    page->InitReport();
    page->InitReport(true);
    page->DoneReport();
    EXPECT_EQ(log, "init;rewind;done;");
}

TEST_F(DialogPage, TheScriptIsEditedThroughACopy) {
    page->Script.SetText("old");
    page->EditScript();  // no designer: nothing happens
    EXPECT_EQ(page->Script.Text(), "old\r\n");
    std::string seen;
    // The OnActivate editor hands the hook a TvlControl whose ScriptLines hold a copy of the page
    // script. Whatever the hook leaves there is written back to the page's Script.
    vl::DesignerEditorHooks.MemoEditorHook = [&seen](vl::TvlObject *object) {
        auto *holder = dynamic_cast<vl::TvlControl *>(object);
        ASSERT_NE(holder, nullptr);
        seen += holder->ScriptLines.Text();
        holder->ScriptLines.SetText("ModalResult := 1");
    };
    page->FillPropList();
    page->FindProp("OnActivate")->Editor(nullptr);
    EXPECT_EQ(seen, "old\r\n");
    EXPECT_EQ(page->Script.Text(), "ModalResult := 1\r\n");
}

}  // namespace
