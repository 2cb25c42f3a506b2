/*
 * Checks that starting the preview services fills the engine's global hooks and makes the hidden
 * form that owns the controls of dialog pages, and that a second start keeps that form. Each test
 * saves the globals it touches and puts them back, so later tests find them as they were.
 */
#include "preview/services/install_services.h"

#include <gtest/gtest.h>

#include "engine/page/page_form.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/printer.h"
#include "preview/services/dialog_form.h"
#include "preview/services/page_form.h"

namespace vl_test {
namespace {

TEST(InstallPreviewServices, FillsTheEnginesSeams) {
    const auto savedForm = vl::PageFormClass;
    const auto savedProperties = vl::PrinterPropertiesDialogHook;
    const auto savedOpener = vl::OpenLinkHook;
    // These are cleared first, so any hook found set afterwards was set by the install call.
    vl::PageFormClass = nullptr;
    vl::PrinterPropertiesDialogHook = nullptr;
    vl::OpenLinkHook = nullptr;

    vl::InstallPreviewServices();
    ASSERT_TRUE(vl::PageFormClass);
    // This calls the form factory, and the form it makes must be a dialog page form.
    EXPECT_NE(dynamic_cast<vl::TvlDialogPageForm *>(vl::PageFormClass().get()), nullptr);
    EXPECT_TRUE(vl::PrinterPropertiesDialogHook);
    EXPECT_TRUE(vl::OpenLinkHook);

    vl::PageFormClass = savedForm;
    vl::PrinterPropertiesDialogHook = savedProperties;
    vl::OpenLinkHook = savedOpener;
}

// The hidden form that owns the controls of dialog pages is there once the services are, off
// every screen, and knows the names of its components.
TEST(InstallPreviewServices, MakesTheHiddenDialogForm) {
    vl::TvlDialogForm *const saved = vl::DialogForm;
    vl::DialogForm = nullptr;
    vl::InstallPreviewServices();
    auto *form = dynamic_cast<vl::TvlHiddenDialogForm *>(vl::DialogForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("DialogForm"));
    // The form is ten pixels square and placed at minus 100, so it lies off every screen.
    EXPECT_EQ(form->geometry(), QRect(-100, -100, 10, 10));
    EXPECT_FALSE(form->IsVisible());
    auto *button = new QWidget(form);
    button->setObjectName(QStringLiteral("Button1"));
    EXPECT_TRUE(form->HasComponent("Button1"));
    EXPECT_FALSE(form->HasComponent("Button2"));
    vl::InstallPreviewServices();
    EXPECT_EQ(vl::DialogForm, form) << "a second start keeps the form";
    delete form;
    vl::DialogForm = saved;
}

}  // namespace
}  // namespace vl_test
