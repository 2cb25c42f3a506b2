#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>
#include <stdexcept>

#include "designer/canvas/designer_page.h"
#include "designer/document/design_document.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "tests/designer/support/designer_fixture.h"

// A view that raises while it hears a change (an object that cannot draw itself) shows its error
// and leaves the change complete: the edit applied, one undo step, the report modified, no
// change left open, and every other view told. The notice goes out as a change closes, in a
// destructor, where an error let through would end the program.
using namespace vl;

namespace {

class FailingMemo : public TvlMemoView {
public:
    void Draw(rtl::TCanvas &canvas) override {
        if (Fail) throw std::runtime_error("cannot draw");
        TvlMemoView::Draw(canvas);
    }
    bool Fail = false;
};

class ListenerErrorsTest : public vl_test::DesignerFixture {
protected:
    ListenerErrorsTest() {
        TvlReport &report = MakeReport(1);
        auto memo = std::make_unique<FailingMemo>();
        memo->Name = "Memo1";
        memo->ID = 1;
        memo->SetBounds(40, 40, 100, 20);
        memo_ = memo.get();
        report.Pages().Page(0)->Add(std::move(memo));
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        QApplication::processEvents();
        form_->Document().Listen([this](const TvlChangeNotice &) { ++heard_; });
    }

    static void Send(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                     Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    void ExpectOneCompleteChange(int left) {
        EXPECT_EQ(memo_->Left, left);
        EXPECT_EQ(form_->UndoCount(), 1);
        EXPECT_TRUE(form_->GetModified());
        EXPECT_FALSE(form_->Document().InChange());
        EXPECT_TRUE(form_->Document().Selection().Contains(memo_));
        EXPECT_EQ(heard_, 1) << "the listener after the one that raised hears the change";
        ASSERT_FALSE(box.shown.empty());
        EXPECT_EQ(box.shown.back(), "Error: cannot draw");
    }

    FailingMemo *memo_ = nullptr;
    std::unique_ptr<TvlDesignerForm> form_;
    int heard_ = 0;
};

TEST_F(ListenerErrorsTest, ANudgeOfAnObjectThatCannotDrawShowsTheError) {
    form_->SelectByName("Memo1");
    form_->Document().SetModified(false);
    heard_ = 0;
    memo_->Fail = true;
    form_->NudgeSelection(form_->Prefs().GridSize, 0, false);
    ExpectOneCompleteChange(40 + form_->Prefs().GridSize);

    // The document goes on: the next change is recorded and told like any other.
    memo_->Fail = false;
    form_->UndoBClick();
    EXPECT_EQ(memo_->Left, 40);
    EXPECT_EQ(heard_, 2);
}

TEST_F(ListenerErrorsTest, ADragOfAnObjectThatCannotDrawShowsTheError) {
    TvlDesignerPage &canvas = *form_->PageCanvas();
    const int step = form_->Prefs().GridSize;
    Send(canvas, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    form_->Document().SetModified(false);
    heard_ = 0;
    memo_->Fail = true;
    Send(canvas, QEvent::MouseMove, QPoint(50 + step, 50), Qt::NoButton, Qt::LeftButton);
    Send(canvas, QEvent::MouseButtonRelease, QPoint(50 + step, 50), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(canvas.ButtonDown());
    ExpectOneCompleteChange(40 + step);
}

}  // namespace
