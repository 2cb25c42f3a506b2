/*
 * Two Qt item views for the alias tabs that accept drags only from each other's widget type. On a
 * drop they call a callback instead of moving items themselves. The tree also passes key presses
 * to the dialog through OnKey while no node is being edited, and can close an open editor on
 * request.
 */
#include "designer/dictionary/dict_views.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>

namespace vl {

TvlDictTree::TvlDictTree(QWidget *parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void TvlDictTree::FinishEditing() {
    if (!Editing()) return;
    QWidget *editor = indexWidget(currentIndex());
    if (editor == nullptr) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TvlDictTree::dragEnterEvent(QDragEnterEvent *event) {
    // The source is null for a drag from another program, so only drags from a list in this
    // program are taken.
    if (dynamic_cast<QListWidget *>(event->source()) != nullptr) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TvlDictTree::dragMoveEvent(QDragMoveEvent *event) {
    if (dynamic_cast<QListWidget *>(event->source()) != nullptr) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TvlDictTree::dropEvent(QDropEvent *event) {
    // IgnoreAction keeps the dragging view from treating the drop as a move and removing its
    // items; the callback moves the entries.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (OnDropFromList) OnDropFromList();
}

void TvlDictTree::keyPressEvent(QKeyEvent *event) {
    // OnKey is asked only outside editing, so keys reach an open editor; when it returns false,
    // the tree handles the key itself.
    if (OnKey && state() != QAbstractItemView::EditingState && OnKey(event)) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

TvlDictList::TvlDictList(QWidget *parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void TvlDictList::dragEnterEvent(QDragEnterEvent *event) {
    if (dynamic_cast<QTreeWidget *>(event->source()) != nullptr) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TvlDictList::dragMoveEvent(QDragMoveEvent *event) {
    if (dynamic_cast<QTreeWidget *>(event->source()) != nullptr) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TvlDictList::dropEvent(QDropEvent *event) {
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (OnDropFromTree) OnDropFromTree();
}

}  // namespace vl
