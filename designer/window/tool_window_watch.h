#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

#include "designer/window/tool_window_placer.h"

class QWidget;

// The designer window's side of placing its tool windows: it looks at the windows when the
// designer or a tool window moves, is sized, shown or painted, and at the placer's retries, and
// moves and sizes them as the placer (tool_window_placer.h) asks. Its event filters and retries
// go once the placer is done.
namespace vl {

class TvlToolWindowWatch : public QObject {
public:
    using Windows = std::array<QWidget *, kPlacedWindows>;
    static constexpr int kRetryMs = 100;

    // The watch of `designer`, which owns it; `pageArea` is the designer's page area and
    // `windows` names its tool windows as they are now (the DB fields window comes and goes).
    TvlToolWindowWatch(QWidget &designer, QWidget &pageArea, std::function<Windows()> windows);

    // A designer run that places the tool windows with no stored place.
    void Start(bool placeInspector, bool placeFields);
    // Before the tool windows are shown: those to place are moved to their places.
    void PlaceBeforeShow();
    // Once they are shown: looks at them until the placer is done.
    void Follow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Looks once the event that asked for it is done; several events ask for one look.
    void LookSoon();
    void Look(bool retry);
    void Stop();

    QWidget &designer_;
    QPointer<QWidget> pageArea_;
    std::function<Windows()> windows_;
    TvlToolWindowPlacer placer_;
    QTimer retry_;
    bool lookQueued_ = false;
};

}  // namespace vl
