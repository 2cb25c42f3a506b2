#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/objects/control.h"
#include "engine/page/form_bounds.h"
#include "engine/page/page.h"
#include "platform/exceptions.h"
#include "tests/engine/page/page_test_support.h"
#include "tests/engine/view/view_test_support.h"

namespace {

// Records what the page does to its form; answers ShowModal with `answer`.
class FakePageForm : public vl::TvlPageForm {
public:
    explicit FakePageForm(std::string &log) : log_(log) {}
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
    int ShowModal() override {
        log_ += "shown;";
        return answer;
    }

    int answer = vl::mrOk;

private:
    std::string &log_;
    int modalResult_ = vl::mrNone;
};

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
        vl::PageFormClass = [this] {
            auto form = std::make_unique<FakePageForm>(log);
            form->answer = userAnswer;
            return form;
        };
        vl::PageLinks.RunScriptLines = [this](const rtl::TStringList &lines) {
            log += "script;";
            if (lines[0] == "fail") throw rtl::EVariantError("Undefined symbol: X");
            static_cast<FakePageForm *>(vl::CurrentPage->Form.get())->SetModalResult(std::stoi(lines[0]));
        };
        vl::PageLinks.ShowCalcError = [this](const std::exception &error) {
            log += std::string("error ") + error.what() + ";";
        };
        vl::PageLinks.SetProgressVisible = [this](bool visible) {
            const bool was = progressVisible;
            progressVisible = visible;
            log += visible ? "progress shown;" : "progress hidden;";
            return was;
        };
    }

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
    const Case cases[] = {
        {"0", vl::mrOk, true, false},
        {"0", vl::mrCancel, true, true},
        {"1", vl::mrCancel, false, false},  // the script answered: the form never appears
        {"2", vl::mrOk, false, true},
    };
    for (const Case &c : cases) {
        page->DoneReport();
        log.clear();
        HostedStub *hidden = AddControl(false);
        AddControl(true);
        page->Script.SetText(c.script);
        userAnswer = c.userAnswer;
        vl::DialogCancelled = !c.cancelled;

        page->InitReport();
        EXPECT_EQ(vl::CurrentPage, page.get());
        EXPECT_EQ(hidden->parent, page->Form.get());
        EXPECT_FALSE(hidden->visible);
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
    page->Script.SetText("1");
    page->InitReport();
    EXPECT_EQ(log, "script;");
    EXPECT_TRUE(page->Initialized);

    log.clear();
    AddControl(true);
    page->Visible = false;
    page->InitReport();
    EXPECT_EQ(log, "freed;script;");  // the form of the first run goes
}

TEST_F(DialogPage, AScriptErrorIsReportedAndTheFormStillAsks) {
    AddControl(true);
    page->Script.SetText("fail");
    page->InitReport();
    EXPECT_NE(log.find("error Undefined symbol: X;shown;"), std::string::npos) << log;
}

TEST_F(DialogPage, TheEndOfTheRunFreesTheControlsAndTheForm) {
    AddControl(true);
    page->InitReport(true);  // the final pass of a two-pass report asks nothing again
    EXPECT_EQ(log, "");
    page->InitReport();
    log.clear();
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

std::string Text(const QRect &r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

std::string Text(const vl::TvlFormBounds &b) {
    return std::to_string(b.Left_px) + "," + std::to_string(b.Top_px) + " " + std::to_string(b.Width_px) +
           "x" + std::to_string(b.Height_px);
}

// The window shown for a dialog form keeps to the screen: a template claiming a form larger
// than any screen, or placed where none is, asks for no more than the screen holds, and no
// place plus size overflows.
TEST(DialogFormBounds, TheWindowShownKeepsToTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    const QRect second(1024, -200, 1280, 1024);  // a screen right of the first, reaching higher
    struct Case {
        vl::TvlFormBounds stored;
        QRect area;
        QRect shown;
    };
    const Case cases[] = {
        {{220, 120, 380, 300}, screen, {220, 120, 380, 300}},  // as designed
        {{0, 0, 1024, 768}, screen, {0, 0, 1024, 768}},        // at the bound
        {{0, 0, 1025, 769}, screen, {0, 0, 1024, 768}},        // just past it
        {{220, 120, 20000, 20000}, screen, {0, 0, 1024, 768}},
        {{0, 0, 16777216, 16777216}, screen, {0, 0, 1024, 768}},  // past the largest widget
        {{0, 0, INT_MAX, INT_MAX}, screen, {0, 0, 1024, 768}},
        {{644, 468, 380, 300}, screen, {644, 468, 380, 300}},  // touching the right and bottom edges
        {{645, 469, 380, 300}, screen, {644, 468, 380, 300}},  // one pixel past them
        {{-1, -1, 380, 300}, screen, {0, 0, 380, 300}},
        {{50000, -50000, 380, 300}, screen, {644, 0, 380, 300}},
        {{INT_MAX, INT_MAX, 380, 300}, screen, {644, 468, 380, 300}},
        {{INT_MAX - 10, 5, 100, 100}, screen, {924, 5, 100, 100}},  // left + width would overflow
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, screen, {0, 0, 1024, 768}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, screen, {0, 0, 1024, 768}},
        {{10, 20, 0, -5}, screen, {10, 20, 1, 1}},  // a stored zero or negative size still shows
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, screen, {0, 0, 1, 1}},
        {{1500, 100, 380, 300}, second, {1500, 100, 380, 300}},
        {{0, -300, 380, 300}, second, {1024, -200, 380, 300}},
        {{1100, 0, 3000, 3000}, second, {1024, -200, 1280, 1024}},
        {{220, 120, 20000, 20000}, QRect(), {0, 0, vl::kNoScreenWidth_px, vl::kNoScreenHeight_px}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Text(vl::ShownFormBounds(c.stored, c.area)), Text(c.shown))
            << Text(c.stored) << " on " << Text(c.area);
}

TEST(DialogFormBounds, TheCentreThatPicksTheScreenNeverOverflows) {
    struct Case {
        vl::TvlFormBounds stored;
        QPoint centre;
    };
    const Case cases[] = {
        {{220, 120, 380, 300}, {410, 270}},
        {{-100, -100, 50, 50}, {-75, -75}},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}},
        {{INT_MAX - 10, 0, 100, 0}, {INT_MAX, 0}},
    };
    for (const Case &c : cases) EXPECT_EQ(vl::FormCentre(c.stored), c.centre) << Text(c.stored);
}

// What the user does to the window shown is written back, side by side: a form larger than
// the screen keeps its size when only moved, and a window the user left alone changes nothing.
TEST(DialogFormBounds, TheUserChangesOnlyTheSidesMoved) {
    const vl::TvlFormBounds designed{220, 120, 380, 300};
    const vl::TvlFormBounds huge{220, 120, 20000, 20000};
    const QRect hugeShown(0, 0, 1024, 768);
    struct Case {
        const char *what;
        vl::TvlFormBounds stored;
        QRect shown;
        QRect now;
        vl::TvlFormBounds written;
    };
    const Case cases[] = {
        {"moved", designed, {220, 120, 380, 300}, {200, 150, 380, 300}, {200, 150, 380, 300}},
        {"resized", designed, {220, 120, 380, 300}, {220, 120, 400, 320}, {220, 120, 400, 320}},
        {"left alone", designed, {220, 120, 380, 300}, {220, 120, 380, 300}, designed},
        {"huge, left alone", huge, hugeShown, hugeShown, huge},
        {"huge, moved", huge, hugeShown, {10, 20, 1024, 768}, {10, 20, 20000, 20000}},
        {"huge, resized", huge, hugeShown, {0, 0, 800, 600}, {220, 120, 800, 600}},
        {"huge, left edge dragged", huge, hugeShown, {100, 0, 924, 768}, {100, 120, 924, 20000}},
        {"far off, moved down",
         {INT_MAX, INT_MAX, 380, 300},
         {644, 468, 380, 300},
         {644, 400, 380, 300},
         {INT_MAX, 400, 380, 300}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Text(vl::FormBoundsAfterUserChange(c.stored, c.shown, c.now)), Text(c.written)) << c.what;
}

}  // namespace
