#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "preview/controls/align.h"

// A toolbar that the user drags along the docks of a window, moves between rows, tears off
// into a small floating window and docks again by dragging that window over a dock.
namespace vl {

class TvlDock;
class TvlDragBox;
class TvlFloatWindow;
class TvlToolBar;

enum class TvlOrientation { toAny = 0, toVertOnly = 1, toHorzOnly = 2 };

class TvlToolBar : public QWidget {
public:
    // A toolbar holds at most this many children, its grip included.
    static constexpr int kMaxChildren = 101;
    static constexpr int kGripSizePx = 11;

    explicit TvlToolBar(QWidget *parent = nullptr);
    ~TvlToolBar() override;

    bool CanFloat() const { return canFloat_; }
    void SetCanFloat(bool value) { canFloat_ = value; }
    TvlOrientation Orientation() const { return orientation_; }
    void SetOrientation(TvlOrientation value) { orientation_ = value; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);

    // 1 in a top or bottom dock, 3 in a left or right dock, 0 when floating.
    int DockSide() const;
    bool IsFloating() const { return floating_; }
    TvlDock *Dock() const;
    TvlDragBox *DragBox() const { return dragBox_; }
    TvlFloatWindow *FloatWindow() const { return floatWindow_; }

    // Visibility of the floating window while floating, else of the toolbar.
    bool IsShown() const;
    void SetShown(bool value);

    void DockTo(TvlDock *dock, int xPx, int yPx);
    // Docks in a new row on the dock's inner side (toward the window's client area).
    void DockAtEnd(TvlDock *dock);
    // Docks in the dock of `control` under `point` (control coordinates) and goes on dragging
    // there; false when no dock is under it or the toolbar's orientation forbids that dock.
    bool DockAtPoint(QWidget *control, QPoint point);
    // Floats in a tool window at the screen position.
    void FloatAt(int screenX, int screenY);
    // Floats at the cursor and drags the new window.
    void StartFloating();
    bool MoveInDock(int xPx, int yPx);
    void ArrangeChildren();
    void FitToContent();

    // The drag handlers, shared with the grip; positions are on the screen.
    void ToolBarMouseDown(QPoint globalPos);
    void ToolBarMouseMove(QPoint globalPos);
    void ToolBarMouseUp();

    // Stacks the aligned children from the ends of the client area (1 pixel inside).
    void AlignChildren();

    // Called by the floating window when it is destroyed.
    void FloatWindowDestroyed() { floatWindow_ = nullptr; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::vector<QWidget *> ChildWidgets() const;
    void ReleaseFloatWindow();

    TvlDragBox *dragBox_ = nullptr;
    TvlFloatWindow *floatWindow_ = nullptr;
    bool canFloat_ = true;
    TvlOrientation orientation_ = TvlOrientation::toAny;
    QString caption_;
    bool floating_ = false;
    bool pressed_ = false;
    QPoint last_;
    bool aligning_ = false;
    bool destroying_ = false;
    // Children in their stacking order (the order ArrangeChildren sorted them in).
    std::vector<QPointer<QWidget>> order_;
};

}  // namespace vl
