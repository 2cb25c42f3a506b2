#pragma once

#include <QCursor>

#include "designer/canvas/designer_page.h"
#include "designer/canvas/mouse_editing.h"

// Translates the canvas's Qt mouse and drag events for the mouse editing and shows the cursor
// it chooses. Nothing is decided here.
namespace vl {

class TvlMouseEventAdapter : public TvlCanvasMouseHandler {
public:
    TvlMouseEventAdapter(TvlMouseEditing &editing, TvlDesignerPage &canvas)
        : editing_(editing), canvas_(canvas) {}

    void MousePressed(QMouseEvent &event) override;
    void MouseMoved(QMouseEvent &event) override;
    void MouseReleased(QMouseEvent &event) override;
    void MouseDoubleClicked(QMouseEvent &event) override;
    void MouseLeft() override;
    void DragMoved(QDragMoveEvent &event) override;
    void DragLeft() override;
    void Dropped(QDropEvent &event) override;

    // Shows the editing's cursor on the canvas.
    void ShowCursor();
    // The canvas will not see the release of the button held (its window lost the mouse to
    // another window or a modal one): the drag ends where it stands.
    void CaptureLost();

private:
    // Runs one step of the editing; a step that raises ends the drag before the error goes on.
    template <class Step>
    void EndDragOnError(Step step);

    TvlMouseEditing &editing_;
    TvlDesignerPage &canvas_;
};

TvlMouseInput MouseInputOf(const QMouseEvent &event);
// The Qt cursor for a canvas cursor; the line pencil is drawn in code.
QCursor CanvasCursor(TvlCanvasCursor cursor);

}  // namespace vl
