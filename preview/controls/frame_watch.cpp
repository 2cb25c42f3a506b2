#include "preview/controls/frame_watch.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "preview/controls/placement.h"

namespace vl {

TvlFrameWatch::TvlFrameWatch(QWidget &window, std::function<void()> framed)
    : window_(window), framed_(std::move(framed)) {
    window_.installEventFilter(this);
}

QMargins TvlFrameWatch::Frame(const QWidget *framedLike) {
    if (known_)
        handedOut_ = frame_;
    else
        handedOut_ =
            framedLike != nullptr && framedLike->isVisible() ? FrameMargins(*framedLike) : QMargins();
    return handedOut_;
}

bool TvlFrameWatch::eventFilter(QObject *watched, QEvent *event) {
    // The window's handle exists from its first showing; a window shown again may have a new one.
    if (watched == &window_) {
        if (event->type() == QEvent::Show && window_.windowHandle() != handle_) {
            if (handle_ != nullptr) handle_->removeEventFilter(this);
            handle_ = window_.windowHandle();
            if (handle_ != nullptr) handle_->installEventFilter(this);
        }
        return false;
    }
    // The frame comes with the window system's answer to the mapping: a move or resize of the
    // handle, and its exposure once it is on the screen. The widget hears of none of them when
    // its client area stays where it was.
    const QEvent::Type type = event->type();
    if (watched == handle_ && !checkPending_ &&
        (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize)) {
        checkPending_ = true;
        QTimer::singleShot(0, this, [this] {
            checkPending_ = false;
            CheckFrame();
        });
    }
    return false;
}

void TvlFrameWatch::CheckFrame() {
    if (handle_ == nullptr || !handle_->isExposed() || !window_.isVisible()) return;
    known_ = true;
    frame_ = FrameMargins(window_);
    // A window placed with the frame it got stays where it is: one the user moved or resized
    // meanwhile is not put back.
    if (frame_ != handedOut_ && framed_) framed_();
}

}  // namespace vl
