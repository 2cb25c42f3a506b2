#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QListWidget;

// The borderless list that drops down under an inspector row. It never takes the focus from
// the inspector's edit field, so the row stays current while it is open.
namespace vl {

class TvlPopupListBox : public QWidget {
public:
    TvlPopupListBox();

    void SetItems(const std::vector<std::string> &items);
    int ItemCount() const;
    std::string ItemText(int index) const;
    // The row of the item equal to the text, -1 when none; selects it.
    int SelectText(const std::string &text);
    // The height of one item as the list draws it, and the width of its widest text.
    int ItemHeight() const;
    int WidestItemWidth() const;
    QListWidget *List() const { return list_; }

    // Fired with the clicked item's text.
    std::function<void(const std::string &text)> OnItemClicked;

private:
    QListWidget *list_ = nullptr;
};

}  // namespace vl
