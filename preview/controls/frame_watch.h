#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

// A window kept on the screen with its frame (ShownFormBounds) needs to know the frame, and the
// window system tells it only once the window is on the screen: openbox puts 1, 20, 1 and 5
// pixels round a window, but none at the sides of a maximized one, so another window's frame is
// only a guess. The watch follows a top-level window and tells when the window system has framed
// it, and again whenever it frames it anew, so that the window is placed once more with its own
// frame as Qt reports it.
namespace vl {

class TvlFrameWatch : public QObject {
public:
    // `framed` runs when the frame drawn differs from the one last handed out to place the
    // window with, once the events that brought it are done (never within Qt's handling of
    // them), and not after the watch is gone.
    TvlFrameWatch(QWidget &window, std::function<void()> framed);

    // The frame to place the window with: its own once the window system has framed it; before
    // that the frame of `framedLike`, a shown window the same window manager frames, or none.
    QMargins Frame(const QWidget *framedLike);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CheckFrame();

    QWidget &window_;
    std::function<void()> framed_;
    QPointer<QWindow> handle_;
    bool checkPending_ = false;
    bool known_ = false;
    QMargins frame_;
    QMargins handedOut_;
};

}  // namespace vl
