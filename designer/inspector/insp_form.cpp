/*
 * Implements the inspector tool window: an object combo above a scroll box whose row panel holds a
 * painted grid, a frameless line edit and two small button panels placed over the current row. The
 * designer fills the rows (ClearRows and AddRow then RowsChanged, or ShowContent); LayOutRows
 * sizes the panel from the row count, and SelectRow with ShowCurrentRow moves the edit field and
 * buttons onto one row. A commit stores the text and calls OnValueChanged while Committing is set,
 * then selects the row again. Painting goes through a cached grid image that is redrawn whole only
 * when what it was drawn with changes, and handlers that reach the designer run through Guarded.
 */
#include "designer/inspector/insp_form.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "designer/base/designer_glyphs.h"
#include "designer/inspector/insp_grid_paint.h"
#include "designer/inspector/insp_layout.h"
#include "designer/inspector/popup_list.h"
#include "designer/settings/designer_prefs.h"
#include "engine/locale.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "platform/strings.h"
#include "preview/controls/speed_button.h"

namespace vl {

namespace {

constexpr int kCaptionTextId = 53059;
// The window's first size, and the least size FitToText will give it.
constexpr int kFormWidthPx = 140;
constexpr int kFormHeightPx = 235;
// Where the grid draws names and values (insp_grid_paint) and the room kept after each.
constexpr int kNameIndentPx = 5;
constexpr int kValueIndentPx = 2;
constexpr int kTextGapPx = 6;
// The object combo's fixed height is this plus six pixels (constructor).
constexpr int kComboItemHeightPx = 15;
// Below this height the window shows its caption only.
constexpr int kCollapseAtHeightPx = 31;
// A shown window lower than this hides the combo (showEvent) and counts as collapsed for
// ShowInspector.
constexpr int kCollapsedClientPx = 20;

// The row grid: it paints the form's image and hands the mouse to the form.
class TvlInspGrid : public QWidget {
public:
    // Mouse tracking lets moves arrive with no button held, so PaintBox1MouseMove sees hover as
    // well as drags; the paint always covers its area from the grid image, so the widget is marked
    // opaque.
    TvlInspGrid(TvlInspForm &form, QWidget *parent) : QWidget(parent), form_(form) {
        setObjectName("PaintBox1");
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        form_.PaintBox1Paint(painter, event->rect());
    }
    void mousePressEvent(QMouseEvent *event) override {
        // Only left-button presses reach the form; the release below is forwarded for any button.
        if (event->button() == Qt::LeftButton) form_.PaintBox1MouseDown(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent *event) override {
        form_.PaintBox1MouseMove(event->position().toPoint(), (event->buttons() & Qt::LeftButton) != 0);
    }
    void mouseReleaseEvent(QMouseEvent *) override { form_.PaintBox1MouseUp(); }

private:
    TvlInspForm &form_;
};

// A flat square button at the panel's origin; ShowCurrentRow later stretches it to its panel's
// rect.
TvlSpeedButton *MakeRowButton(QWidget *panel, const char *name) {
    auto *button = new TvlSpeedButton(panel);
    button->setObjectName(name);
    button->SetFlat(true);
    button->SetGrayedInactive(false);
    button->setGeometry(0, 0, kInspButtonPx, kInspButtonPx);
    return button;
}

}  // namespace

TvlObjectCombo::TvlObjectCombo(QWidget *parent) : QComboBox(parent) {
    setObjectName("CB1");
}

// OnDropDown runs first so the list it refills is current before the popup opens.
void TvlObjectCombo::showPopup() {
    if (OnDropDown) OnDropDown();
    QComboBox::showPopup();
}

// Only the drawn text gains ": class" (item Text1 with class name TvlText shows "Text1: TvlText");
// currentText stays the bare name, which ShowHeader compares with InspectedName.
void TvlObjectCombo::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const std::string className = ClassName ? ClassName() : std::string();
    if (currentIndex() >= 0 && !className.empty()) option.currentText += ": " + rtl::ToQString(className);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

TvlInspForm::TvlInspForm(QWidget *owner) : QWidget(owner, Qt::Tool) {
    setObjectName("TvlInspForm");
    setWindowTitle(rtl::ToQString(LoadResourceText(kCaptionTextId)));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // The aliases are used by DisplayName only while the locale asks for localized property names.
    propertyAliases_ = ReadPropertyAliases([](int id) { return LoadResourceText(id); });

    cb1_ = new TvlObjectCombo(this);
    cb1_->setFixedHeight(kComboItemHeightPx + 6);
    cb1_->OnDropDown = [this] { Guarded([this] { CB1DropDown(); }); };
    cb1_->ClassName = [this] { return CurrentClassName(); };
    QObject::connect(cb1_, &QComboBox::activated, this,
                     [this](int index) { Guarded([this, index] { CB1Click(index); }); });

    // No horizontal bar and a non-resizable widget: LayOutRows sizes the row panel itself.
    box_ = new QScrollArea(this);
    box_->setObjectName("Box");
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box_->setWidgetResizable(false);
    rowPanel_ = new QWidget;
    rowPanel_->setObjectName("RowPanel");
    paintBox1_ = new TvlInspGrid(*this, rowPanel_);
    edit1_ = new QLineEdit(rowPanel_);
    edit1_->setObjectName("Edit1");
    edit1_->setFrame(false);
    // The edit field's keys and mouse pass through this form's eventFilter first.
    edit1_->installEventFilter(this);
    editPanel_ = new QWidget(rowPanel_);
    editPanel_->setObjectName("EditPanel");
    comboPanel_ = new QWidget(rowPanel_);
    comboPanel_->setObjectName("ComboPanel");
    editBtn_ = MakeRowButton(editPanel_, "EditBtn");
    editBtn_->SetCaption(QStringLiteral("..."));
    comboBtn_ = MakeRowButton(comboPanel_, "ComboBtn");
    comboBtn_->SetGlyph(DropDownArrowGlyph());
    editBtn_->OnClick = [this] { Guarded([this] { EditBtnClick(); }); };
    comboBtn_->OnClick = [this] { Guarded([this] { ComboBtnClick(); }); };
    box_->setWidget(rowPanel_);
    edit1_->hide();
    editPanel_->hide();
    comboPanel_->hide();

    // One row is the font height plus three, e.g. 13 px text gives 16, the member's default; one
    // scroll step moves one row.
    rowPitch_ = QFontMetrics(font()).height() + 3;
    box_->verticalScrollBar()->setSingleStep(rowPitch_);
    box_->verticalScrollBar()->setTracking(true);

    dropDownList_ = new TvlPopupListBox(this);
    dropDownList_->OnItemClicked = [this](const std::string &text) {
        Guarded([this, text] { LB1Click(text); });
    };
    // taken stays false when the handler throws, so the list then handles the key itself.
    dropDownList_->OnKey = [this](int key) {
        bool taken = false;
        Guarded([this, key, &taken] { taken = Edit1KeyDown(key); });
        return taken;
    };
    // A window not yet shown gets its resize event only when shown, so the children are placed
    // here directly.
    resize(kFormWidthPx, kFormHeightPx);
    fullHeight_ = kFormHeightPx;
    FormResize();
}

TvlInspForm::~TvlInspForm() {
    // Nothing may fire into the designer while the window goes.
    OnValueChanged = nullptr;
    OnCollapseToggled = nullptr;
    OnObjectPicked = nullptr;
    OnListObjects = nullptr;
    // Removed here so that edit field events during teardown no longer reach the form.
    edit1_->removeEventFilter(this);
}

// Only std::exception is caught and shown; anything else leaves the handler.
void TvlInspForm::Guarded(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &error) {
        ShowErrorBox(error.what());
    }
}

std::string TvlInspForm::DisplayName(const std::string &name) const {
    if (!CurrentLocale().LocalizedPropNames()) return name;
    const auto alias = propertyAliases_.find(name);
    return alias != propertyAliases_.end() ? alias->second : name;
}

void TvlInspForm::ClearRows() {
    rows_.Clear();
}

void TvlInspForm::AddRow(const std::string &name, const rtl::Variant &value, TvlRowEditor editor,
                         TvlInspEnum enumeration, TvlPropFlags flags) {
    rows_.Add(name, value, std::move(editor), std::move(enumeration), flags);
}

void TvlInspForm::LayOutRows() {
    // The rows shown decide the scroll bar, and the bar the width: asked of the box, the bar
    // and its viewport would still answer for the rows shown before, until the box is resized.
    const TvlInspBoxLayout layout =
        LayOutRowBox(rows_.Count(), rowPitch_, box_->width(), box_->height(), box_->frameWidth(),
                     box_->verticalScrollBar()->sizeHint().width());
    box_->setVerticalScrollBarPolicy(layout.ScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // At least one pixel high even with no rows; 20 rows at a pitch of 16 give 320.
    rowPanel_->resize(layout.ClientWidth, std::max(1, rows_.Count() * rowPitch_));
    paintBox1_->setGeometry(rowPanel_->rect());
    // Feeds EffectiveSplit and the current row's layout in ShowCurrentRow.
    gridWidth_ = paintBox1_->width();
}

void TvlInspForm::RowsChanged() {
    // Reset first: SelectRow commits pending edit text only when a row is current, and the old row
    // index must not receive text into the new row set.
    itemIndex_ = -1;
    LayOutRows();
    PaintLocked = false;
    const int last = rows_.IndexOf(lastRowName_);
    // Goes back to the row with the last property name shown, or the first row.
    SelectRow(last >= 0 ? last : 0);
    paintBox1_->update();
    ShowHeader();
}

void TvlInspForm::ShowContent(TvlInspectorContent content) {
    ++contentsShown_;
    // Compared before the inspected object fields are replaced.
    const TvlInspectorRowChanges changes = CompareInspectorRows(rows_, content.Rows);
    InspectedObject = content.Inspected;
    InspectedName = std::move(content.InspectedName);
    InspectedClassName = std::move(content.ClassName);
    if (!changes.SameRows) {
        rows_.Clear();
        for (TvlInspectorRowSpec &row : content.Rows)
            rows_.Add(row.Name, rtl::Variant(row.ValueText), std::move(row.Editor), std::move(row.Enum),
                      row.Flags);
        // Records a full rebuild for LastUpdate.
        lastUpdate_ = {true, {}};
        RowsChanged();
        return;
    }
    // An object's own editor is bound to that object: every row takes the new one.
    for (std::size_t i = 0; i < content.Rows.size(); ++i)
        rows_.Row(static_cast<int>(i)).Editor = std::move(content.Rows[i].Editor);
    for (const int index : changes.Changed) {
        TvlInspectorRowSpec &row = content.Rows[static_cast<std::size_t>(index)];
        // The spec's editor was already moved into rows_ above, so the row keeps it from there.
        TvlRowEditor editor = rows_.Row(index).Editor;
        rows_.Replace(index, MakeInspRow(row.Name, rtl::Variant(row.ValueText), std::move(editor),
                                         std::move(row.Enum), row.Flags));
    }
    lastUpdate_ = {false, changes.Changed};
    RowsUpdated(changes.Changed);
}

void TvlInspForm::RowsUpdated(const std::vector<int> &changed) {
    PaintLocked = false;
    if (itemIndex_ < 0 || itemIndex_ >= rows_.Count()) {
        // No row was current yet (nothing was shown): the rows show as after a fill.
        RowsChanged();
        return;
    }
    for (const int index : changed) {
        // The current row's frame reaches two pixels into the row above.
        paintBox1_->update(0, index * rowPitch_ - 2, paintBox1_->width(), rowPitch_ + 2);
        // The edit field takes the new value; while a commit runs, the commit shows it.
        if (index == itemIndex_ && !Committing) ShowCurrentRow(index, false);
    }
    ShowHeader();
}

void TvlInspForm::ShowHeader() {
    // While hidden, no object is shown in the combo.
    if (rowsHidden_) {
        cb1_->setCurrentIndex(-1);
        return;
    }
    // Already showing the name: only repaint, as the appended class name may have changed.
    if (cb1_->currentIndex() >= 0 && rtl::FromQString(cb1_->currentText()) == InspectedName) {
        cb1_->update();
        return;
    }
    // Several objects show no name: the list is filled when it drops down, not for every
    // change of a large selection; emptied, so that no name of a deleted object is picked.
    if (InspectedName.empty()) {
        if (cb1_->count() > 0) cb1_->clear();
        cb1_->setCurrentIndex(-1);
        return;
    }
    // Refills and selects by text; a name not listed leaves no item current.
    CB1DropDown();
    cb1_->setCurrentIndex(cb1_->findText(rtl::ToQString(InspectedName)));
}

void TvlInspForm::SelectRow(int index) {
    // A commit selects its row itself once OnValueChanged returns.
    if (Committing) return;
    const bool haveRows = !rows_.Empty();
    edit1_->setVisible(haveRows && !rowsHidden_);
    if (!haveRows) {
        itemIndex_ = -1;
        editPanel_->hide();
        comboPanel_->hide();
        paintBox1_->update();
        return;
    }
    if (itemIndex_ >= 0 && edit1_->isModified()) {
        CommitRowText(rtl::FromQString(edit1_->text()));
        // The designer's handler may have emptied the rows during that commit.
        if (rows_.Empty()) return;
    }
    // The index is clamped: 12 with 5 rows shows row 4, -1 shows row 0.
    ShowCurrentRow(std::clamp(index, 0, rows_.Count() - 1), true);
    paintBox1_->update();
}

void TvlInspForm::ShowCurrentRow(int index, bool scroll) {
    itemIndex_ = index;
    const TvlInspRow &row = rows_.Row(index);
    // Buttons show only for a row with an editor or a list, and never while rows are hidden.
    const bool editButton = row.HasEditor() && !rowsHidden_;
    const bool comboButton = row.HasList() && !rowsHidden_;
    editPanel_->setVisible(editButton);
    comboPanel_->setVisible(comboButton);
    dropDownList_->hide();
    edit1_->setReadOnly(row.ReadOnly());

    const TvlInspRowLayout layout = LayOutCurrentRow(index, rowPitch_, EffectiveSplit(splitX_, gridWidth_),
                                                     gridWidth_, editButton, comboButton);
    if (editButton) {
        editPanel_->setGeometry(layout.EditButton);
        editBtn_->setGeometry(editPanel_->rect());
    }
    if (comboButton) {
        comboPanel_->setGeometry(layout.ComboButton);
        comboBtn_->setGeometry(comboPanel_->rect());
    }
    edit1_->setGeometry(layout.Edit);
    edit1_->setText(rtl::ToQString(row.ValueText));
    edit1_->selectAll();
    // Cleared after setText so that only the user's typing marks the row as changed.
    edit1_->setModified(false);
    editOriginal_ = row.ValueText;

    if (scroll) {
        QScrollBar *bar = box_->verticalScrollBar();
        // ScrollToRow picks the bar value from the row, the pitch, the current value and the
        // viewport height.
        bar->setValue(ScrollToRow(index, rowPitch_, bar->value(), box_->viewport()->height()));
    }
    // Lets the next rebuild come back to the same property.
    lastRowName_ = row.Name;
}

void TvlInspForm::CommitRowText(const std::string &text) {
    // An error box shown for this commit takes the activation from the inspector, whose
    // deactivation would commit the same text again and show the box a second time.
    if (Committing || rowsHidden_ || itemIndex_ < 0 || itemIndex_ >= rows_.Count()) return;
    // Stored before the callback so OnValueChanged can read the row through GetRowValue.
    rows_.StoreText(itemIndex_, text);
    edit1_->setModified(false);
    // Set so that SelectRow and a re-entered commit do nothing until the callback returns.
    Committing = true;
    int remembered = itemIndex_;
    Guarded([this, remembered] {
        if (OnValueChanged) OnValueChanged(remembered);
    });
    // The callback may have shrunk the rows; an index past the end falls back to the first row.
    if (remembered >= rows_.Count()) remembered = 0;
    Committing = false;
    // Cleared again so that SelectRow does not commit the same text a second time.
    edit1_->setModified(false);
    SelectRow(remembered);
}

// With the widest name 60 px, a 80 px value sample, pitch 16, frame 1 and a 16 px bar, the split
// is 5+60+6 = 71 (if kMinSplitPos is lower) and the width 71+2+80+6+16+2+16 = 193, raised to
// kFormWidthPx; rows below one count as one.
int TvlInspForm::FitToText(const std::vector<std::string> &names, const std::string &valueSample, int rows) {
    const QFontMetrics metrics(paintBox1_->font());
    int name_px = 0;
    for (const std::string &name : names)
        name_px = std::max(name_px, metrics.horizontalAdvance(rtl::ToQString(DisplayName(name))));
    const int value_px = metrics.horizontalAdvance(rtl::ToQString(valueSample));
    // The grid draws a name 5 pixels in and a value 2 pixels right of the split (insp_grid_paint);
    // the value also leaves room for a row's drop-down button, the frame and the scroll bar.
    const int split = std::max(kMinSplitPos, kNameIndentPx + name_px + kTextGapPx);
    const int chrome = 2 * box_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = split + kValueIndentPx + value_px + kTextGapPx + rowPitch_ + chrome;
    const int comboHeight = cb1_->isHidden() ? 0 : cb1_->height();
    const int height = comboHeight + 7 + 2 * box_->frameWidth() + std::max(rows, 1) * rowPitch_;
    resize(std::max(width, kFormWidthPx), std::max(height, kFormHeightPx));
    // Kept so that a collapse and restore return to the fitted height.
    fullHeight_ = this->height();
    SetSplitX(split);
    return split;
}

void TvlInspForm::SetSplitX(int splitX) {
    splitX_ = splitX;
    FormResize();
}

void TvlInspForm::SetRowsHidden(bool hidden) {
    rowsHidden_ = hidden;
    if (hidden) {
        edit1_->hide();
        editPanel_->hide();
        comboPanel_->hide();
        dropDownList_->hide();
        cb1_->setCurrentIndex(-1);
    } else {
        // Shows the edit field and buttons again; with no current row the clamp picks row 0.
        SelectRow(itemIndex_);
    }
    paintBox1_->update();
}

void TvlInspForm::PaintBox1Paint(QPainter &painter) {
    PaintBox1Paint(painter, paintBox1_->rect());
}

void TvlInspForm::PaintBox1Paint(QPainter &painter, const QRect &area) {
    // Marked stale so that the first paint after unlocking draws every row.
    if (PaintLocked) {
        gridStale_ = true;
        return;
    }
    if (gridBitmap_.size() != paintBox1_->size()) {
        gridBitmap_ = QImage(paintBox1_->size(), QImage::Format_RGB32);
        gridStale_ = true;
    }
    const QPalette &colors = palette();
    const TvlInspGridLook look{colors.color(QPalette::Button), colors.color(QPalette::Dark),
                               colors.color(QPalette::Light), font()};
    const TvlDisplayName displayName = [this](const std::string &name) { return DisplayName(name); };
    const int split = EffectiveSplit(splitX_, gridWidth_);
    const TvlGridDrawn drawn{itemIndex_, split, rows_.Count(), rowsHidden_,
                             CurrentLocale().LocalizedPropNames()};
    // A new size, a palette or font change, or another current row, split, row count, hidden state
    // or alias setting redraws the whole image and shows it whole.
    if (gridStale_ || !(drawn == gridDrawn_)) {
        PaintInspectorGrid(gridBitmap_, rows_, itemIndex_, rowPitch_, split, displayName, look, rowsHidden_);
        gridStale_ = false;
        gridDrawn_ = drawn;
        painter.drawImage(0, 0, gridBitmap_);
        return;
    }
    const QRect shown = area.intersected(gridBitmap_.rect());
    if (shown.isEmpty()) return;
    // Otherwise only the rows the area touches: y 46 to 63 at a pitch of 16 repaints rows 2 and 3.
    PaintInspectorGridRows(gridBitmap_, rows_, itemIndex_, shown.top() / rowPitch_,
                           shown.bottom() / rowPitch_, rowPitch_, split, displayName, look, rowsHidden_);
    painter.drawImage(shown.topLeft(), gridBitmap_, shown);
}

void TvlInspForm::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TvlInspForm::FormResize() {
    const int comboHeight = cb1_->isHidden() ? 0 : cb1_->height();
    cb1_->setGeometry(0, 0, width(), cb1_->height());
    // The box sits 3 px below the combo and leaves 7 px: height 235 with a 21 px combo gives y 24
    // and height 207.
    box_->setGeometry(0, comboHeight + 3, width(), std::max(0, height() - comboHeight - 7));
    LayOutRows();
    // Reselecting places the edit field for the new width, and commits any modified text first.
    if (itemIndex_ >= 0) SelectRow(itemIndex_);
}

void TvlInspForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (height() < kCollapsedClientPx) cb1_->hide();
    // A hidden window's scroll box learns its size only when it is shown: the rows laid out
    // before took a stale width.
    FormResize();
}

void TvlInspForm::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        gridStale_ = true;
        // changeEvent also runs for setFont in the constructor, before the grid exists.
        if (paintBox1_ != nullptr) paintBox1_->update();
        return;
    }
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        if (edit1_->isEnabled() && edit1_->isVisible()) edit1_->setFocus();
    } else {
        // Leaving the window commits the edit through FormDeactivate.
        Guarded([this] { FormDeactivate(); });
    }
}

void TvlInspForm::FormDeactivate() {
    // A platform that activates every window it shows hands the activation to the open list:
    // the row is still being edited.
    if (PaintLocked || (dropDownList_->isVisible() && dropDownList_->isActiveWindow())) return;
    dropDownList_->hide();
    if (itemIndex_ < 0 || itemIndex_ >= rows_.Count()) return;
    const TvlInspRow &row = rows_.Row(itemIndex_);
    // Rows flagged boolean, colour, enum or with their own editor are not committed on
    // deactivation.
    if ((row.PropFlags & (pfBoolean | pfColor | pfEnum | pfHasEditor)) == 0 && edit1_->isModified())
        CommitRowText(rtl::FromQString(edit1_->text()));
}

bool TvlInspForm::event(QEvent *event) {
    // A double click on the caption is consumed here and toggles the collapse.
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        Guarded([this] { ToggleCollapsed(); });
        return true;
    }
    return QWidget::event(event);
}

void TvlInspForm::ToggleCollapsed() {
    // From 31 px up the height is saved and the window shrinks to its caption; below that it is
    // restored.
    if (height() >= kCollapseAtHeightPx) {
        fullHeight_ = height();
        collapsed_ = true;
        cb1_->hide();
        box_->hide();
        setMinimumHeight(0);
        resize(width(), 0);
    } else {
        Restore();
    }
    if (OnCollapseToggled) OnCollapseToggled();
}

void TvlInspForm::Restore() {
    collapsed_ = false;
    // Never below 31 px, so a zero fullHeight_ still restores to a collapsible height.
    resize(width(), std::max(fullHeight_, kCollapseAtHeightPx));
    cb1_->show();
    box_->show();
    FormResize();
    // FormResize's reselect may have left text marked; cleared so deactivation does not commit it.
    edit1_->setModified(false);
}

void TvlInspForm::ShowInspector() {
    show();
    raise();
    // Also restores a window that is merely under 20 px high, as after a stored place that small.
    if (collapsed_ || height() < kCollapsedClientPx) {
        Restore();
        if (OnCollapseToggled) OnCollapseToggled();
    }
}

void TvlInspForm::CB1DropDown() {
    const QString previous = cb1_->currentText();
    std::vector<std::string> names;
    if (OnListObjects) OnListObjects(names);
    // Sorted with rtl::AnsiCompareText before display; OnListObjects alone decides which names
    // appear.
    std::sort(names.begin(), names.end(),
              [](const std::string &a, const std::string &b) { return rtl::AnsiCompareText(a, b) < 0; });
    QStringList items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string &name : names) items.append(rtl::ToQString(name));
    // One insertion for the whole list: item by item, each one notifies the combo's views.
    cb1_->clear();
    cb1_->addItems(items);
    // The previous name stays current if still listed; otherwise no item is current.
    cb1_->setCurrentIndex(cb1_->findText(previous));
}

void TvlInspForm::CB1Click(int index) {
    // A negative index picks nothing.
    if (index < 0) return;
    const std::string name = rtl::FromQString(cb1_->itemText(index));
    if (OnObjectPicked) OnObjectPicked(name);
    // Focus returns to the edit field so typing goes to the current row.
    if (edit1_->isVisible()) edit1_->setFocus();
}

}  // namespace vl
