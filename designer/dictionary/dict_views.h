#pragma once

#include <QListWidget>
#include <QTreeWidget>
#include <functional>

// The list and tree of the dictionary dialog's alias tabs, which take items dragged from each
// other: the tree accepts a drag from a list, the list one from a tree. The drop only tells
// the dialog, which moves the entries.
namespace vl {

class TvlDictTree : public QTreeWidget {
public:
    explicit TvlDictTree(QWidget *parent = nullptr);
    // True while a node's text is being edited.
    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    // Ends the editing of a node's text, keeping what was typed, as leaving the field does. The
    // dialog's buttons take no focus, so a button pressed while a name is typed would otherwise
    // find the tree still editing: the view refuses to edit another node then.
    void FinishEditing();
    std::function<void()> OnDropFromList;
    std::function<bool(QKeyEvent *event)> OnKey;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

class TvlDictList : public QListWidget {
public:
    explicit TvlDictList(QWidget *parent = nullptr);
    std::function<void()> OnDropFromTree;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

}  // namespace vl
