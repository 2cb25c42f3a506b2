#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "engine/objects/control.h"
#include "preview/services/page_form.h"
#include "preview/services/widget_control.h"
#include "tests/engine/page/page_test_support.h"

// A dialog page run with the widget form: the page's control objects put their widgets on the
// form at their places, the user's answer reaches the run, and the end of the run frees both.
namespace vl_test {
namespace {

class DialogPageRun : public ::testing::Test, protected VirtualPrinterFixture {
protected:
    DialogPageRun() {
        vl::PageFormClass = vl::MakeDialogPageForm;
        vl::PageLinks = {};
        vl::FirstPassMode = false;
        page = NewA4Page();
        page->PageType = vl::ptDialog;
        page->Caption = "Client";
    }

    void AddButton() {
        auto control = std::make_unique<vl::TvlControl>();
        control->Name = "Button1";
        control->SetBounds(10, 20, 80, 25);
        auto *widget = new QPushButton(QStringLiteral("OK"));
        widget->setObjectName(QStringLiteral("OkButton"));
        button = widget;
        control->HostedControl = std::make_unique<vl::TvlWidgetControl>(widget);
        page->Add(std::move(control));
    }

    std::unique_ptr<vl::TvlPage> page;
    QPointer<QPushButton> button;
};

TEST_F(DialogPageRun, TheControlsSitOnTheFormAndTheAnswerReachesTheRun) {
    for (const int answer : {vl::mrOk, vl::mrCancel}) {
        AddButton();
        QTimer::singleShot(0, [&] {
            auto *form = dynamic_cast<vl::TvlDialogPageForm *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Client"));
            EXPECT_TRUE(form->HasComponent("OkButton"));
            ASSERT_FALSE(button.isNull());
            EXPECT_EQ(button->parentWidget(), form);
            EXPECT_EQ(button->geometry(), QRect(10, 20, 80, 25));
            EXPECT_TRUE(button->isVisible());
            form->SetModalResult(answer);
        });
        page->InitReport(false);
        EXPECT_EQ(vl::DialogCancelled, answer == vl::mrCancel);
        // The end of the run deletes the control objects and then the form.
        page->DoneReport();
        EXPECT_TRUE(button.isNull());
    }
}

}  // namespace
}  // namespace vl_test
