#pragma once

#include <QWidget>

namespace vl {

class TvlToolBar;

// The grip at the head of a docked toolbar; dragging it drags the toolbar.
class TvlDragBox : public QWidget {
public:
    explicit TvlDragBox(TvlToolBar *toolBar);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TvlToolBar *toolBar_;
};

}  // namespace vl
