/*
 * Turns the canvas's Qt mouse, double click and drag-and-drop events into calls on the mouse
 * editing, then sets the canvas cursor from what the editing chose. Every press, move, release and
 * double click runs through EndDragOnError, so a step that throws leaves the editing idle with its
 * cursor shown before the exception goes on. A field drag is accepted only when its data carries
 * the field format and the editing agrees to it; the drop hands the bytes of that format on as the
 * field name.
 */
#include "designer/canvas/mouse_events.h"

#include <QBitmap>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include "designer/editing/object_insertion.h"

namespace vl {

namespace {

// A pencil pointing down to the left, its tip on the hot spot (0, 31).
QCursor PencilCursor() {
    // Only the three drawn polygons are opaque: the yellow body, the black tip ending at the hot
    // spot, and the dark end.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own block, so it has finished with the pixmap before the cursor
        // is made from it.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QPolygon body({QPoint(3, 24), QPoint(22, 5), QPoint(26, 9), QPoint(7, 28)});
        painter.setPen(Qt::black);
        painter.setBrush(Qt::yellow);
        painter.drawPolygon(body);
        const QPolygon tip({QPoint(3, 24), QPoint(7, 28), QPoint(0, 31)});
        painter.setBrush(Qt::black);
        painter.drawPolygon(tip);
        painter.setBrush(Qt::darkGray);
        painter.drawPolygon(QPolygon({QPoint(22, 5), QPoint(25, 2), QPoint(29, 6), QPoint(26, 9)}));
    }
    return QCursor(pixmap, 0, 31);
}

}  // namespace

TvlMouseInput MouseInputOf(const QMouseEvent &event) {
    const QPoint at = event.position().toPoint();
    return {event.button(), event.buttons(), event.modifiers(), at.x(), at.y()};
}

QCursor CanvasCursor(TvlCanvasCursor cursor) {
    switch (cursor) {
        case TvlCanvasCursor::Cross:
            return Qt::CrossCursor;
        case TvlCanvasCursor::Pencil: {
            // Built on the first use and reused afterwards, since a function-local static is
            // initialized once.
            static const QCursor pencil = PencilCursor();
            return pencil;
        }
        case TvlCanvasCursor::SizeNWSE:
            return Qt::SizeFDiagCursor;
        case TvlCanvasCursor::SizeNESW:
            return Qt::SizeBDiagCursor;
        case TvlCanvasCursor::SizeNS:
            return Qt::SizeVerCursor;
        case TvlCanvasCursor::SizeWE:
            return Qt::SizeHorCursor;
        case TvlCanvasCursor::HSplit:
            return Qt::SplitHCursor;
        case TvlCanvasCursor::Default:
            break;
    }
    return Qt::ArrowCursor;
}

void TvlMouseEventAdapter::ShowCursor() {
    // A new cursor is set only when the shape changes; a bitmap cursor is set each time because
    // every bitmap cursor has the shape Qt::BitmapCursor, so two different ones would compare
    // equal.
    const Qt::CursorShape shape = CanvasCursor(editing_.Cursor()).shape();
    if (shape != canvas_.cursor().shape() || shape == Qt::BitmapCursor)
        canvas_.setCursor(CanvasCursor(editing_.Cursor()));
}

template <class Step>
void TvlMouseEventAdapter::EndDragOnError(Step step) {
    try {
        step();
    } catch (...) {
        // The drag cannot go on from a half-made step: it ends here and its change closes.
        editing_.Reset();
        ShowCursor();
        // The same exception goes on to the caller once the editing is idle again.
        throw;
    }
}

void TvlMouseEventAdapter::MousePressed(QMouseEvent &event) {
    EndDragOnError([&] { editing_.Press(MouseInputOf(event)); });
    ShowCursor();
}

void TvlMouseEventAdapter::MouseMoved(QMouseEvent &event) {
    EndDragOnError([&] { editing_.Move(MouseInputOf(event)); });
    ShowCursor();
}

void TvlMouseEventAdapter::MouseReleased(QMouseEvent &event) {
    EndDragOnError([&] { editing_.Release(MouseInputOf(event)); });
    ShowCursor();
}

void TvlMouseEventAdapter::MouseDoubleClicked(QMouseEvent &event) {
    EndDragOnError([&] { editing_.DoubleClick(MouseInputOf(event)); });
    ShowCursor();
}

void TvlMouseEventAdapter::CaptureLost() {
    // With no button held there is no drag to end, and the editing is left as it is.
    if (!editing_.ButtonDown()) return;
    editing_.Reset();
    ShowCursor();
}

void TvlMouseEventAdapter::MouseLeft() {
    editing_.Leave();
}

void TvlMouseEventAdapter::DragMoved(QDragMoveEvent &event) {
    const QPoint at = event.position().toPoint();
    // The drag is taken only if it carries the field format and FieldDragOver agrees; otherwise
    // ignore refuses the drop at this point.
    if (event.mimeData() != nullptr && event.mimeData()->hasFormat(QString::fromLatin1(kFieldMimeType)) &&
        editing_.FieldDragOver(at.x(), at.y()))
        event.acceptProposedAction();
    else
        event.ignore();
}

void TvlMouseEventAdapter::DragLeft() {
    editing_.FieldDragLeave();
}

void TvlMouseEventAdapter::Dropped(QDropEvent &event) {
    const QMimeData *data = event.mimeData();
    if (data == nullptr || !data->hasFormat(QString::fromLatin1(kFieldMimeType))) {
        event.ignore();
        return;
    }
    event.acceptProposedAction();
    // The field name is the raw bytes of the field format, turned into a std::string as they are.
    editing_.FieldDrop(data->data(QString::fromLatin1(kFieldMimeType)).toStdString());
    ShowCursor();
}

}  // namespace vl
