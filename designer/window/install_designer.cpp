/*
 * Installs the designer into the engine's global hooks and removes it again, with a flag that
 * makes repeated calls do nothing. The edit-display-format hook and the settings root are saved on
 * install and put back on uninstall.
 */
#include "designer/window/install_designer.h"

#include <QCoreApplication>
#include <string>

#include "designer/base/designer_globals.h"
#include "designer/dialogs/expr_pickers.h"
#include "designer/dialogs/fmt_form.h"
#include "designer/window/designer_form.h"
#include "engine/designer_interface.h"
#include "engine/memo/memo_view.h"
#include "platform/codepage.h"
#include "preview/controls/placement.h"

namespace vl {

namespace {

bool g_installed = false;
std::string g_previousRegistryRoot;
std::function<bool(int32_t &, std::string &)> g_previousEditDisplayFormat;

}  // namespace

void InstallDesigner() {
    if (g_installed) return;
    g_installed = true;
    DesignerFormClass = CreateDesignerForm;
    ObjectClipboard = std::make_unique<TvlObjectClipboard>();
    SetNewObjectDefaults();
    // The previous hook is saved before it is replaced, so that UninstallDesigner can give back
    // whatever the engine had.
    g_previousEditDisplayFormat = MemoLinks.EditDisplayFormat;
    MemoLinks.EditDisplayFormat = EditDisplayFormat;
    g_previousRegistryRoot = RegistryRootPath;
    // The root is a fixed base followed by the application's name, so each application keeps its
    // own designer settings.
    RegistryRootPath = "Software\\Vellora\\" + rtl::FromQString(QCoreApplication::applicationName());
}

void UninstallDesigner() {
    if (!g_installed) return;
    g_installed = false;
    DesignerFormClass = nullptr;
    ObjectClipboard.reset();
    ClearNewObjectDefaults();
    MemoLinks.EditDisplayFormat = std::move(g_previousEditDisplayFormat);
    // The moved-from function is emptied explicitly so that no copy of the old hook stays behind.
    g_previousEditDisplayFormat = nullptr;
    ClearPickerMemory();
    RegistryRootPath = g_previousRegistryRoot;
}

}  // namespace vl
