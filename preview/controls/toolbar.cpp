/*
 * Implements a toolbar that sits either in a TvlDock or inside a TvlFloatWindow it creates. A left
 * press records the cursor. Each move is snapped to the dock's rows and handed to MoveInDock,
 * which moves the toolbar, refuses the move, or tears it off through StartFloating. FloatAt
 * reparents the toolbar into a new float window; DockTo reparents it into a dock and lets the
 * window go. order_ keeps the child widgets in layout order from ChildAdded/ChildRemoved events.
 * aligning_ stops AlignChildren from re-entering itself, and destroying_ stops realignment during
 * teardown.
 */
#include "preview/controls/toolbar.h"

#include <QChildEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "preview/controls/bevel.h"
#include "preview/controls/dock.h"
#include "preview/controls/dock_layout.h"
#include "preview/controls/drag_box.h"
#include "preview/controls/float_window.h"
#include "preview/controls/glyph.h"

namespace vl {

namespace {

// All docks below `control`, in child order, nearer ones first.
void CollectDocks(QWidget *control, std::vector<TvlDock *> &docks) {
    // Direct docks are collected before the recursion, so docks nearer to control come first.
    // Windows are skipped, and the search does not go inside a dock.
    for (QObject *object : control->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child == nullptr || child->isWindow()) continue;
        if (auto *dock = dynamic_cast<TvlDock *>(child)) docks.push_back(dock);
    }
    for (QObject *object : control->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child != nullptr && !child->isWindow() && dynamic_cast<TvlDock *>(child) == nullptr)
            CollectDocks(child, docks);
    }
}

}  // namespace

TvlToolBar::TvlToolBar(QWidget *parent) : QWidget(parent) {
    resize(100, 26);
    dragBox_ = new TvlDragBox(this);
}

TvlToolBar::~TvlToolBar() {
    // Set first, so child removals and filtered events during teardown do not realign.
    destroying_ = true;
    if (floatWindow_ != nullptr) {
        // Leave the window before freeing it, so it does not free this toolbar a second time.
        TvlFloatWindow *window = floatWindow_;
        floatWindow_ = nullptr;
        window->DetachToolBar();
        window->hide();
        setParent(nullptr);
        delete window;
    }
}

void TvlToolBar::SetCaption(const QString &caption) {
    caption_ = caption;
    // A floating toolbar's window title follows the caption.
    if (floatWindow_ != nullptr) floatWindow_->setWindowTitle(caption);
}

int TvlToolBar::DockSide() const {
    // 1 means a horizontal edge, 3 a vertical edge and 0 anything else; callers test for 3.
    if (parentWidget() == nullptr) return 0;
    const TAlign align = GetAlign(parentWidget());
    if (IsHorizontalEdge(align)) return 1;
    if (IsVerticalEdge(align)) return 3;
    return 0;
}

TvlDock *TvlToolBar::Dock() const {
    return dynamic_cast<TvlDock *>(parentWidget());
}

bool TvlToolBar::IsShown() const {
    // While floating, the window's visibility is what counts; the toolbar itself stays shown
    // inside it.
    if (floating_ && floatWindow_ != nullptr) return !floatWindow_->isHidden();
    return !isHidden();
}

void TvlToolBar::SetShown(bool value) {
    if (floating_ && floatWindow_ != nullptr) {
        floatWindow_->setVisible(value);
    } else {
        setVisible(value);
    }
}

std::vector<QWidget *> TvlToolBar::ChildWidgets() const {
    std::vector<QWidget *> result;
    // Entries whose widget was destroyed (null) or moved to another parent are skipped.
    for (const QPointer<QWidget> &child : order_) {
        if (child != nullptr && child->parentWidget() == this) result.push_back(child);
    }
    return result;
}

void TvlToolBar::ReleaseFloatWindow() {
    TvlFloatWindow *window = floatWindow_;
    // Cleared before use, so a second call finds null and returns.
    floatWindow_ = nullptr;
    if (window == nullptr) return;
    window->DetachToolBar();
    window->hide();
    // The window may be in the middle of its own mouse handler (a drag that docked).
    window->deleteLater();
}

void TvlToolBar::DockTo(TvlDock *dock, int xPx, int yPx) {
    if (dock == nullptr) return;
    hide();
    QWidget *previous = parentWidget();
    // The toolbar is reparented before the float window is released, so the window's later
    // deletion does not take the toolbar with it.
    setParent(dock);
    ReleaseFloatWindow();
    auto *previousDock = dynamic_cast<TvlDock *>(previous);
    // The dock it left is rearranged to close the gap; docking again into the same dock skips
    // this.
    if (previousDock != nullptr && previousDock != dock) previousDock->ArrangeRows();
    floating_ = false;
    dragBox_->show();
    // Children are arranged for the new side before the toolbar is placed and shown.
    ArrangeChildren();
    move(xPx, yPx);
    show();
    dock->ArrangeRows();
}

void TvlToolBar::DockAtEnd(TvlDock *dock) {
    if (dock == nullptr) return;
    // The thickness the toolbar will have in the dock once it has turned to it.
    const int thickness = std::min(width(), height());
    int x = 0;
    int y = 0;
    switch (dock->Align()) {
        case TAlign::Top:
            // The toolbar is placed one pixel past the dock's outer edge. A top dock 30 high gives
            // y = 29; a bottom dock with a 26-thick toolbar gives y = -25, so one row of pixels
            // lies inside the dock.
            y = dock->height() - 1;
            break;
        case TAlign::Bottom:
            y = 1 - thickness;
            break;
        case TAlign::Left:
            x = dock->width() - 1;
            break;
        case TAlign::Right:
            x = 1 - thickness;
            break;
        default:
            break;
    }
    DockTo(dock, x, y);
}

bool TvlToolBar::DockAtPoint(QWidget *control, QPoint point) {
    if (control == nullptr) return false;
    std::vector<TvlDock *> docks;
    CollectDocks(control, docks);
    for (TvlDock *dock : docks) {
        if (dock->isHidden()) continue;
        const QPoint origin = dock->mapTo(control, QPoint(0, 0));
        // The test includes the right and bottom edges: a point at left + width still hits.
        const QRect area(origin, dock->size());
        if (point.x() < area.left() || point.x() > area.left() + area.width() || point.y() < area.top() ||
            point.y() > area.top() + area.height())
            continue;
        const bool vertical = IsVerticalEdge(dock->Align());
        // An orientation the toolbar cannot take ends the search with false; later docks are not
        // tried.
        if ((vertical && orientation_ == TvlOrientation::toHorzOnly) ||
            (!vertical && orientation_ == TvlOrientation::toVertOnly))
            return false;
        const int thickness = std::min(width(), height());
        const int length = std::max(width(), height());
        int x;
        int y;
        if (vertical) {
            x = dock->Align() == TAlign::Right ? 1 - thickness : dock->width() - 1;
            // The toolbar's length is clamped to fit the dock: with a dock 300 high, length 100
            // and point y 250, y becomes 200. A dock shorter than the toolbar gives 0.
            y = std::max(0, std::min(point.y() - origin.y(), dock->height() - length));
        } else {
            x = std::max(0, std::min(point.x() - origin.x(), dock->width() - length));
            y = dock->Align() == TAlign::Bottom ? 1 - thickness : dock->height() - 1;
        }
        DockTo(dock, x, y);
        // The grab and pressed_ keep the same drag going inside the dock, and last_ makes the next
        // move deltas start from here.
        if (isVisible()) grabMouse();
        pressed_ = true;
        last_ = QCursor::pos();
        return true;
    }
    return false;
}

void TvlToolBar::FloatAt(int screenX, int screenY) {
    floating_ = true;
    if (floatWindow_ != nullptr) {
        // Already floating: only the window moves.
        floatWindow_->move(screenX, screenY);
        return;
    }
    QWidget *form = window();
    TvlDock *previousDock = Dock();
    hide();
    dragBox_->hide();
    // The window's parent is the form, or nothing when the toolbar is itself a window.
    floatWindow_ = new TvlFloatWindow(this, form == this ? nullptr : form);
    floatWindow_->setWindowTitle(caption_);
    floatWindow_->move(screenX, screenY);
    setParent(floatWindow_);
    ArrangeChildren();
    // The dock left behind closes the gap.
    if (previousDock != nullptr) previousDock->ArrangeRows();
    // The grip stays behind: the window is narrower than the toolbar by its width.
    floatWindow_->SetClientSize(width() - kGripSizePx, height());
    // Inside the window, the toolbar sits below the caption strip.
    move(0, TvlFloatWindow::kCaptionHeightPx);
    show();
    floatWindow_->show();
}

void TvlToolBar::StartFloating() {
    floating_ = true;
    const QPoint cursor = QCursor::pos();
    FloatAt(cursor.x(), cursor.y());
    // The grab is released so the float window's own drag, begun at the cursor, receives the
    // mouse.
    if (isVisible() && mouseGrabber() == this) releaseMouse();
    pressed_ = false;
    if (floatWindow_ != nullptr) floatWindow_->StartDrag(cursor);
}

bool TvlToolBar::MoveInDock(int xPx, int yPx) {
    // A floating toolbar has nothing to move in a dock, so it reports success.
    if (floating_) return true;
    TvlDock *dock = Dock();
    if (dock == nullptr) return false;
    std::vector<QRect> others;
    // Only visible, non-window siblings can block the move.
    for (QObject *object : dock->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child != nullptr && child != this && !child->isWindow() && !child->isHidden())
            others.push_back(child->geometry());
    }
    const DockMove move =
        ComputeMoveInDock(dock->IsHorizontal(), dock->size(), size(), others, xPx, yPx, canFloat_);
    if (move.outcome == DockMove::Outcome::Float) {
        StartFloating();
        return true;
    }
    if (move.outcome == DockMove::Outcome::Refused) return false;
    const int thicknessBefore = dock->IsHorizontal() ? dock->height() : dock->width();
    this->move(move.pos);
    dock->ArrangeRows();
    const int thicknessAfter = dock->IsHorizontal() ? dock->height() : dock->width();
    // Past the outer row the dock cannot grow: the toolbar is being torn off.
    if (canFloat_ && move.outside && thicknessAfter == thicknessBefore) StartFloating();
    return true;
}

void TvlToolBar::ArrangeChildren() {
    std::vector<QWidget *> widgets = ChildWidgets();
    // At most kMaxChildren are arranged; the others stay in order_ after the arranged ones.
    if (widgets.size() > static_cast<std::size_t>(kMaxChildren)) widgets.resize(kMaxChildren);
    std::vector<ToolBarChild> children;
    for (QWidget *widget : widgets)
        children.push_back({widget->geometry(), GetAlign(widget), !widget->isHidden()});
    const bool vertical = DockSide() == 3;
    QSize toolBarSize = size();
    const std::vector<int> order = ArrangeToolBarChildren(vertical, children, toolBarSize);

    // Held while children are aligned and moved, so AlignChildren, when called from the filter or
    // events, does nothing meanwhile.
    aligning_ = true;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        SetAlign(widgets[i], children[i].align);
        widgets[i]->move(children[i].rect.topLeft());
    }
    std::vector<QPointer<QWidget>> sorted;
    // The arranged widgets come first in their new order, followed by the rest of order_ in their
    // old relative order.
    for (int index : order) sorted.emplace_back(widgets[static_cast<std::size_t>(index)]);
    for (const QPointer<QWidget> &child : order_) {
        if (std::find(sorted.begin(), sorted.end(), child) == sorted.end()) sorted.push_back(child);
    }
    order_ = std::move(sorted);
    SetAlign(dragBox_, vertical ? TAlign::Top : TAlign::Left);
    aligning_ = false;
    // The resize comes after aligning_ is cleared, so the resize handler can realign.
    if (toolBarSize != size()) resize(toolBarSize);
    AlignChildren();
}

void TvlToolBar::FitToContent() {
    ArrangeChildren();
    std::vector<ToolBarChild> children;
    for (QWidget *widget : ChildWidgets())
        children.push_back({widget->geometry(), GetAlign(widget), !widget->isHidden()});
    const TAlign side = parentWidget() != nullptr ? GetAlign(parentWidget()) : TAlign::None;
    // A client-aligned parent is treated as vertical, like a left or right edge.
    const bool vertical = IsVerticalEdge(side) || side == TAlign::Client;
    const int length = ToolBarFitLength(vertical, children);
    if (vertical) {
        resize(width(), length);
    } else {
        resize(length, height());
    }
}

void TvlToolBar::AlignChildren() {
    // Guards against re-entry from child resize and show events raised while aligning.
    if (aligning_) return;
    aligning_ = true;
    // The one-pixel inset keeps children off the raised frame.
    AlignChildControls(ChildWidgets(), rect().adjusted(1, 1, -1, -1));
    aligning_ = false;
}

void TvlToolBar::ToolBarMouseDown(QPoint globalPos) {
    last_ = globalPos;
    pressed_ = true;
}

void TvlToolBar::ToolBarMouseMove(QPoint globalPos) {
    // A floating toolbar is dragged by its window, so a drag here ends.
    if (floating_) {
        unsetCursor();
        pressed_ = false;
        return;
    }
    if (!pressed_) return;
    TvlDock *dock = Dock();
    if (dock == nullptr) return;
    int dx = globalPos.x() - last_.x();
    int dy = globalPos.y() - last_.y();
    if (dock->IsHorizontal()) {
        // Moves across rows snap to whole rows; moves along a row pass through unchanged.
        dy = SnapToRows(dy, dock->RowSize());
    } else {
        dx = SnapToRows(dx, dock->RowSize());
    }
    if (dx == 0 && dy == 0) return;
    if (MoveInDock(x() + dx, y() + dy)) {
        // last_ advances only on axes that moved. A snapped axis keeps measuring from the old
        // anchor until the drag reaches a full row, and a refused move keeps both axes.
        if (dx != 0) last_.setX(globalPos.x());
        if (dy != 0) last_.setY(globalPos.y());
    }
}

void TvlToolBar::ToolBarMouseUp() {
    pressed_ = false;
    // Releases the grab that DockAtPoint may have taken.
    if (mouseGrabber() == this) releaseMouse();
}

bool TvlToolBar::event(QEvent *event) {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(child);
            // Null entries and any earlier entry for this widget are dropped, so a re-added child
            // goes to the end exactly once.
            std::erase_if(order_,
                          [widget](const QPointer<QWidget> &p) { return p == nullptr || p == widget; });
            if (event->type() == QEvent::ChildAdded) {
                order_.emplace_back(widget);
                // The filter lets the toolbar realign when a child is shown, hidden or resized.
                widget->installEventFilter(this);
            } else if (!destroying_) {
                AlignChildren();
            }
        }
    }
    return QWidget::event(event);
}

bool TvlToolBar::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    // Only children still parented here trigger realignment.
    if ((type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize) && !destroying_ &&
        watched->parent() == this)
        AlignChildren();
    return QWidget::eventFilter(watched, event);
}

void TvlToolBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(GlyphColors::FromPalette().face));
    // A floating toolbar has no raised frame; its window frames it.
    if (!floating_) DrawRaisedFrame(painter, rect().adjusted(0, 0, -1, -1));
}

void TvlToolBar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Skipped during teardown and before the grip exists.
    if (destroying_ || dragBox_ == nullptr) return;
    dragBox_->resize(kGripSizePx, kGripSizePx);
    // The grip goes at the top on a vertical side, at the left otherwise.
    SetAlign(dragBox_, DockSide() == 3 ? TAlign::Top : TAlign::Left);
    AlignChildren();
}

void TvlToolBar::mousePressEvent(QMouseEvent *event) {
    // Only the left button starts a drag, anchored at the global cursor position.
    if (event->button() == Qt::LeftButton) ToolBarMouseDown(event->globalPosition().toPoint());
}

void TvlToolBar::mouseMoveEvent(QMouseEvent *event) {
    ToolBarMouseMove(event->globalPosition().toPoint());
}

void TvlToolBar::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) ToolBarMouseUp();
}

}  // namespace vl
