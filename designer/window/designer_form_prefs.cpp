#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <algorithm>
#include <memory>

#include "designer/window/designer_form.h"
#include "designer/window/tool_window_watch.h"
#include "engine/locale.h"
#include "platform/codepage.h"
#include "platform/settings.h"
#include "preview/controls/dock.h"
#include "preview/controls/placement.h"
#include "preview/controls/speed_button.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"

// The designer window's preferences: the setters that keep the window in step with them, and
// reading and writing them with the placements of the window, its toolbars and tool windows.
namespace vl {

namespace {

// Status panel 0 names the display units: "Pixels", "MM", "Inches".
constexpr int kUnitsTextIds[] = {55330, 55331, 55332};
static_assert(std::size(kUnitsTextIds) == duInches + 1);

// The extra-tools toolbar is never smaller than one button with its border.
constexpr int kMinToolsPanelSizePx = 26;

}  // namespace

void TvlDesignerForm::SetGridSize(int gridSize) {
    gridSize = ValidGridSize(gridSize);
    if (gridSize == prefs_.GridSize) return;
    prefs_.GridSize = gridSize;
    RepaintPage();
}

void TvlDesignerForm::SetShowGrid(bool show) {
    if (show == prefs_.GridShow) return;
    prefs_.GridShow = show;
    Button("GB1")->SetDown(show);
    RepaintPage();
}

void TvlDesignerForm::SetGridAlign(bool align) {
    if (align == prefs_.GridAlign) return;
    Button("GB2")->SetDown(align);
    prefs_.GridAlign = align;
}

void TvlDesignerForm::SetUnits(int units) {
    // Units without a conversion would name another text in the status bar.
    prefs_.Units = units >= duPixels && units <= duInches ? units : duPixels;
    statusPanels_[0]->setText(rtl::ToQString(LoadResourceText(kUnitsTextIds[prefs_.Units])));
    RefreshInspectorAndStatus();
}

void TvlDesignerForm::SetButtonsGrayed(bool grayed) {
    prefs_.GrayButtons = grayed;
    for (TvlToolBar *toolBar : toolBars_) {
        // The buttons carry no meta-object of their own, so they are told apart by their type.
        for (QWidget *child : toolBar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (auto *button = dynamic_cast<TvlSpeedButton *>(child)) {
                button->SetGrayedInactive(grayed);
                button->update();
            }
        }
    }
}

void TvlDesignerForm::ConnectGridButtons() {
    // Both buttons are down while their setting is on; the button has changed when it clicks.
    Button("GB1")->OnClick = [this] { Guarded([this] { SetShowGrid(Button("GB1")->Down()); }); };
    Button("GB2")->OnClick = [this] { Guarded([this] { SetGridAlign(Button("GB2")->Down()); }); };
    Button("GB1")->SetDown(prefs_.GridShow);
    Button("GB2")->SetDown(prefs_.GridAlign);
}

void TvlDesignerForm::LoadPrefs() {
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    if (!settings) return;
    const TvlDesignerPrefs stored = ReadDesignerPrefs(*settings);
    SetGridSize(stored.GridSize);
    SetGridAlign(stored.GridAlign);
    SetShowGrid(stored.GridShow);
    SetUnits(stored.Units);
    SetButtonsGrayed(stored.GrayButtons);
    prefs_.EditAfterInsert = stored.EditAfterInsert;
    prefs_.Selection = stored.Selection;
    prefs_.PagePosition = stored.PagePosition;
    prefs_.BandTitles = stored.BandTitles;
    prefs_.LocalizedPropNames = stored.LocalizedPropNames;
    ApplyEngineSwitches(prefs_);
    prefs_.UnlimitedHeight = stored.UnlimitedHeight;
    prefs_.DisableUndo = stored.DisableUndo;
    document_.SetDisableUndo(prefs_.DisableUndo);
    if (stored.SyntaxHighlight != prefs_.SyntaxHighlight) SwapEditorForm();
    prefs_.SyntaxHighlight = stored.SyntaxHighlight;

    toolWindowPrefs_ = ReadToolWindowPrefs(*settings);
    // Tool windows never placed before go over the page area, not over the menus, the page tabs
    // or the rulers, and follow it while the window finds its place and size on the screen.
    const bool placeInspector = !settings->ValueExists(InspectorPrefsSection(), "XPosition");
    const bool placeFields = !settings->ValueExists(FieldsWindowPrefsSection(), "XPosition");
    if (toolWindowWatch_ == nullptr && scrollBox1_ != nullptr)
        toolWindowWatch_ = new TvlToolWindowWatch(*this, *scrollBox1_, [this] {
            return TvlToolWindowWatch::Windows{inspector_, fieldsWindow_.data()};
        });
    if (toolWindowWatch_ != nullptr) toolWindowWatch_->Start(placeInspector, placeFields);
    if (inspector_ != nullptr) {
        RestoreFormPlacement(*inspector_, "TvlInspForm", *settings);
        if (placeInspector) {
            const int fittedSplit = FitInspectorToNames();
            if (!settings->ValueExists(InspectorPrefsSection(), "SplitPos"))
                toolWindowPrefs_.SplitPos = fittedSplit;
        }
        toolWindowPrefs_.SplitPos = ClampSplitPos(toolWindowPrefs_.SplitPos, inspector_->width());
    }
    // The tool windows come up when the window is on the screen (setVisible), as after a preview.
    toolWindowsPutAway_ = true;

    for (TvlToolBar *toolBar : toolBars_) RestoreToolBarPlacement(*toolBar, *settings);
    TvlToolBar &tools = *toolBars_[5];
    tools.resize(std::max(tools.width(), kMinToolsPanelSizePx),
                 std::max(tools.height(), kMinToolsPanelSizePx));
    // Fewer than two controls (the grip alone): no extra tool, whatever the placement says.
    if (tools.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size() < 2) tools.SetShown(false);

    for (TvlDock *dock : docks_) dock->ArrangeRows();
    RestoreFormPlacement(*this, "TvlDesignerForm", *settings);
    prefsLoaded_ = true;
}

void TvlDesignerForm::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    // A drag whose release goes to another window would otherwise hold its change open.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Guarded([this] { MouseCaptureLost(); });
}

// The tool windows are mapped after the window, never before it: a window manager shown a tool
// window before the window it is transient for takes it for a window of its own, which the window
// then covers whenever it is raised (openbox reads WM_TRANSIENT_FOR once, when it first manages
// the tool window). Once it knows them as the window's, it keeps them above the window by itself,
// whatever is clicked or typed, and puts a modal dialog of the window above them.
void TvlDesignerForm::BringBackToolWindows() {
    toolWindowsPutAway_ = false;
    // A run on a prepared page leaves the DB fields window to the designer it runs in.
    const bool showFields = FirstInstance && toolWindowPrefs_.FieldsWindowVisible;
    if (showFields && fieldsWindow_ == nullptr) MakeFieldsWindow();
    // Moved before they are shown, the window manager maps them at their places rather than
    // where it would put windows of its own choosing; placed again once it has framed them.
    if (toolWindowWatch_ != nullptr) toolWindowWatch_->PlaceBeforeShow();
    if (inspector_ != nullptr && toolWindowPrefs_.InspectorVisible) inspector_->show();
    if (showFields) fieldsWindow_->show();
    if (toolWindowWatch_ != nullptr) toolWindowWatch_->Follow();
}

void TvlDesignerForm::RepaintAllWindows() {
    update();
    for (QWidget *window : {inspector_, fieldsWindow_.data()})
        if (window != nullptr && window->isVisible()) window->update();
}

void TvlDesignerForm::TakeToolWindowVisibility() {
    // Once put away with the window, the tool windows are hidden: what they showed was noted then.
    if (toolWindowsPutAway_) return;
    if (inspector_ != nullptr) toolWindowPrefs_.InspectorVisible = inspector_->isVisible();
    // A run on a prepared page leaves the DB fields window and its setting to the outer designer.
    if (FirstInstance)
        toolWindowPrefs_.FieldsWindowVisible = fieldsWindow_ != nullptr && fieldsWindow_->isVisible();
}

void TvlDesignerForm::SavePrefs() {
    if (!prefsLoaded_) return;
    prefsLoaded_ = false;
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    if (!settings) return;
    TakeEngineSwitches(prefs_);
    WriteDesignerPrefs(*settings, prefs_);

    TakeToolWindowVisibility();
    WriteToolWindowPrefs(*settings, toolWindowPrefs_);

    for (int i = 0; i < 6; ++i) {
        // The extra tools of a run on a prepared page are not the user's own toolbar.
        const bool toolsOfInnerRun = i == 5 && !FirstInstance;
        if (!toolsOfInnerRun) SaveToolBarPlacement(*toolBars_[i], *settings);
        toolBars_[i]->SetShown(false);
    }
    if (inspector_ != nullptr) SaveFormPlacement(*inspector_, "TvlInspForm", *settings);
    SaveFormPlacement(*this, "TvlDesignerForm", *settings);
}

}  // namespace vl
