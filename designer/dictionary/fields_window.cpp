/*
 * Builds the DB fields tool window: a splitter with the dataset list above the field list, filled
 * from the report's dictionary each time the window shows. Choosing a dataset refills the fields.
 * Dragging a field first records the dataset and field in LastDataset and pickedField_, and the
 * drag data is built from them. Hiding stores the placement, the dataset list's height as the
 * splitter position and the selection, and clears FieldsWindow. A double-click on the caption
 * collapses the window, and another one restores it to fullHeight_.
 */
#include "designer/dictionary/fields_window.h"

#include <QEvent>
#include <QHideEvent>
#include <QMimeData>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/dictionary/dict_glyphs.h"
#include "designer/editing/object_insertion.h"
#include "designer/settings/designer_prefs.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/settings.h"
#include "preview/controls/placement.h"
#include "preview/controls/title_width.h"

namespace vl {

QPointer<TvlInsFieldsForm> FieldsWindow;
std::string LastDataset;

namespace {

// Serves both as the object name and as the key of the stored placement.
constexpr const char *kFormClassName = "TvlInsFieldsForm";
constexpr const char *kSplitterPosIdent = "SplitterPos";
constexpr int kCaptionTextId = 53450;
// Below this client height the window was stored collapsed to its caption.
constexpr int kCollapsedClientHeight = 20;
constexpr int kMinFullHeight = 30;
constexpr int kRestoredHeight = 300;
constexpr int kFormWidthPx = 184;
constexpr int kFormHeightPx = 233;

void FillList(QListWidget &list, const rtl::TStringList &names, int image) {
    // Clearing first lets the same list be refilled on every show without duplicates.
    list.clear();
    const QIcon icon = DictIcon(image);
    for (int i = 0; i < names.Count(); ++i) new QListWidgetItem(icon, rtl::ToQString(names[i]), &list);
}

}  // namespace

std::string PickedFieldText(const std::string &dataSet, const std::string &field) {
    // PickedFieldText("Orders", "Total") gives Orders."Total".
    return dataSet + ".\"" + field + "\"";
}

int ClampSplitterPos(int splitterPos, int clientHeight) {
    // With a client height of 231, a stored 400 gives 231 and -5 gives 0; a negative client height
    // gives 0.
    return std::clamp(splitterPos, 0, std::max(clientHeight, 0));
}

QMimeData *TvlFieldsList::mimeData(const QList<QListWidgetItem *> &) const {
    auto *data = new QMimeData;
    // Without the callback the data stays empty, so the drag carries nothing.
    if (!OnStartDrag) return data;
    const QString field = rtl::ToQString(OnStartDrag());
    // Other programs get the bracketed field as text; the page canvas takes the bare name.
    data->setText(QLatin1Char('[') + field + QLatin1Char(']'));
    data->setData(QString::fromLatin1(kFieldMimeType), field.toUtf8());
    return data;
}

TvlInsFieldsForm::TvlInsFieldsForm(TvlReport *report, QWidget *owner)
    : QWidget(owner, Qt::Tool), report_(report) {
    setObjectName(QString::fromLatin1(kFormClassName));
    setWindowTitle(rtl::ToQString(LoadResourceText(kCaptionTextId)));
    resize(WidthForTitle(TitleTextWidthPx(windowTitle()), kFormWidthPx), kFormHeightPx);
    datasetsLB_ = new QListWidget;
    fieldsLB_ = new TvlFieldsList;
    fieldsLB_->setDragEnabled(true);
    fieldsLB_->setDragDropMode(QAbstractItemView::DragOnly);
    fieldsLB_->OnStartDrag = [this] {
        // The selection is recorded when the drag starts, so pickedField_ names the dragged field;
        // with no current field it keeps its earlier value.
        RememberSelection();
        return pickedField_;
    };
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->setHandleWidth(2);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(datasetsLB_);
    splitter_->addWidget(fieldsLB_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    QObject::connect(datasetsLB_, &QListWidget::currentRowChanged, this, [this] { DatasetsLBClick(); });

    RestoreFormPlacement(*this, kFormClassName);
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    const int stored =
        settings ? settings->ReadInteger(FieldsWindowPrefsSection(), kSplitterPosIdent, kDefaultSplitterPos)
                 : kDefaultSplitterPos;
    // A position stored for a taller window would leave the field list a negative height.
    const int top = ClampSplitterPos(stored, height() - splitter_->handleWidth());
    splitter_->setSizes({top, std::max(height() - splitter_->handleWidth() - top, 0)});
    // A window stored lower than 30 restores to 300 instead of its own height.
    fullHeight_ = height() < kMinFullHeight ? kRestoredHeight : height();
    if (height() < kCollapsedClientHeight) {
        collapsed_ = true;
        splitter_->hide();
    }
}

TvlInsFieldsForm::~TvlInsFieldsForm() = default;

TvlDataDictionary *TvlInsFieldsForm::Dictionary() const {
    return report_ != nullptr ? &report_->Dictionary() : nullptr;
}

void TvlInsFieldsForm::FillDatasets() {
    rtl::TStringList names;
    if (TvlDataDictionary *dictionary = Dictionary()) dictionary->GetDataSetList(names);
    FillList(*datasetsLB_, names, diDataset);
}

void TvlInsFieldsForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    FormShow();
}

void TvlInsFieldsForm::FormShow() {
    FieldsWindow = this;
    // The blocker keeps currentRowChanged from refilling the fields while the datasets are
    // refilled; the explicit call at the end loads them once.
    const QSignalBlocker block(datasetsLB_);
    FillDatasets();
    if (datasetsLB_->count() == 0) {
        fieldsLB_->clear();
        return;
    }
    const QList<QListWidgetItem *> last =
        datasetsLB_->findItems(rtl::ToQString(LastDataset), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // The last dataset is found again by exact, case-sensitive text; when it is gone, the first
    // row is chosen.
    datasetsLB_->setCurrentRow(last.isEmpty() ? 0 : datasetsLB_->row(last.first()));
    DatasetsLBClick();
}

void TvlInsFieldsForm::RefreshLists() {
    // The current dataset is saved before FormShow refills the list, so the refill can select it
    // again.
    if (datasetsLB_->count() > 0 && datasetsLB_->currentItem() != nullptr)
        LastDataset = rtl::FromQString(datasetsLB_->currentItem()->text());
    FormShow();
}

void TvlInsFieldsForm::DatasetsLBClick() {
    rtl::TStringList fields;
    const QListWidgetItem *item = datasetsLB_->currentItem();
    if (item != nullptr) {
        try {
            if (TvlDataDictionary *dictionary = Dictionary())
                dictionary->GetFieldList(rtl::FromQString(item->text()), fields);
        } catch (const std::exception &) {
            // A dataset that cannot be reached shows no fields.
            fields.Clear();
        }
    }
    FillList(*fieldsLB_, fields, diField);
}

void TvlInsFieldsForm::RememberSelection() {
    // With no current dataset nothing is recorded, and pickedField_ keeps its last value.
    if (datasetsLB_->count() == 0 || datasetsLB_->currentItem() == nullptr) return;
    LastDataset = rtl::FromQString(datasetsLB_->currentItem()->text());
    if (const QListWidgetItem *field = fieldsLB_->currentItem())
        pickedField_ = PickedFieldText(LastDataset, rtl::FromQString(field->text()));
}

QMimeData *TvlInsFieldsForm::FieldDragData() {
    return fieldsLB_->model()->mimeData(fieldsLB_->selectionModel()->selectedIndexes());
}

void TvlInsFieldsForm::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // Hides from the window system, such as minimizing, are spontaneous; they keep the window
    // registered and write no settings.
    if (!event->spontaneous()) FormHide();
}

void TvlInsFieldsForm::FormHide() {
    if (FieldsWindow == this) FieldsWindow = nullptr;
    SaveFormPlacement(*this, kFormClassName);
    if (const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath))
        settings->WriteInteger(FieldsWindowPrefsSection(), kSplitterPosIdent, datasetsLB_->height());
    RememberSelection();
    // Focus goes back to the visible owner once the tool window hides.
    if (QWidget *owner = parentWidget(); owner != nullptr && owner->isVisible()) owner->activateWindow();
}

bool TvlInsFieldsForm::event(QEvent *event) {
    // A double-click on the title bar toggles collapse and is not passed on.
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        ToggleCollapse();
        return true;
    }
    return QWidget::event(event);
}

void TvlInsFieldsForm::ToggleCollapse() {
    // A window 30 or lower counts as collapsed even when the flag is clear, so the double-click
    // restores it.
    if (collapsed_ || height() <= kMinFullHeight) {
        RestoreFromCollapse();
        return;
    }
    // The current height is kept so RestoreFromCollapse can return to it.
    fullHeight_ = height();
    collapsed_ = true;
    splitter_->hide();
    // The minimum height is dropped so the resize to 0 is not held back by it.
    setMinimumHeight(0);
    resize(width(), 0);
    // Lets the designer rearrange its tool windows for the new height.
    if (OnCollapseToggled) OnCollapseToggled();
}

void TvlInsFieldsForm::RestoreFromCollapse() {
    collapsed_ = false;
    splitter_->show();
    resize(width(), fullHeight_);
    if (OnCollapseToggled) OnCollapseToggled();
}

}  // namespace vl
