/*
 * Carries out on real Qt windows what TvlToolWindowPlacer decides. Start gives a fresh placer, and
 * PlaceBeforeShow moves the not-yet-shown tool windows to their first places. Follow then watches
 * the designer and tool windows through event filters and a repeating retry timer. Each event or
 * retry leads to a look that reads the windows' geometry, asks the placer, and applies the resizes
 * and moves it returns. Once the placer is done, Stop removes the filters and the timer.
 */
#include "designer/window/tool_window_watch.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace vl {

namespace {

// A null window reads as not visible with empty rectangles, which the placer treats as no such
// window.
TvlWindowSeen Seen(const QWidget *window) {
    if (window == nullptr) return {};
    return {window->isVisible(), window->frameGeometry(), window->geometry()};
}

QRect PageAreaOnScreen(const QWidget &pageArea) {
    // The page area's top-left mapped to the screen, with its own size.
    return QRect(pageArea.mapToGlobal(QPoint(0, 0)), pageArea.size());
}

}  // namespace

// The windows callback is called at every use, so windows created or replaced later are picked up.
TvlToolWindowWatch::TvlToolWindowWatch(QWidget &designer, QWidget &pageArea, std::function<Windows()> windows)
    : QObject(&designer), designer_(designer), pageArea_(&pageArea), windows_(std::move(windows)) {
    // The timer repeats every kRetryMs until Stop, and each timeout is a retry look.
    retry_.setInterval(kRetryMs);
    QObject::connect(&retry_, &QTimer::timeout, this, [this] { Look(true); });
}

void TvlToolWindowWatch::Start(bool placeInspector, bool placeFields) {
    // Drops the filters and timer of any earlier run before the new placer replaces the old state.
    Stop();
    placer_ = TvlToolWindowPlacer(placeInspector, placeFields);
}

void TvlToolWindowWatch::PlaceBeforeShow() {
    const QScreen *screen = designer_.screen();
    if (placer_.Done() || screen == nullptr || pageArea_ == nullptr) return;
    const Windows windows = windows_();
    std::array<QSize, kPlacedWindows> sizes;
    // An empty size tells the placer that this window does not exist.
    for (int i = 0; i < kPlacedWindows; ++i) sizes[i] = windows[i] != nullptr ? windows[i]->size() : QSize();
    const auto at = placer_.PlaceBeforeShow(screen->availableGeometry(), PageAreaOnScreen(*pageArea_),
                                            Seen(&designer_), sizes);
    for (int i = 0; i < kPlacedWindows; ++i)
        if (at[i] && windows[i] != nullptr) windows[i]->move(*at[i]);
}

void TvlToolWindowWatch::Follow() {
    if (placer_.Done()) return;
    designer_.installEventFilter(this);
    for (QWidget *window : windows_())
        if (window != nullptr) window->installEventFilter(this);
    // Looks once right away, without waiting for the first event.
    retry_.start();
    Look(false);
}

bool TvlToolWindowWatch::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ActivationChange:
            LookSoon();
            break;
        // A window manager that frames a window where it stands moves nothing: the window's
        // painting after it is shown tells that it is on the screen in its frame.
        case QEvent::Paint:
            // The designer's own paints are left out: they are frequent and say nothing about the
            // tool windows' frames.
            if (watched != &designer_) LookSoon();
            break;
        default:
            break;
    }
    // The base filter passes every event on unchanged.
    return QObject::eventFilter(watched, event);
}

void TvlToolWindowWatch::LookSoon() {
    // A burst of events leads to a single look on the next turn of the event loop. The flag is
    // cleared before Look runs, so events during that look queue another.
    if (lookQueued_) return;
    lookQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        lookQueued_ = false;
        Look(false);
    });
}

void TvlToolWindowWatch::Look(bool retry) {
    if (placer_.Done()) {
        Stop();
        return;
    }
    const QScreen *screen = designer_.screen();
    const Windows windows = windows_();
    TvlPlacerLook look;
    look.Retry = retry;
    // With no screen or page area the designer reads as not visible, so the placer asks for no
    // moves and restarts its count of confirmations.
    if (screen != nullptr && pageArea_ != nullptr) {
        look.Available = screen->availableGeometry();
        look.PageArea = PageAreaOnScreen(*pageArea_);
        look.Designer = Seen(&designer_);
    }
    for (int i = 0; i < kPlacedWindows; ++i) look.Windows[i] = Seen(windows[i]);
    const TvlPlacerMoves moves = placer_.Look(look);
    for (int i = 0; i < kPlacedWindows; ++i) {
        if (windows[i] == nullptr) continue;
        if (moves[i].ClientSize) windows[i]->resize(*moves[i].ClientSize);
        if (moves[i].FrameTo) windows[i]->move(*moves[i].FrameTo);
    }
    // Stops as soon as this look finishes the placer, rather than at the next event or retry.
    if (placer_.Done()) Stop();
}

void TvlToolWindowWatch::Stop() {
    retry_.stop();
    designer_.removeEventFilter(this);
    for (QWidget *window : windows_())
        if (window != nullptr) window->removeEventFilter(this);
}

}  // namespace vl
