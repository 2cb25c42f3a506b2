/*
 * Tests TvlProgressForm, which runs its OnWork callback inside a progress window until the work
 * sets a modal result or is cancelled. The fixture builds a headless window, keeps a raw pointer
 * to it after the form takes ownership, and reads back its work and run counts, finished and
 * visible state, label history and texts. PagesWork models report preparation: the same stop flag
 * the test passes to Show by reference is read by the work between pages, so a cancel seen by the
 * window ends the loop after the current page.
 */
#include "engine/progress/progress_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/progress/headless_dialogs.h"
#include "platform/exceptions.h"

namespace vl {
namespace {

class ProgressFormTest : public ::testing::Test {
protected:
    ProgressFormTest() {
        auto owned = std::make_unique<TvlHeadlessProgressWindow>();
        // Taken before the move so the tests can inspect the window the form owns.
        window = owned.get();
        form = std::make_unique<TvlProgressForm>(std::move(owned));
        form->SetCaption("Preparing");
        form->StageText = "Processing page:";
    }

    // A preparation run as the report does it: a page, its number shown, pending events, and
    // the stop flag looked at only between pages.
    void PagesWork(int pageCount) {
        // The lambda reads the fixture's stop member, the same variable each test hands to Show,
        // so a cancel that Show writes there is seen on the next pass.
        form->OnWork = [this, pageCount](TvlProgressForm &f) {
            for (int page = 1; page <= pageCount; ++page) {
                // Checked only before a page, so a page already started always finishes; with a
                // cancel during page 1 the count stays at 1.
                if (stop) break;
                ++pagesDone;
                f.SetLabel1(f.StageText + "  " + std::to_string(page));
                f.ProcessMessages();
            }
            f.SetModalResult(stop ? kProgressCancelled : kProgressDone);
        };
    }

    TvlHeadlessProgressWindow *window = nullptr;
    std::unique_ptr<TvlProgressForm> form;
    bool stop = false;
    int pagesDone = 0;
};

TEST_F(ProgressFormTest, OnePageRunsInsideTheWindowAndClosesByItself) {
    PagesWork(1);
    // Label2 from an earlier run is expected to read empty after Show.
    form->SetLabel2("left from the last run");
    EXPECT_EQ(form->Show(nullptr, stop), kProgressDone);
    EXPECT_EQ(pagesDone, 1);
    EXPECT_EQ(window->WorkCount(), 1);
    EXPECT_TRUE(window->Finished());
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->Label1History(), (std::vector<std::string>{"Processing page:  1"}));
    EXPECT_EQ(window->Text(TvlProgressText::Caption), "Preparing");
    EXPECT_EQ(window->Text(TvlProgressText::CancelButton), "Cancel");
    EXPECT_EQ(window->Text(TvlProgressText::Label2), "");
    EXPECT_FALSE(stop);
    EXPECT_FALSE(form->Running());
}

TEST_F(ProgressFormTest, CancelOnTheFirstPageEndsTheRunAfterThatPage) {
    PagesWork(100);
    // The window cancels at its first processed event, which is the ProcessMessages of page 1; the
    // loop then stops before page 2.
    window->CancelOnEvent = 1;
    EXPECT_EQ(form->Show(nullptr, stop), kProgressCancelled);
    EXPECT_TRUE(stop);
    EXPECT_EQ(pagesDone, 1);
    EXPECT_TRUE(window->Finished());
}

TEST_F(ProgressFormTest, CancelBeforeTheWorkStartsClosesWithoutRunningIt) {
    PagesWork(3);
    // The cancel comes before OnWork, so WorkCount stays 0 and no page is counted.
    window->CancelBeforeWork = true;
    EXPECT_EQ(form->Show(nullptr, stop), kProgressCancelled);
    EXPECT_TRUE(stop);
    EXPECT_EQ(pagesDone, 0);
    EXPECT_EQ(window->WorkCount(), 0);
}

// Work that ends without a result would leave a window nothing closes.
TEST_F(ProgressFormTest, WorkWithoutResultIsDoneOrCancelledByTheStopFlag) {
    // With no result from the work, the outcome follows the stop flag: false gives Done, true
    // gives Cancelled; a null OnWork gives Done. All three count as runs of the window.
    form->OnWork = [](TvlProgressForm &) {};
    EXPECT_EQ(form->Show(nullptr, stop), kProgressDone);
    form->OnWork = [this](TvlProgressForm &) { stop = true; };
    EXPECT_EQ(form->Show(nullptr, stop), kProgressCancelled);
    form->OnWork = nullptr;
    stop = false;
    EXPECT_EQ(form->Show(nullptr, stop), kProgressDone);
    EXPECT_EQ(window->RunCount(), 3);
}

TEST_F(ProgressFormTest, ErrorOfTheWorkClosesTheWindowAndReachesTheCaller) {
    // The error leaves Show, yet the window must be finished and the form not running, and the
    // same form must serve a later run.
    form->OnWork = [](TvlProgressForm &) { throw rtl::EReadError("broken page"); };
    EXPECT_THROW(form->Show(nullptr, stop), rtl::EReadError);
    EXPECT_TRUE(window->Finished());
    EXPECT_FALSE(form->Running());
    PagesWork(2);
    EXPECT_EQ(form->Show(nullptr, stop), kProgressDone);  // reusable afterwards
    EXPECT_EQ(pagesDone, 2);
}

TEST_F(ProgressFormTest, ShowWhileRunningIsRefused) {
    form->OnWork = [](TvlProgressForm &f) {
        bool innerStop = false;
        // A nested Show during a run throws EInvalidOperation; the outer work then sets its own
        // result so the outer Show can end.
        EXPECT_THROW(f.Show(nullptr, innerStop), rtl::EInvalidOperation);
        f.SetModalResult(kProgressDone);
    };
    EXPECT_EQ(form->Show(nullptr, stop), kProgressDone);
}

TEST(ProgressFormDefaultTest, WithoutInstalledWindowTheWorkRunsHeadless) {
    // With no window factory a default-built form still runs the work once, and ProcessMessages
    // and SetModalResult work without a window.
    SetProgressWindowFactory(nullptr);
    TvlProgressForm form;
    bool stop = false;
    int runs = 0;
    form.OnWork = [&](TvlProgressForm &f) {
        ++runs;
        f.ProcessMessages();
        f.SetModalResult(kProgressDone);
    };
    EXPECT_EQ(form.Show(nullptr, stop), kProgressDone);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace vl
