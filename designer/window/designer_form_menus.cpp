#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "designer/base/component_tag.h"
#include "designer/editors/editor_hook_rules.h"
#include "designer/window/designer_form.h"
#include "designer/window/menu_rules.h"
#include "designer/window/menu_table.h"
#include "engine/page/page.h"
#include "engine/view/view.h"
#include "platform/codepage.h"
#include "preview/controls/dock.h"
#include "preview/controls/float_window.h"
#include "preview/controls/speed_button.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"
#include "preview/services/context_help.h"
#include "preview/services/control_utils.h"
#include "preview/services/help_topics.h"

// The designer window's menus: the commands of their items, the glyphs of the paired toolbar
// buttons as icons, the object popup's own items, the toolbars submenu, the help tool, and the
// mouse wheel and units switch of the page area and status bar.
namespace vl {

namespace {

// Popup1's own items: Cut, Copy, Paste, Delete, Select all, a separator, Edit; the object's
// items follow them.
constexpr int kPopup1FixedItems = 7;
constexpr int kMenuGlyphSize_px = 16;
// The help button is a toggle in a group of its own.
constexpr int kHelpButtonGroup = 30;

// The window's mouse presses in help mode, the page area's wheel and the status bar's units
// switch, seen before the widgets get them.
class MenuEventFilter : public QObject {
public:
    MenuEventFilter(TvlDesignerForm &form, QWidget &pageViewport, QWidget &statusBar)
        : QObject(&form), form_(form), pageViewport_(pageViewport), statusBar_(statusBar) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // QWidget's destructor hides the window after the designer's part of it is gone; the
        // window is then no designer any more (its dynamic type says so), and nothing of it
        // may be called.
        if (watched == &form_)
            return dynamic_cast<TvlDesignerForm *>(watched) != nullptr && FormEvent(*event);
        if (watched == &pageViewport_ && event->type() == QEvent::Wheel) {
            const auto &wheel = static_cast<QWheelEvent &>(*event);
            // A sideways turn keeps the scroll area's own handling.
            if (wheel.angleDelta().y() == 0) return false;
            form_.DesignerWheel(wheel.angleDelta().y());
            return true;
        }
        if (watched == &statusBar_) {
            if (event->type() == QEvent::MouseButtonPress)
                form_.StatusBar1MouseDown(static_cast<QMouseEvent &>(*event).position().toPoint());
            else if (event->type() == QEvent::MouseButtonDblClick)
                form_.StatusBar1DblClick();
        }
        return false;
    }

private:
    bool FormEvent(QEvent &event) {
        // A window that goes while the help tool waits gives back the mouse and the cursor,
        // as a press on no control does.
        if (event.type() == QEvent::Hide && form_.HelpMode()) form_.FormMouseDown(QPoint(-1, -1));
        if (event.type() != QEvent::MouseButtonPress) return false;
        return form_.FormMouseDown(static_cast<QMouseEvent &>(event).position().toPoint());
    }

    TvlDesignerForm &form_;
    QWidget &pageViewport_;
    QWidget &statusBar_;
};

QPixmap GlyphPixmap(TvlSpeedButton &button, bool enabled) {
    QPixmap pixmap(kMenuGlyphSize_px, kMenuGlyphSize_px);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawButtonGlyph(button, painter, 0, 0, enabled);
    return pixmap;
}

// The buttons of the tools toolbar in the order they were added, as the extra tools menu
// lists their items.
std::vector<TvlSpeedButton *> ToolButtons(const TvlToolBar &tools) {
    std::vector<TvlSpeedButton *> buttons;
    for (QObject *child : tools.children())
        if (auto *button = dynamic_cast<TvlTBButton *>(child)) buttons.push_back(button);
    return buttons;
}

}  // namespace

void TvlDesignerForm::ConnectMenuCommands() {
    for (const TvlMenuEntry &entry : DesignerMenuTable()) {
        if (entry.Kind == TvlMenuKind::Submenu) {
            if (entry.Handler == nullptr) continue;
            const TvlMenuHandler handler = entry.Handler;
            QObject::connect(ComponentAs<QMenu>(entry.Name), &QMenu::aboutToShow, this,
                             [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
            continue;
        }
        QAction *item = Item(entry.Name);
        if (item == nullptr) continue;
        if (entry.Handler != nullptr) {
            const TvlMenuHandler handler = entry.Handler;
            QObject::connect(item, &QAction::triggered, this,
                             [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
        } else if (entry.ItemHandler != nullptr) {
            const TvlMenuItemHandler handler = entry.ItemHandler;
            QObject::connect(item, &QAction::triggered, this, [this, handler, item] {
                Guarded([this, handler, item] { (this->*handler)(item); });
            });
        }
        if (entry.Button != nullptr) SetMenuIcon(item, Button(entry.Button));
    }
    // Popup1 is filled by its opener (the canvas's right click) through Popup1Popup.
    QObject::connect(ComponentAs<QMenu>("MastMenu"), &QMenu::aboutToShow, this, [this] { PairToolItems(); });

    TvlTBButton *help = Button("HelpBtn");
    help->SetGroupIndex(kHelpButtonGroup);
    help->SetAllowAllUp(true);
    help->OnClick = [this] { Guarded([this] { HelpBtnClick(); }); };

    // The help tool looks through the docks, toolbars and combo panels for the control pointed
    // at; they are containers of controls, not controls.
    for (TvlDock *dock : docks_) dock->setProperty(kAcceptsControlsProperty, true);
    for (TvlToolBar *toolBar : toolBars_) {
        toolBar->setProperty(kAcceptsControlsProperty, true);
        for (QObject *child : toolBar->children())
            if (auto *panel = dynamic_cast<TvlTBPanel *>(child))
                panel->setProperty(kAcceptsControlsProperty, true);
    }

    auto *filter = new MenuEventFilter(*this, *scrollBox1_->viewport(), *statusBar1_);
    installEventFilter(filter);
    scrollBox1_->viewport()->installEventFilter(filter);
    statusBar1_->installEventFilter(filter);
}

void TvlDesignerForm::SetMenuIcon(QAction *item, TvlSpeedButton *button) {
    if (item == nullptr || button == nullptr || button->Glyph().isNull()) return;
    QIcon icon;
    icon.addPixmap(GlyphPixmap(*button, true), QIcon::Normal);
    icon.addPixmap(GlyphPixmap(*button, false), QIcon::Disabled);
    item->setIcon(icon);
}

void TvlDesignerForm::PairToolItems() {
    const QList<QAction *> items = ComponentAs<QMenu>("MastMenu")->actions();
    const std::vector<TvlSpeedButton *> buttons = ToolButtons(*toolBars_[5]);
    for (int i = 0; i < items.size() && i < static_cast<int>(buttons.size()); ++i)
        if (items[i]->icon().isNull()) SetMenuIcon(items[i], buttons[static_cast<std::size_t>(i)]);
}

void TvlDesignerForm::Popup1Popup() {
    EnableCommands();
    const QList<QAction *> items = popup1_->actions();
    for (int i = kPopup1FixedItems; i < items.size(); ++i) {
        popup1_->removeAction(items[i]);
        delete items[i];
    }
    if (CurPage() == nullptr) return;
    TvlView *source = PopupItemsSource(SelectedObjects(), TopSelectedView(CurPage(), document_.Selection()));
    if (source == nullptr) return;
    TvlMenuItems objectItems;
    source->AddMenuItems(objectItems, SelectedObjects());
    for (TvlMenuItem &objectItem : objectItems) {
        if (objectItem.Caption == "-") {
            popup1_->addSeparator();
            continue;
        }
        QAction *item = popup1_->addAction(rtl::ToQString(objectItem.Caption));
        item->setEnabled(objectItem.Enabled);
        if (objectItem.Checked) {
            item->setCheckable(true);
            item->setChecked(true);
        }
        // The objects' own items change them in an edit scope, whose notice repaints.
        QObject::connect(item, &QAction::triggered, this, [onClick = std::move(objectItem.OnClick)] {
            Guarded([&onClick] {
                if (onClick) onClick();
            });
        });
    }
}

void TvlDesignerForm::N37Click() {
    const char *items[] = {"Pan1", "Pan2", "Pan3", "Pan4", "Pan6", "Pan7"};
    for (int i = 0; i < 6; ++i) Item(items[i])->setChecked(toolBars_[i]->IsShown());
    Item("Pan5")->setChecked(inspector_ != nullptr && inspector_->isVisible());
    Item("Pan8")->setChecked(fieldsWindow_ != nullptr);
}

void TvlDesignerForm::Pan2Click(QAction *item) {
    // The item's check mark has toggled already.
    const int tag = Tag(item);
    if (tag == 7)
        ShowFieldsWindow(item->isChecked());
    else
        ShowToolbarByTag(tag, item->isChecked());
}

void TvlDesignerForm::ShowToolbarByTag(int tag, bool show) {
    if (tag == 5) {
        if (show)
            ShowInspector();
        else if (inspector_ != nullptr)
            inspector_->hide();
        return;
    }
    if (tag < 0 || tag > 6) return;
    TvlToolBar *toolBar = toolBars_[tag < 5 ? tag : 5];
    if (toolBar->IsFloating()) {
        if (TvlFloatWindow *window = toolBar->FloatWindow()) window->setVisible(show);
        return;
    }
    TvlDock *dock = toolBar->Dock();
    // A toolbar shown again takes a row of its own at the inner end of its dock, not the place
    // another toolbar may have taken meanwhile.
    if (show && dock != nullptr) toolBar->DockAtEnd(dock);
    toolBar->setVisible(show);
    if (dock != nullptr) dock->ArrangeRows();
}

void TvlDesignerForm::HelpBtnClick() {
    TvlTBButton *button = Button("HelpBtn");
    PressButton(*button);
    // The button is under the mouse: it loses its hover look while the mode lasts.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    if (helpMode_) return;
    helpMode_ = true;
    QApplication::setOverrideCursor(QCursor(Qt::WhatsThisCursor));
    grabMouse();
}

void TvlDesignerForm::EndHelpMode() {
    if (!helpMode_) return;
    helpMode_ = false;
    releaseMouse();
    QApplication::restoreOverrideCursor();
    ReleaseButton(*Button("HelpBtn"));
}

bool TvlDesignerForm::FormMouseDown(const QPoint &point) {
    if (!helpMode_) return false;
    EndHelpMode();
    QWidget *control = ControlAtPoint(this, point);
    if (control == nullptr || control == Button("HelpBtn")) return true;
    // The control's help number: 400 + Tag, on the objects toolbar 430 + Tag.
    if (ContextHelp())
        ContextHelp()(*control, DesignerHelpNumber(Tag(control), control->parentWidget() == toolBars_[3]));
    return true;
}

void TvlDesignerForm::N22Click() {
    if (ContextHelp()) ContextHelp()(*this, kGeneralHelpTopic);
}

void TvlDesignerForm::StatusBar1MouseDown(const QPoint &point) {
    unitsClickArmed_ = point.x() < kUnitsPanelRight_px;
}

void TvlDesignerForm::StatusBar1DblClick() {
    if (unitsClickArmed_) SetUnits(NextUnits(prefs_.Units));
}

void TvlDesignerForm::DesignerWheel(int angleDelta) {
    QScrollBar *bar = scrollBox1_->verticalScrollBar();
    bar->setValue(bar->value() + WheelScroll_px(angleDelta, wheelRemainder_));
}

}  // namespace vl
