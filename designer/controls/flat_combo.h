#pragma once

#include <QComboBox>
#include <functional>

#include "designer/controls/combo_state.h"

class QLineEdit;

// The designer's flat combo boxes: a thin frame and a narrow drop button that light up while
// the box is active. The box is always an editable drop-down with items of one height; Qt
// places its list (above the box when there is no room below) and opens and closes it from the
// mouse, told by the box's own hit test that all of the box outside the edit is the button.
namespace vl {

class TvlCustomComboBox : public QComboBox {
public:
    static constexpr int kButtonWidth_px = 11;

    explicit TvlCustomComboBox(QWidget *parent = nullptr);
    ~TvlCustomComboBox() override;

    int ItemHeight() const { return itemHeight_px_; }
    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int count) { setMaxVisibleItems(count); }
    int EditOffset() const { return editOffset_px_; }
    void SetEditOffset(int offset_px);
    // Height of the open list (see ComboListHeight).
    int ListHeight() const;
    bool ListOpensUpward() const { return opensUpward_; }
    bool IsActive() const { return state_.IsActive(); }
    ComboLook Look() const { return state_.Look(); }
    const ComboState &State() const { return state_; }

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentText(); }

    // Fired when the user picks an item.
    std::function<void()> OnClick;

    void showPopup() override;
    void hidePopup() override;

protected:
    // Fills the space left of the edit (the mark of a font); the base fills it with the window
    // colour when there is such a space.
    virtual void DrawEditArea(QPainter &painter, int itemIndex, const QRect &rect);
    // The list was opened or closed by the user.
    virtual void ListDroppedDown() {}
    virtual void ListClosed() {}
    // A pick: the base fires OnClick.
    virtual void ItemPicked() { FireClick(); }
    void FireClick() {
        if (OnClick) OnClick();
    }
    // The item height follows the font.
    virtual void UpdateItemHeight();
    void SetItemHeight(int height_px);
    QLineEdit *Edit() const { return lineEdit(); }

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void PlaceEdit();
    void DrawFrame(QPainter &painter, bool active);
    void DrawButton(QPainter &painter, ComboButtonState state);
    void DrawArrow(QPainter &painter, QPoint at);
    void DrawDisabled(QPainter &painter);

    ComboState state_;
    int itemHeight_px_ = 0;
    int editOffset_px_ = 0;
    bool opensUpward_ = false;
};

// The general flat combo box of the toolbars and option dialogs.
class TvlComboBox : public TvlCustomComboBox {
public:
    explicit TvlComboBox(QWidget *parent = nullptr);

    bool ReadOnly() const { return readOnly_; }
    // A read-only box keeps its list choice but refuses typing.
    void SetReadOnly(bool value);

private:
    bool readOnly_ = false;
};

}  // namespace vl
