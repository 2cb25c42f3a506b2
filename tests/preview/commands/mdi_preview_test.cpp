#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "preview/window/mdi_preview.h"
#include "tests/preview/commands/commands_test_support.h"

namespace vl_test {
namespace {

class MdiPreviewTest : public CommandsTest {
protected:
    MdiPreviewTest() {
        AddPage({"A page"});
        report_.MDIPreview = true;
        report_.ModalPreview = false;
    }
    // The preview windows that are windows of their own.
    static std::vector<vl::TvlPreviewForm *> TopLevelPreviews() {
        std::vector<vl::TvlPreviewForm *> found;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *form = dynamic_cast<vl::TvlPreviewForm *>(window); form && form->isVisible())
                found.push_back(form);
        return found;
    }
};

// With a multi-document main window the preview is one of its children, in the normal state,
// and closing it removes the child.
TEST_F(MdiPreviewTest, AMultiDocumentMainWindowGetsThePreviewAsAChild) {
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.setAttribute(Qt::WA_DontShowOnScreen);
    main.show();
    ASSERT_EQ(vl::ProgramMdiArea(), area);

    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        report_.ModalPreview = modal;
        if (report_.EMFPages().Count() == 0) AddPage({"Again"});
        vl::ShowPreviewWindow(report_);
        ASSERT_EQ(area->subWindowList().size(), 1);
        QMdiSubWindow *child = area->subWindowList().at(0);
        auto *form = dynamic_cast<vl::TvlPreviewForm *>(child->widget());
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->IsMdiChild());
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(child->isMaximized());
        EXPECT_FALSE(form->isMaximized());
        EXPECT_TRUE(TopLevelPreviews().empty());

        form->ExitBtnClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
}

// Without one, the property changes nothing: the preview is a window of its own.
TEST_F(MdiPreviewTest, WithoutOneThePreviewIsAWindowOfItsOwn) {
    ASSERT_EQ(vl::ProgramMdiArea(), nullptr);
    vl::ShowPreviewWindow(report_);
    const std::vector<vl::TvlPreviewForm *> previews = TopLevelPreviews();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_FALSE(previews[0]->IsMdiChild());
    previews[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace vl_test
