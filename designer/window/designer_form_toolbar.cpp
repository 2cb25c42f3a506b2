/*
 * Keeps the designer window's command enabling and format controls in step with the current page
 * and selection. ShowSelectionFormat first closes any open format control and takes the focus
 * away. ShowSelectionState then enables the commands and writes the selection's format into the
 * buttons, combo boxes and colour buttons. It ends by refreshing the inspector and the status bar.
 */
#include <QAction>

#include "designer/base/designer_globals.h"
#include "designer/controls/color_selector.h"
#include "designer/controls/flat_combo.h"
#include "designer/controls/font_combo.h"
#include "designer/editing/toolbar_state.h"
#include "designer/window/designer_form.h"
#include "engine/page/page.h"
#include "platform/codepage.h"
#include "preview/controls/toolbar_items.h"

// The designer window's toolbars, Edit menu and popup kept in step with the selection; what
// each control shows comes from toolbar_state.
namespace vl {

namespace {

// Writes a combo box's text only when it differs, so the box keeps its edit state otherwise.
void SetComboText(QComboBox &combo, const std::string &text) {
    const QString value = rtl::ToQString(text);
    if (combo.currentText() != value) combo.setEditText(value);
}

// Commands are either actions (menu items) or widgets. A control that is neither, or a null one,
// is left as it is.
void EnableControl(QObject *control, bool enabled) {
    if (auto *item = dynamic_cast<QAction *>(control))
        item->setEnabled(enabled);
    else if (auto *widget = dynamic_cast<QWidget *>(control))
        widget->setEnabled(enabled);
}

}  // namespace

void TvlDesignerForm::EnableCommands() {
    // A clipboard that was never created counts as empty.
    const bool clipboardFilled = ObjectClipboard != nullptr && !ObjectClipboard->empty();
    // With no current page, the commands are judged as for a report page.
    const int pageType = CurPage() != nullptr ? CurPage()->PageType : ptReport;
    for (const auto &[control, enabled] :
         CommandStates(SelectionKind(CurPage(), document_.Selection(), clipboardFilled), pageType))
        EnableControl(Component(control), enabled);
    statusBar1_->update();
    RepaintPositionBox();
}

void TvlDesignerForm::ShowSelectionFormat() {
    LeaveFormatControls();
    ShowSelectionState();
}

void TvlDesignerForm::LeaveFormatControls() {
    colorPicker_->hide();
    linePanel_->hide();
    if (QWidget *focused = focusWidget()) focused->clearFocus();
}

void TvlDesignerForm::ShowSelectionState() {
    // The flag stays set while the controls are written. The Reset guard clears it on every way
    // out of the method, including an exception.
    toolbarUpdating_ = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{toolbarUpdating_};
    EnableCommands();
    const TvlToolbarFormat format = SelectionFormat(CurPage(), document_.Selection());
    for (const auto &[name, down] : format.Down) {
        // Names with no button in the toolbars are skipped.
        if (TvlTBButton *button = Button(name)) button->SetDown(down);
    }
    // Each field is written only when the format holds a value. An empty optional leaves the
    // control's current text or colour as it is.
    if (format.FrameWidthText) SetComboText(*c4_, *format.FrameWidthText);
    if (format.FontName) SetComboText(*c2_, *format.FontName);
    if (format.FontSizeText) SetComboText(*c3_, *format.FontSizeText);
    if (format.FillColor) SetButtonColor(*Button("ClB1"), *format.FillColor);
    if (format.FrameColor) SetButtonColor(*Button("ClB3"), *format.FrameColor);
    if (format.FontColor) SetButtonColor(*Button("ClB2"), *format.FontColor);
    RefreshInspectorAndStatus();
}

}  // namespace vl
