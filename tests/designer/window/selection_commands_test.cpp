#include <gtest/gtest.h>

#include <QAction>
#include <memory>
#include <string>
#include <vector>

#include "designer/canvas/designer_page.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_view.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/support/designer_fixture.h"
#include "tests/designer/support/mouse_clicks.h"

// The commands that act on a selection follow it on the toolbar, in the Edit menu and in the
// object popup: with nothing selected they are off, from the window's first showing on.
using namespace vl;

namespace {

// Cut, Copy, Delete, Bring to front, Send to back and Edit..., as buttons and menu items.
const std::vector<const char *> kSelectionCommands = {"CutB", "CopyB", "ZB1", "ZB2", "N11", "N12", "N27",
                                                      "N32",  "N33",   "N36", "N2",  "N1",  "N5",  "N6"};

class SelectionCommandsTest : public vl_test::DesignerFixture {
protected:
    TvlDesignerForm &ShowDesigner() {
        MakeReportWithOneText();
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        return *form_;
    }

    // The commands of the list that are enabled.
    std::vector<std::string> Enabled() const {
        std::vector<std::string> enabled;
        for (const char *name : kSelectionCommands) {
            QObject *control = form_->Component(name);
            EXPECT_NE(control, nullptr) << name;
            const auto *item = dynamic_cast<QAction *>(control);
            const auto *widget = dynamic_cast<QWidget *>(control);
            if ((item != nullptr && item->isEnabled()) || (widget != nullptr && widget->isEnabled()))
                enabled.emplace_back(name);
        }
        return enabled;
    }

    std::unique_ptr<TvlDesignerForm> form_;
};

}  // namespace

TEST_F(SelectionCommandsTest, WithNothingSelectedTheSelectionCommandsAreOff) {
    TvlDesignerForm &form = ShowDesigner();
    EXPECT_EQ(form.SelectedCount(), 0);
    EXPECT_EQ(Enabled(), std::vector<std::string>{});

    form.SelectByName("Memo1");
    EXPECT_EQ(Enabled().size(), kSelectionCommands.size());

    // A click on the empty page selects nothing, and the page shows in the inspector.
    const QPoint empty = QPoint(form.PageCanvas()->width() - 20, form.PageCanvas()->height() - 20);
    vl_test::LeftClick(*form.PageCanvas(), empty);
    EXPECT_EQ(form.SelectedCount(), 0);
    EXPECT_EQ(Enabled(), std::vector<std::string>{});
}
