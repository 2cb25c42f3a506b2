#pragma once

#include <QWidget>

#include "preview/controls/align.h"

// An edge panel of a window that stacks dockable toolbars in rows.
namespace vl {

class TvlDock : public QWidget {
public:
    // The edge the dock lies on decides the direction of its rows.
    explicit TvlDock(TAlign align, QWidget *parent = nullptr);

    TAlign Align() const { return GetAlign(this); }
    int RowSize() const { return rowSizePx_; }
    void SetRowSize(int rowSizePx) { rowSizePx_ = rowSizePx; }
    bool IsHorizontal() const { return IsHorizontalEdge(Align()); }

    // Closes empty rows, opens a row for a toolbar placed past the last one, and takes the
    // thickness of the rows (1 pixel when empty). The thickness is also fixed for a layout
    // that holds the dock.
    void ArrangeRows();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int rowSizePx_ = 26;
};

}  // namespace vl
