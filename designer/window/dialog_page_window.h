#pragma once

#include <QWidget>
#include <functional>

#include "preview/controls/frame_watch.h"

// The window that stands for a dialog page while the designer shows one: a tool window above
// the designer window, its client area filled by the page canvas. Its place and size are the
// dialog form's as far as the screen holds them (the frame's top-left corner and the client
// area's size, as a run places the form), so moving or resizing it edits the page. The user
// cannot close it; it goes when a report page becomes current or the designer closes.
namespace vl {

class TvlDialogPageWindow : public QWidget {
public:
    explicit TvlDialogPageWindow(QWidget *owner);

    // The canvas fills the client area.
    void SetCanvas(QWidget *canvas);
    // Places the window, `place` giving pos() and size(), without reporting it back.
    void SetBoundsQuietly(const QRect &place);
    // The frame to place the window with: its own once shown, before that `framedLike`'s.
    QMargins Frame(const QWidget *framedLike) { return frameWatch_.Frame(framedLike); }

    // Called after a move or resize by the user or the system, with the place and size (pos()
    // and size()) the window had before it and has now; the window system confirming what it
    // was given, or framing the window round its place, is no change.
    std::function<void(const QRect &before, const QRect &now)> OnBoundsChanged;
    // Called once the window system has framed the window otherwise than it was placed for:
    // its place needs the room of its own frame.
    std::function<void()> OnFramed;
    // The window's keys, for the keyboard editing.
    std::function<void(QKeyEvent &)> OnKeyDown;

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRect Place() const { return {pos(), size()}; }
    void BoundsChanged();

    QWidget *canvas_ = nullptr;
    bool quiet_ = false;
    QRect bounds_;
    TvlFrameWatch frameWatch_{*this, [this] {
                                  if (OnFramed) OnFramed();
                              }};
};

}  // namespace vl
