#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>

class QRubberBand;

// The small tool window of a floating toolbar. It draws its own caption, so that pressing
// the caption starts the program's own drag: while dragged over a dock of its form the
// toolbar docks there.
namespace vl {

class TvlToolBar;

class TvlFloatWindow : public QWidget {
public:
    static constexpr int kCaptionHeightPx = 14;

    // Stays above `owner`, the form of the toolbar.
    TvlFloatWindow(TvlToolBar *toolBar, QWidget *owner);
    ~TvlFloatWindow() override;

    TvlToolBar *ToolBar() const { return toolBar_; }
    QWidget *Owner() const { return owner_; }
    void DetachToolBar() { toolBar_ = nullptr; }

    // The client area lies below the caption.
    void SetClientSize(int widthPx, int heightPx);
    QSize ClientSize() const { return {width(), height() - kCaptionHeightPx}; }
    QRect CloseButtonRect() const;

    // Takes the mouse and drags as if the caption had been pressed at globalPos.
    void StartDrag(QPoint globalPos);
    // The three steps of a drag, with screen positions.
    void DragPress(QPoint globalPos);
    void DragMove(QPoint globalPos);
    void DragRelease();
    bool Pressed() const { return pressed_; }
    // Where the window goes when the drag ends.
    QRect DragFrame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ShowFrame(bool shown);

    TvlToolBar *toolBar_;
    QPointer<QWidget> owner_;
    bool pressed_ = false;
    QRect frame_;
    QPoint grabOffset_;
    // The drag frame; a rubber band stands in for the inverting frame drawn on the screen.
    std::unique_ptr<QRubberBand> band_;
};

}  // namespace vl
