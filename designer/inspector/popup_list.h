#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QListWidget;

// The borderless list that drops down under an inspector row. It never takes the focus from
// the inspector's edit field, so the row stays current while it is open and the keys stay the
// edit field's; the list takes clicks. It is a tool window of the inspector, so that
// the modal designer, which the inspector belongs to, lets the mouse reach it.
namespace vl {

class TvlPopupListBox : public QWidget {
public:
    explicit TvlPopupListBox(QWidget *owner);

    void SetItems(const std::vector<std::string> &items);
    int ItemCount() const;
    std::string ItemText(int index) const;
    // The row of the item equal to the text, -1 when none; highlights it.
    int SelectText(const std::string &text);
    // The highlighted row, -1 when none.
    int Highlighted() const;
    // The height of one item as the list draws it, and the width of its widest text.
    int ItemHeight() const;
    int WidestItemWidth() const;
    QListWidget *List() const { return list_; }

    // Fired with the clicked item's text.
    std::function<void(const std::string &text)> OnItemClicked;
    // A key that reached the list itself, where the platform gave it the keyboard after all:
    // it is the edit field's key; true when it was taken.
    std::function<bool(int key)> OnKey;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QListWidget *list_ = nullptr;
};

}  // namespace vl
