/*
 * Routes key presses of the designer window and its dialog page window through a key table before
 * the focused widget sees them. An application-wide event filter hands each press to FormKeyDown
 * or PageFormKeyDown, depending on the widget's top window. FormKeyDown packs the modifiers, the
 * kind of focused control, the page type, the mouse, the selection and the clipboard into a
 * TvlKeyState, and KeyAction picks an action for RunKeyAction to carry out. The dialog page window
 * first rewrites Ctrl+C, Ctrl+X and Ctrl+V into the table's Insert and Delete forms. Arrow actions
 * end in NudgeSelection, which moves or resizes the selection in one document change, or in
 * WalkSelection, which selects the nearest object or moves the single selected object against it.
 */
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextEdit>

#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/controls/flat_combo.h"
#include "designer/document/selection.h"
#include "designer/editing/key_table.h"
#include "designer/editing/nudge_selection.h"
#include "designer/window/designer_form.h"
#include "designer/window/dialog_page_window.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "preview/controls/toolbar_items.h"

// Keyboard editing of the page: the window's key table run ahead of the focused control,
// the dialog page window's clipboard keys, and the arrow keys' nudge and nearest-object walk.
namespace vl {

namespace {

// Pixels the page area's vertical scroll bar moves for one ScrollUp or ScrollDown action.
constexpr int kPageScrollStep_px = 200;

// Sees every key press of the designer window's widgets and of its dialog page window before
// the widget does; a key the table handles is used up.
class KeyPreviewFilter : public QObject {
public:
    explicit KeyPreviewFilter(TvlDesignerForm &form) : QObject(&form), form_(form) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        // Only key presses on widgets are looked at; returning false passes every other event on
        // untouched.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto *receiver = static_cast<QWidget *>(watched);
        // Returning true uses the key up, so the focused widget never receives it.
        if (window == &form_) return form_.FormKeyDown(key->key(), key->modifiers(), receiver);
        if (window != nullptr && window == form_.DialogPageWindow())
            return form_.PageFormKeyDown(key->key(), key->modifiers(), receiver);
        return false;
    }

private:
    TvlDesignerForm &form_;
};

// True when the focus is the control itself or lies inside it, as in an editable combo's line
// edit; a component that is not a widget, or is null, never has the focus.
bool HasFocusIn(const QWidget *focus, const QObject *control) {
    const auto *widget = qobject_cast<const QWidget *>(control);
    return widget != nullptr && (focus == widget || widget->isAncestorOf(focus));
}

// Widgets where typed keys edit text; a combo box counts only when it is editable.
bool IsTextEntry(const QWidget *focus) {
    if (qobject_cast<const QLineEdit *>(focus) != nullptr ||
        qobject_cast<const QTextEdit *>(focus) != nullptr ||
        qobject_cast<const QPlainTextEdit *>(focus) != nullptr ||
        qobject_cast<const QAbstractSpinBox *>(focus) != nullptr)
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(focus);
    return combo != nullptr && combo->isEditable();
}

TvlKeyFocus FocusOf(const TvlDesignerForm &form, const QWidget *receiver) {
    // The application's focus widget is used; the receiver stands in only when no widget has the
    // focus.
    const QWidget *focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : receiver;
    if (focus == nullptr) return TvlKeyFocus::Other;
    // The size, frame width and font name combos are told apart so the key table can treat each
    // one on its own; any other text entry is TextEntry.
    if (HasFocusIn(focus, form.Component("C3"))) return TvlKeyFocus::FontSize;
    if (HasFocusIn(focus, form.Component("C4"))) return TvlKeyFocus::FrameWidth;
    if (HasFocusIn(focus, form.Component("C2"))) return TvlKeyFocus::FontName;
    return IsTextEntry(focus) ? TvlKeyFocus::TextEntry : TvlKeyFocus::Other;
}

// Esc: select mode, and the canvas back in its hover state as if the mouse had left it and
// came back at (0, 0) with no button down.
void CancelToSelectMode(TvlDesignerForm &form) {
    form.SelectMode();
    if (TvlDesignerPage *canvas = form.PageCanvas()) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(canvas, &leave);
        QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), canvas->mapToGlobal(QPointF(0, 0)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &move);
    }
    form.SelectionChanged();
}

void ToggleFontButton(TvlDesignerForm &form, const char *name) {
    TvlTBButton *button = form.Button(name);
    if (button == nullptr) return;
    // The down state is flipped before the click, so the click handler sees the new state, as
    // after a press on a toggle button.
    button->SetDown(!button->Down());
    form.DoClick(button);
}

void ScrollPage(TvlDesignerForm &form, int by) {
    if (auto *area = form.ComponentAs<QScrollArea>("ScrollBox1")) {
        QScrollBar *bar = area->verticalScrollBar();
        // QScrollBar::setValue clamps to the bar's range, so a step past the top or bottom stops
        // at the end.
        bar->setValue(bar->value() + by);
    }
}

// Each of h and v comes out as -1, 0 or +1: Key_Left gives h = -1, v = 0, and a key that is not an
// arrow gives 0, 0.
void ArrowStep(int key, int &h, int &v) {
    h = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    v = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
}

void RunKeyAction(TvlDesignerForm &form, TvlKeyAction action, int key) {
    int h = 0;
    int v = 0;
    // Worked out for every key, but only Move, Resize, Walk and WalkTo use the steps.
    ArrowStep(key, h, v);
    switch (action) {
        case TvlKeyAction::SelectMode:
            CancelToSelectMode(form);
            break;
        case TvlKeyAction::ShowInspector:
            form.ShowInspector();
            break;
        case TvlKeyAction::ApplyFontSize:
            form.DoClick(form.Component("C3"));
            break;
        case TvlKeyAction::ApplyFrameWidth:
            form.DoClick(form.Component("C4"));
            break;
        case TvlKeyAction::ShowFields:
            form.ShowFieldsWindow(true);
            break;
        case TvlKeyAction::Delete:
            form.DeleteSelection();
            break;
        case TvlKeyAction::EditObject:
            form.EditSelectedObject();
            break;
        case TvlKeyAction::EditMemo:
            form.RunMemoEditor(nullptr);
            break;
        case TvlKeyAction::FrameWidthDigit:
            if (auto *c4 = form.ComponentAs<QComboBox>("C4")) {
                {
                    // Key_3 gives the text "3". Signals are blocked only inside this inner scope,
                    // so setting the text does not fire the combo, while the DoClick below still
                    // applies the width.
                    const QSignalBlocker quiet(c4);
                    c4->setEditText(QString::number(key - Qt::Key_0));
                }
                form.DoClick(c4);
            }
            break;
        case TvlKeyAction::AllFrameLines:
            form.DoClick(form.Component("FrB5"));
            break;
        case TvlKeyAction::NoFrame:
            form.DoClick(form.Component("FrB6"));
            break;
        case TvlKeyAction::ToggleGrid:
            form.SetShowGrid(!form.Prefs().GridShow);
            break;
        case TvlKeyAction::ToggleBold:
            ToggleFontButton(form, "FnB1");
            break;
        case TvlKeyAction::ToggleItalic:
            ToggleFontButton(form, "FnB2");
            break;
        case TvlKeyAction::ToggleUnderline:
            ToggleFontButton(form, "FnB3");
            break;
        case TvlKeyAction::Cut:
            form.CutBClick();
            break;
        case TvlKeyAction::Copy:
            form.CopyBClick();
            break;
        case TvlKeyAction::Paste:
            form.PstBClick();
            break;
        case TvlKeyAction::ScrollUp:
            ScrollPage(form, -kPageScrollStep_px);
            break;
        case TvlKeyAction::ScrollDown:
            ScrollPage(form, kPageScrollStep_px);
            break;
        case TvlKeyAction::Move:
            form.NudgeSelection(h, v, false);
            break;
        case TvlKeyAction::Resize:
            form.NudgeSelection(h, v, true);
            break;
        case TvlKeyAction::Walk:
            form.WalkSelection(h, v, false);
            break;
        case TvlKeyAction::WalkTo:
            form.WalkSelection(h, v, true);
            break;
    }
}

// Horizontal wins: any nonzero h picks Left or Right. With h = 0, a negative v is Up, and anything
// else, including 0, is Down.
TvlWalkDirection WalkDirection(int h, int v) {
    if (h < 0) return TvlWalkDirection::Left;
    if (h > 0) return TvlWalkDirection::Right;
    return v < 0 ? TvlWalkDirection::Up : TvlWalkDirection::Down;
}

// The canvas region the objects cover, frame lines and handles included.
QRegion CoveredRegion(const std::vector<TvlView *> &views) {
    QRegion region;
    // The union of each view's cover region, with frame lines and handles.
    for (TvlView *view : views) region += view->CoverRegion(true);
    return region;
}

}  // namespace

void TvlDesignerForm::ConnectKeyCommands() {
    // Installed on the application so it also sees keys in the separate dialog page window. The
    // filter is a child of the form, so it goes when the form does.
    qApp->installEventFilter(new KeyPreviewFilter(*this));
    // The window opens with the keys on the page area, not in the first format combo, where
    // the arrow and Delete keys would edit the combo's text.
    scrollBox1_->setFocus();
}

bool TvlDesignerForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers, const QWidget *receiver) {
    TvlKeyState state;
    state.Key = key;
    state.Shift = (modifiers & Qt::ShiftModifier) != 0;
    state.Ctrl = (modifiers & Qt::ControlModifier) != 0;
    state.Alt = (modifiers & Qt::AltModifier) != 0;
    state.Focus = FocusOf(*this, receiver);
    // Every page type other than a dialog counts as a report page here.
    state.ReportPage = CurPage() != nullptr && CurPage()->PageType != ptDialog;
    state.MouseButtonDown = canvas_ != nullptr && canvas_->ButtonDown();
    state.SelectedCount = document_.Selection().Count();
    state.ClipboardFilled = ObjectClipboard != nullptr && !ObjectClipboard->empty();
    const std::optional<TvlKeyAction> action = KeyAction(state);
    // No action for this state: the key goes on to the widget as usual.
    if (!action) return false;
    // Once an action is chosen, the key counts as used, whatever the action then does.
    Guarded([&] { RunKeyAction(*this, *action, key); });
    return true;
}

bool TvlDesignerForm::PageFormKeyDown(int key, Qt::KeyboardModifiers modifiers, const QWidget *receiver) {
    // Ctrl+C becomes Ctrl+Insert (the Ctrl stays), Ctrl+X becomes Shift+Delete and Ctrl+V becomes
    // Shift+Insert, so the key table's clipboard entries serve this window too; Ctrl+A selects
    // everything directly.
    if ((modifiers & Qt::ControlModifier) != 0) {
        switch (key) {
            case Qt::Key_C:
                key = Qt::Key_Insert;
                break;
            case Qt::Key_X:
                key = Qt::Key_Delete;
                modifiers = Qt::ShiftModifier;
                break;
            case Qt::Key_V:
                key = Qt::Key_Insert;
                modifiers = Qt::ShiftModifier;
                break;
            case Qt::Key_A:
                Guarded([this] { SelAllBClick(); });
                return true;
            default:
                break;
        }
    }
    return FormKeyDown(key, modifiers, receiver);
}

void TvlDesignerForm::NudgeSelection(int h, int v, bool resize) {
    if (CurPage() == nullptr) return;
    const std::vector<TvlView *> selected = SelectedObjects();
    // The notice repaints where the objects were and where they are now, and refills the
    // inspector once.
    TvlDocumentChange change(Document(), ukModified, selected);
    // Regions are only gathered while the canvas paints; with painting suspended, the notice
    // carries no region.
    const bool paint = canvas_ != nullptr && !canvas_->PaintSuspended;
    QRegion region;
    // Taken before the nudge, so the old place is repainted as well.
    if (paint) region = CoveredRegion(selected);
    change.Notice().PlacesOnly = true;
    NudgeViews(selected, h, v, resize, DesignLockFlags);
    if (paint) {
        // The bounding rectangle of the old and new cover regions: a one-step move to the right
        // repaints one rectangle spanning both places.
        change.Notice().Region = (region + CoveredRegion(selected)).boundingRect();
        change.Notice().HasRegion = true;
    }
}

void TvlDesignerForm::WalkSelection(int h, int v, bool touch) {
    // A walk starts from exactly one selected object, checked both on the selection's count and on
    // the list of selected objects.
    if (CurPage() == nullptr || document_.Selection().Count() != 1) return;
    const std::vector<TvlView *> selected = SelectedObjects();
    if (selected.size() != 1) return;
    TvlView &from = *selected.front();
    std::vector<TvlView *> objects;
    objects.reserve(CurPage()->Objects.size());
    for (const auto &view : CurPage()->Objects) objects.push_back(view.get());
    const TvlWalkDirection direction = WalkDirection(h, v);
    // A negative index means no object lies that way, and nothing changes.
    const int nearest = NearestObjectIndex(objects, from, document_.Selection(), direction);
    if (nearest < 0) return;
    TvlView &to = *objects[static_cast<size_t>(nearest)];
    // A plain walk only moves the selection to the nearest object.
    if (!touch) {
        LeaveFormatControls();
        document_.Select({&to});
        return;
    }
    // A move is refused when the design locks moving or the object's own restrictions forbid it.
    const bool moveLocked = (DesignLockFlags & dlMove) != 0 || (from.Restrictions & rfDontMove) != 0;
    const TvlLayoutRect place{from.Left, from.Top, from.Width, from.Height};
    // The rectangle of from laid against to in the walk's direction; only Left and Top are written
    // back, so the object keeps its size.
    const TvlLayoutRect moved = TouchPosition(place, {to.Left, to.Top, to.Width, to.Height}, direction);
    // A locked move, or an object already touching, changes nothing; the format controls are then
    // refreshed from the selection.
    if (!moveLocked && !(moved == place)) {
        // A move like any other: it can be undone and the template is modified; the notice
        // repaints and shows the selection.
        TvlDocumentChange change(Document(), ukModified, selected);
        change.Notice().PlacesOnly = true;
        from.Left = moved.Left;
        from.Top = moved.Top;
        LeaveFormatControls();
        return;
    }
    ShowSelectionFormat();
}

}  // namespace vl
