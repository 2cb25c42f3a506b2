#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "designer/inspector/insp_rows.h"
#include "designer/inspector/inspector_binding.h"

class QLineEdit;
class QScrollArea;

// The object inspector: a small tool window beside the designer window with one row per
// property, the name on the left and the value on the right. It knows nothing about report
// objects: the designer fills it with rows and applies what the user commits (OnValueChanged).
namespace vl {

class TvlObject;
class TvlPopupListBox;
class TvlSpeedButton;

// The object combo: sorted names; closed, it shows the name and the inspected class.
class TvlObjectCombo : public QComboBox {
public:
    explicit TvlObjectCombo(QWidget *parent);
    std::function<void()> OnDropDown;
    std::function<std::string()> ClassName;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// What the inspector did with the last content it was shown.
struct TvlInspUpdate {
    bool Rebuilt = false;      // the rows were laid out afresh
    std::vector<int> Changed;  // else the rows updated in place
};

class TvlInspForm : public QWidget {
public:
    // owner: the designer window, which the tool window stays with.
    explicit TvlInspForm(QWidget *owner);
    ~TvlInspForm() override;

    // Filling by the designer: clear, add the rows, then RowsChanged lays them out.
    void ClearRows();
    void AddRow(const std::string &name, const rtl::Variant &value, TvlRowEditor editor,
                TvlInspEnum enumeration, TvlPropFlags flags);
    void RowsChanged();
    // Shows the rows and the header of new content. The same row set keeps its rows and
    // repaints only those whose value differs; the current row, the scroll position and an
    // edit under way in an unchanged row stay. Another row set is laid out afresh.
    void ShowContent(TvlInspectorContent content);
    const TvlInspUpdate &LastUpdate() const { return lastUpdate_; }
    // How many contents were shown: one change of the design refills once.
    int ContentsShown() const { return contentsShown_; }
    // The row's text read by its type; raises EConvertError when it cannot be read.
    rtl::Variant GetRowValue(int index) const { return rows_.Value(index); }
    void SelectRow(int index);
    // Stores the text into the current row and fires OnValueChanged.
    void CommitRowText(const std::string &text);
    // Shows the window, restored when it was collapsed to its caption.
    void ShowInspector();
    std::string CurrentClassName() const {
        return InspectedObject != nullptr ? InspectedClassName : std::string();
    }

    // The double click on the caption: collapse to the caption or restore.
    void ToggleCollapsed();
    bool Collapsed() const { return collapsed_; }

    void SetSplitX(int splitX);
    int SplitX() const { return splitX_; }
    // Sizes the window, for a first showing with no stored place, so that every name of names
    // and the value sample show in full with `rows` rows in view; returns the split it chose.
    int FitToText(const std::vector<std::string> &names, const std::string &valueSample, int rows);
    int RowPitch() const { return rowPitch_; }
    int GridWidth() const { return gridWidth_; }
    int ItemIndex() const { return itemIndex_; }
    const TvlInspRows &Rows() const { return rows_; }
    // Set while the designer runs a preview: no rows show and every input is ignored.
    void SetRowsHidden(bool hidden);
    bool RowsHidden() const { return rowsHidden_; }
    const std::string &LastRowName() const { return lastRowName_; }

    // The row handlers.
    void EditBtnClick();
    void ComboBtnClick();
    void Edit1DblClick();

    TvlObjectCombo *CB1() const { return cb1_; }
    QLineEdit *Edit1() const { return edit1_; }
    QWidget *PaintBox1() const { return paintBox1_; }
    QScrollArea *Box() const { return box_; }
    TvlSpeedButton *EditBtn() const { return editBtn_; }
    TvlSpeedButton *ComboBtn() const { return comboBtn_; }
    TvlPopupListBox *DropDownList() const { return dropDownList_; }
    // The grid as last painted.
    const QImage &GridBitmap() const { return gridBitmap_; }

    TvlObject *InspectedObject = nullptr;  // null for several objects
    std::string InspectedName;             // as listed in the object combo
    std::string InspectedClassName;
    bool PaintLocked = false;
    bool Committing = false;

    std::function<void(int rowIndex)> OnValueChanged;
    std::function<void()> OnCollapseToggled;
    std::function<void(const std::string &name)> OnObjectPicked;
    std::function<void(std::vector<std::string> &names)> OnListObjects;
    // A drag moved the split (the designer keeps it as SplitPos).
    std::function<void(int splitX)> OnSplitMoved;

    // Grid events (the paint box forwards them).
    void PaintBox1Paint(QPainter &painter);
    // Repaints into the grid image only the rows the area holds, then shows the area.
    void PaintBox1Paint(QPainter &painter, const QRect &area);
    void PaintBox1MouseDown(const QPoint &at);
    void PaintBox1MouseMove(const QPoint &at, bool buttonDown);
    void PaintBox1MouseUp();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormResize();
    void FormDeactivate();
    void LayOutRows();
    // The current row's edit field and buttons, and the row scrolled into view if `scroll`.
    void ShowCurrentRow(int index, bool scroll);
    void ShowHeader();
    void RowsUpdated(const std::vector<int> &changed);
    // Returns true when the key was consumed.
    bool Edit1KeyDown(int key);
    void Edit1MouseDown();
    void LB1Click(const std::string &text);
    void CB1DropDown();
    void CB1Click(int index);
    void Restore();
    // A handler's error ends in the engine's error box, never in the event loop.
    static void Guarded(const std::function<void()> &handler);
    std::string DisplayName(const std::string &name) const;
    void CommitChangedText(const std::string &text);

    TvlObjectCombo *cb1_ = nullptr;
    QScrollArea *box_ = nullptr;
    QWidget *rowPanel_ = nullptr;
    QWidget *paintBox1_ = nullptr;
    QLineEdit *edit1_ = nullptr;
    QWidget *editPanel_ = nullptr;
    QWidget *comboPanel_ = nullptr;
    TvlSpeedButton *editBtn_ = nullptr;
    TvlSpeedButton *comboBtn_ = nullptr;
    TvlPopupListBox *dropDownList_ = nullptr;

    TvlInspRows rows_;
    std::map<std::string, std::string> propertyAliases_;
    QImage gridBitmap_;
    // What the grid image was last drawn with: a paint with anything else draws every row,
    // while the same look and current row repaint only the rows a paint's area holds.
    struct TvlGridDrawn {
        int Current = -1;
        int Split = 0;
        int Rows = 0;
        bool Hidden = false;
        bool Aliases = false;
        bool operator==(const TvlGridDrawn &) const = default;
    };
    TvlGridDrawn gridDrawn_;
    // Set when the image may differ from the rows anywhere (a palette or font change).
    bool gridStale_ = true;
    TvlInspUpdate lastUpdate_;
    int contentsShown_ = 0;
    int itemIndex_ = -1;
    std::string lastRowName_;
    // The text the current row had when it became current: Esc goes back to it.
    std::string editOriginal_;
    int rowPitch_ = 16;
    int splitX_ = 75;
    int gridWidth_ = 0;
    int fullHeight_ = 0;
    bool collapsed_ = false;
    bool rowsHidden_ = false;
    bool splitDragging_ = false;
    QElapsedTimer rowClickTime_;
};

}  // namespace vl
