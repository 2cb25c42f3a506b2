/*
 * Registers, during static initialisation, a gtest listener that runs after every test. It checks
 * that the designer's process-wide globals are back at their starting values. Any left behind are
 * reported as one failure that names the test. They are then reset, so one test's leftover does
 * not fail the tests that follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/window/designer_component.h"
#include "designer/base/designer_globals.h"
#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "preview/controls/placement.h"

namespace {

// True only when all ten editor hooks are empty.
bool HooksEmpty(const vl::TvlDesignerEditorHooks &hooks) {
    return !hooks.MemoEditorHook && !hooks.AttributesEditorHook && !hooks.RestrictionsEditorHook &&
           !hooks.HighlightEditorHook && !hooks.FontEditorHook && !hooks.DataFieldEditorHook &&
           !hooks.PictureEditorHook && !hooks.BandEditorHook && !hooks.CrossBandEditorHook &&
           !hooks.GroupEditorHook;
}

// Every designer test leaves the designer's process-wide state as it found it: a component,
// a hook or a lock left behind would change what the next test sees, far from the cause.
class DesignerStateCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &info) override {
        using namespace vl;
        std::string left;
        // Appends the name of each dirty item to a comma-separated list.
        auto check = [&left](bool clean, const char *name) {
            if (!clean) left += std::string(left.empty() ? "" : ", ") + name;
        };
        check(DesignerComponent == nullptr, "DesignerComponent");
        check(ActiveDesigner == nullptr, "ActiveDesigner");
        check(!DesignerFormClass, "DesignerFormClass");
        check(HooksEmpty(DesignerEditorHooks), "DesignerEditorHooks");
        check(ObjectClipboard == nullptr, "the object clipboard");
        check(DesignLockFlags == 0, "DesignLockFlags");
        check(NewObjectDefaultsCleared(), "the new-object defaults");
        // Compared with the same path the reset below restores.
        check(RegistryRootPath == "Software\\Vellora", "RegistryRootPath");
        check(MasterReport == nullptr && CurrentPage == nullptr, "MasterReport or CurrentPage");
        if (left.empty()) return;
        ADD_FAILURE() << info.test_suite_name() << "." << info.name()
                      << " left designer state behind: " << left;
        // Reset only after a failure has been reported.
        DesignerComponent = nullptr;
        ActiveDesigner = nullptr;
        DesignerFormClass = nullptr;
        DesignerEditorHooks = {};
        ObjectClipboard.reset();
        DesignLockFlags = 0;
        ClearNewObjectDefaults();
        RegistryRootPath = "Software\\Vellora";
        MasterReport = nullptr;
        CurrentPage = nullptr;
    }
};

// The lambda runs once at static initialisation; kInstalled exists only to force it. The listener
// passed to Append is owned by gtest.
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DesignerStateCheck);
    return true;
}();

}  // namespace
