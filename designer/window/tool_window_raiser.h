#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

// Keeps a window's tool windows above it. A window manager raises the window it is clicked
// in, and nothing tells the program so: openbox, for one, raises a modal window over every
// window of its program, its own tool windows included, on the second click into it (the
// first only gives it the focus), and again when one of its menus closes. The raiser sees
// every mouse press and key into the window or its menus, and every menu of it that closes,
// and once the window manager has had its turn, raises the tool windows again, unless a modal
// window has opened over the window meanwhile.
namespace vl {

class TvlToolWindowRaiser : public QObject {
public:
    // raise runs delay_ms after the last press into window; the raiser lives as long as the
    // window and watches the whole application from its construction.
    TvlToolWindowRaiser(QWidget &window, int delay_ms, std::function<void()> raise);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool CoveredByModalWindow() const;

    QWidget &window_;
    QTimer timer_;
    std::function<void()> raise_;
};

}  // namespace vl
