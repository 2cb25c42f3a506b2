#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleHints>

#include "designer/base/designer_dialogs.h"
#include "designer/inspector/insp_form.h"
#include "designer/inspector/insp_layout.h"
#include "designer/inspector/popup_list.h"
#include "platform/codepage.h"

// The inspector's keyboard and mouse: the edit field's keys, the double click that toggles,
// steps or picks a colour, the drop-down list and the split drag. While the rows are hidden
// (a preview runs) every handler returns at once.
namespace vl {

bool TvlInspForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched != edit1_) return QWidget::eventFilter(watched, event);
    bool consumed = false;
    switch (event->type()) {
        case QEvent::KeyPress:
            Guarded([&] { consumed = Edit1KeyDown(static_cast<QKeyEvent *>(event)->key()); });
            break;
        case QEvent::MouseButtonPress:
            Guarded([this] { Edit1MouseDown(); });
            break;
        case QEvent::MouseButtonDblClick:
            Guarded([this] { Edit1DblClick(); });
            consumed = true;
            break;
        default:
            break;
    }
    return consumed || QWidget::eventFilter(watched, event);
}

bool TvlInspForm::Edit1KeyDown(int key) {
    if (rowsHidden_) return true;
    if (itemIndex_ < 0 || itemIndex_ >= rows_.Count()) return key == Qt::Key_Up || key == Qt::Key_Down;
    // An open drop-down list takes clicks only: the keys stay the edit field's, so Up and Down
    // change the row (which closes the list), Enter commits and Escape undoes the typing.
    switch (key) {
        case Qt::Key_Escape:
            edit1_->setText(rtl::ToQString(editOriginal_));
            edit1_->selectAll();
            edit1_->setModified(false);
            return false;
        case Qt::Key_Up:
            if (itemIndex_ > 0) SelectRow(itemIndex_ - 1);
            return true;
        case Qt::Key_Down:
            if (itemIndex_ + 1 < rows_.Count()) SelectRow(itemIndex_ + 1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (rows_.Row(itemIndex_).PropFlags & pfHasEditor) {
                EditBtnClick();
            } else if (edit1_->isModified()) {
                CommitRowText(rtl::FromQString(edit1_->text()));
                edit1_->setModified(false);
            }
            edit1_->selectAll();
            return true;
        default:
            return false;
    }
}

void TvlInspForm::Edit1MouseDown() {
    if (rowsHidden_ || !rowClickTime_.isValid()) return;
    const bool quick = rowClickTime_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // One click on a row and one into the edit field make one double click, not two.
    rowClickTime_.invalidate();
    if (quick) Edit1DblClick();
}

void TvlInspForm::Edit1DblClick() {
    if (rowsHidden_ || itemIndex_ < 0 || itemIndex_ >= rows_.Count()) return;
    const TvlInspRow &row = rows_.Row(itemIndex_);
    if (row.PropFlags & pfHasEditor) {
        EditBtnClick();
        return;
    }
    std::string text = rtl::FromQString(edit1_->text());
    if (row.PropFlags & pfColor) {
        TColorValue color = 0;
        try {
            color = rtl::VarToInt(InspTextValue(text, row.PropFlags, row.Enum));
        } catch (const std::exception &) {
            color = 0;
        }
        const auto choose = DesignerDialogs().ChooseColor;
        if (!choose || !choose(this, color)) return;
        text = InspColorText(color);
    } else if (row.PropFlags & (pfBoolean | pfEnum)) {
        text = InspNextText(text, row.PropFlags, row.Enum);
    } else {
        return;
    }
    edit1_->setText(rtl::ToQString(text));
    CommitRowText(text);
    edit1_->setModified(false);
    edit1_->selectAll();
}

void TvlInspForm::EditBtnClick() {
    if (rowsHidden_ || itemIndex_ < 0 || itemIndex_ >= rows_.Count()) return;
    // The editor may refill the rows: it runs on a copy.
    const TvlRowEditor editor = rows_.Row(itemIndex_).Editor;
    if (editor) editor(InspectedObject);
    edit1_->selectAll();
}

void TvlInspForm::ComboBtnClick() {
    if (rowsHidden_ || itemIndex_ < 0 || itemIndex_ >= rows_.Count()) return;
    PaintLocked = true;
    struct Unlock {
        bool &flag;
        ~Unlock() { flag = false; }
    } unlock{PaintLocked};
    if (dropDownList_->isVisible()) {
        dropDownList_->hide();
        edit1_->setFocus();
        return;
    }
    const TvlInspRow &row = rows_.Row(itemIndex_);
    dropDownList_->SetItems(InspDropDownItems(row.PropFlags, row.Enum));
    if (dropDownList_->ItemCount() == 0) return;
    dropDownList_->SelectText(rtl::FromQString(edit1_->text()));
    const TvlDropDownPlacement placement =
        PlaceDropDown(dropDownList_->WidestItemWidth(), dropDownList_->ItemCount(),
                      dropDownList_->ItemHeight(), gridWidth_, EffectiveSplit(splitX_, gridWidth_),
                      edit1_->mapToGlobal(QPoint(0, edit1_->height())).y(), mapToGlobal(QPoint(0, 0)).x());
    dropDownList_->setGeometry(placement.Frame);
    dropDownList_->show();
    // The press on the button gave the focus to the scroll box around it; the keys that move
    // and pick the highlight go to the edit field.
    edit1_->setFocus();
}

void TvlInspForm::LB1Click(const std::string &text) {
    edit1_->setText(rtl::ToQString(text));
    dropDownList_->hide();
    edit1_->setFocus();
    CommitRowText(text);
}

void TvlInspForm::PaintBox1MouseDown(const QPoint &at) {
    if (rowsHidden_) return;
    if (OnSplit(at.x(), EffectiveSplit(splitX_, gridWidth_))) {
        splitDragging_ = true;
        return;
    }
    const int row = at.y() / rowPitch_;
    if (row < rows_.Count()) SelectRow(row);
    if (edit1_->isVisible()) edit1_->setFocus();
    rowClickTime_.start();
}

void TvlInspForm::PaintBox1MouseMove(const QPoint &at, bool buttonDown) {
    if (splitDragging_ && buttonDown) {
        const int split = SplitAfterDrag(at.x(), splitX_, gridWidth_);
        if (split != splitX_) {
            SetSplitX(split);
            if (OnSplitMoved) OnSplitMoved(split);
        }
        return;
    }
    paintBox1_->setCursor(OnSplit(at.x(), EffectiveSplit(splitX_, gridWidth_)) ? Qt::SplitHCursor
                                                                               : Qt::ArrowCursor);
}

void TvlInspForm::PaintBox1MouseUp() {
    splitDragging_ = false;
}

}  // namespace vl
