#pragma once

#include <QWidget>
#include <functional>

// The window that stands for a dialog page while the designer shows one: a tool window above
// the designer window, its client area filled by the page canvas. Its bounds are the dialog
// form's bounds as far as the screen holds them, so moving or resizing it edits the page. The
// user cannot close it; it goes when a report page becomes current or the designer closes.
namespace vl {

class TvlDialogPageWindow : public QWidget {
public:
    explicit TvlDialogPageWindow(QWidget *owner);

    // The canvas fills the client area.
    void SetCanvas(QWidget *canvas);
    // Sets the bounds without reporting them back.
    void SetBoundsQuietly(const QRect &bounds);

    // Called after a move or resize by the user or the system, with the bounds the window
    // stood at before it and stands at now; the window system confirming the bounds it was
    // given is no change.
    std::function<void(const QRect &before, const QRect &now)> OnBoundsChanged;
    // The window's keys, for the keyboard editing.
    std::function<void(QKeyEvent &)> OnKeyDown;

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BoundsChanged();

    QWidget *canvas_ = nullptr;
    bool quiet_ = false;
    QRect bounds_;
};

}  // namespace vl
