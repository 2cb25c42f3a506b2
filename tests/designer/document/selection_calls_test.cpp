#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "designer/document/design_document.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "tests/designer/support/designer_fixture.h"

// The document alone changes the selection. Each of its calls is a notice of its own, or,
// inside an open change, a part of that change's one notice; a listener that raises is shown
// in the error box and keeps neither the others from hearing nor the change from closing.
using namespace vl;

namespace {

class SelectionCallsTest : public vl_test::DesignerFixture {
protected:
    SelectionCallsTest() {
        TvlPage &page = *MakeReport(1).Pages().Page(0);
        for (const int left : {10, 60, 110}) {
            auto memo = std::make_unique<TvlMemoView>();
            memo->SetBounds(left, 10, 40, 20);
            views.push_back(page.Add(std::move(memo)));
        }
        document = std::make_unique<TvlDesignDocument>(vl::MasterReport);
        document->Listen([this](const TvlChangeNotice &notice) { notices.push_back(notice.Parts); });
    }

    std::vector<TvlView *> views;
    std::unique_ptr<TvlDesignDocument> document;
    std::vector<uint8_t> notices;
};

TEST_F(SelectionCallsTest, EachCallIsOneNoticeOrAPartOfTheOpenChange) {
    document->Select({views[0]});
    document->AddToSelection({views[1], views[2]});
    document->ToggleSelected(views[2]);
    document->Select({views[0], views[1]}, views[1]);
    document->ClearSelection();
    document->SelectAll();
    EXPECT_EQ(notices, std::vector<uint8_t>(6, chSelection));
    EXPECT_EQ(document->Selection().Count(), 3);
    EXPECT_FALSE(document->Modified()) << "a new selection changes no template";

    notices.clear();
    document->BeginChange(ukModified, {views[0]});
    document->Select({views[0]}, views[0]);
    document->SetModified(true);
    views[0]->Left += 4;
    document->EndChange();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], chSelection | chModified | chHistory);
    EXPECT_EQ(document->Selection().Current(), views[0]);
}

// Whatever a listener raises, a standard error or anything else, the others still hear the
// change, the change closes and the error is shown once.
TEST_F(SelectionCallsTest, AListenerThatRaisesIsShownAndTheChangeStillCloses) {
    struct NotAStandardError {};
    const struct {
        const char *what;
        std::function<void()> raise;
        std::string shown;
    } rows[] = {
        {"a standard error", [] { throw std::runtime_error("cannot draw"); }, "Error: cannot draw"},
        {"anything else", [] { throw NotAStandardError{}; }, "Error: Unknown error"},
        {"a plain integer", [] { throw 42; }, "Error: Unknown error"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        TvlDesignDocument raising(vl::MasterReport);
        raising.Listen([&row](const TvlChangeNotice &) { row.raise(); });
        int heard = 0;
        raising.Listen([&heard](const TvlChangeNotice &) { ++heard; });
        box.shown.clear();
        {
            TvlDocumentChange change(raising, ukModified, {views[0]});
            views[0]->Left += 4;
        }
        EXPECT_EQ(heard, 1);
        EXPECT_FALSE(raising.InChange());
        EXPECT_EQ(raising.UndoCount(), 1);
        EXPECT_TRUE(raising.Modified());
        EXPECT_EQ(box.shown, std::vector<std::string>{row.shown});

        // A notice of no change goes round the same way.
        raising.Select({views[1]});
        EXPECT_EQ(heard, 2);
    }
}

}  // namespace
