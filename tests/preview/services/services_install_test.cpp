#include "preview/services/install_services.h"

#include <gtest/gtest.h>

#include "engine/page/page_form.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/printer.h"
#include "preview/services/page_form.h"

namespace vl_test {
namespace {

TEST(InstallPreviewServices, FillsTheEnginesSeams) {
    const auto savedForm = vl::PageFormClass;
    const auto savedProperties = vl::PrinterPropertiesDialogHook;
    const auto savedOpener = vl::OpenLinkHook;
    vl::PageFormClass = nullptr;
    vl::PrinterPropertiesDialogHook = nullptr;
    vl::OpenLinkHook = nullptr;

    vl::InstallPreviewServices();
    ASSERT_TRUE(vl::PageFormClass);
    EXPECT_NE(dynamic_cast<vl::TvlDialogPageForm *>(vl::PageFormClass().get()), nullptr);
    EXPECT_TRUE(vl::PrinterPropertiesDialogHook);
    EXPECT_TRUE(vl::OpenLinkHook);

    vl::PageFormClass = savedForm;
    vl::PrinterPropertiesDialogHook = savedProperties;
    vl::OpenLinkHook = savedOpener;
}

}  // namespace
}  // namespace vl_test
