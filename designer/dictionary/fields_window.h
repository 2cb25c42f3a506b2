#pragma once

#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class QMimeData;
class QSplitter;

// The DB fields window: a modeless tool window beside the designer with the dictionary's
// datasets above and the chosen dataset's fields below. A field dragged from it carries the
// text "[dataset."field"]", which the page canvas turns into a text object where it drops.
namespace vl {

class TvlDataDictionary;
class TvlInsFieldsForm;
class TvlReport;

// The one window of the engine: set while it is shown, cleared when it hides or goes.
extern QPointer<TvlInsFieldsForm> FieldsWindow;
// The dataset last chosen; kept across windows and designer runs.
extern std::string LastDataset;

// dataset."field", as a picked field is named.
std::string PickedFieldText(const std::string &dataSet, const std::string &field);
// The height of the dataset list: the stored splitter position kept inside a client area of
// that height, so both lists keep a height of at least 0.
int ClampSplitterPos(int splitterPos, int clientHeight);

// The field list: a drag carries the picked field in brackets as plain text, and the bare
// field under kFieldMimeType for the page canvas.
class TvlFieldsList : public QListWidget {
public:
    explicit TvlFieldsList(QWidget *parent = nullptr) : QListWidget(parent) {}
    // The picked field, without brackets.
    std::function<std::string()> OnStartDrag;

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
};

class TvlInsFieldsForm : public QWidget {
public:
    static constexpr int kDefaultSplitterPos = 120;

    // Lists the datasets and fields of the dictionary of `report` (none: empty lists).
    TvlInsFieldsForm(TvlReport *report, QWidget *owner);
    ~TvlInsFieldsForm() override;

    void FillDatasets();
    // Keeps the chosen dataset and refills both lists (after every change of the report).
    void RefreshLists();
    void RememberSelection();
    void DatasetsLBClick();
    void RestoreFromCollapse();
    void ToggleCollapse();
    bool Collapsed() const { return collapsed_; }
    // What a drag of the selected field carries: "[" + PickedField + "]".
    QMimeData *FieldDragData();

    const std::string &PickedField() const { return pickedField_; }
    QListWidget *DatasetsLB() const { return datasetsLB_; }
    TvlFieldsList *FieldsLB() const { return fieldsLB_; }
    QSplitter *Splitter() const { return splitter_; }

    // The designer's StackToolWindows.
    std::function<void()> OnCollapseToggled;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormShow();
    void FormHide();

    TvlDataDictionary *Dictionary() const;

    TvlReport *report_;
    QListWidget *datasetsLB_;
    TvlFieldsList *fieldsLB_;
    QSplitter *splitter_;
    std::string pickedField_;
    int fullHeight_ = 300;
    bool collapsed_ = false;
};

}  // namespace vl
