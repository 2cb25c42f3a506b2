/*
 * Wires a self-painted QFrame to the memo's text model. Key, input-method, mouse, wheel and drop
 * events become model calls, and each change the model reports through OnChange comes back as
 * ModelChanged, which recomputes the layout and repaints. Layout turns the frame's size and the
 * measured cell into the model's window of columns and lines, and sets the vertical scroll bar
 * from it. Moving the bar sets the model's top line, except while UpdateLayout itself is setting
 * the bar. Cell measuring must come before layout, since layout divides by the cell size.
 */
#include "designer/memo/syntax_memo.h"

#include <QAbstractItemView>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>
#include <QWheelEvent>
#include <algorithm>

#include "designer/memo/memo_clipboard.h"
#include "designer/memo/memo_keys.h"
#include "designer/memo/memo_search_dialog.h"
#include "platform/graphics/font_metrics.h"

namespace vl {

namespace {

// One wheel notch in the units of angleDelta; smaller deltas gather in wheelRemainder_ until they
// reach it.
constexpr int kWheelNotch = 120;

// Builds one attribute font from face, size in points, colour and bold/italic; the other style
// fields stay as a fresh TFontStyles has them.
rtl::TFont MakeFont(const char *name, int points, rtl::TColor color, bool bold, bool italic) {
    rtl::TFont font;
    font.SetName(name);
    font.SetSize(points);
    font.SetColor(color);
    rtl::TFontStyles style;
    style.Bold = bold;
    style.Italic = italic;
    font.SetStyle(style);
    return font;
}

}  // namespace

TvlSyntaxMemo::TvlSyntaxMemo(QWidget *parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);

    // All five fonts share face and size, so one cell fits them all. MeasureCell measures font_ in
    // bold, so the bold keyword font fits too.
    font_ = MakeFont("Courier New", 10, rtl::clWindowText, false, false);
    commentAttr_ = MakeFont("Courier New", 10, rtl::clNavy, false, true);
    keywordAttr_ = MakeFont("Courier New", 10, rtl::clWindowText, true, false);
    stringAttr_ = MakeFont("Courier New", 10, rtl::clNavy, false, false);
    textAttr_ = MakeFont("Courier New", 10, rtl::clWindowText, false, false);

    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) { ScrollBarMoved(value); });

    popup_ = new QMenu(this);
    popup_->addAction(QStringLiteral("Cut"), this, [this] { CutToClipboard(); });
    popup_->addAction(QStringLiteral("Copy"), this, [this] { CopyToClipboard(); });
    popup_->addAction(QStringLiteral("Paste"), this, [this] { PasteFromClipboard(); });

    // Each model change comes back here as a new layout and a repaint; the destructor clears this
    // callback again.
    model_.OnChange = [this] { ModelChanged(); };
    // MeasureCell must come first, because UpdateLayout divides the frame by cellWidth_ and
    // cellHeight_.
    MeasureCell();
    resize(200, 200);
    UpdateLayout();
}

TvlSyntaxMemo::~TvlSyntaxMemo() {
    // Cleared before the members are destroyed, so nothing the model reports from now on can reach
    // ModelChanged on a widget being torn down.
    model_.OnChange = nullptr;
}

void TvlSyntaxMemo::SetShowGutter(bool show) {
    // Gutter and footer take pixels from the text area, so the window of columns or lines the
    // model sees is recomputed before the repaint.
    showGutter_ = show;
    UpdateLayout();
    update();
}

void TvlSyntaxMemo::SetShowFooter(bool show) {
    showFooter_ = show;
    UpdateLayout();
    update();
}

void TvlSyntaxMemo::SetColor(rtl::TColor color) {
    color_ = color;
    update();
}

void TvlSyntaxMemo::SetBlockColor(rtl::TColor color) {
    blockColor_ = color;
    update();
}

void TvlSyntaxMemo::SetBlockFontColor(rtl::TColor color) {
    blockFontColor_ = color;
    update();
}

void TvlSyntaxMemo::SetMemoFont(const rtl::TFont &font) {
    font_ = font;
    // The attribute fonts keep their colours and styles.
    for (rtl::TFont *attr : {&keywordAttr_, &stringAttr_, &textAttr_, &commentAttr_}) {
        attr->SetName(font.Name());
        attr->SetHeight(font.Height());
        attr->SetPixelsPerInch(font.PixelsPerInch());
    }
    // A new face or size changes the cell, and with it the window size and the scroll range.
    MeasureCell();
    UpdateLayout();
    update();
}

void TvlSyntaxMemo::SetKeywordAttr(const rtl::TFont &font) {
    keywordAttr_ = font;
    // Each attribute setter has the model rebuild its attributes, then repaints.
    model_.RebuildAttributes();
    update();
}

void TvlSyntaxMemo::SetStringAttr(const rtl::TFont &font) {
    stringAttr_ = font;
    model_.RebuildAttributes();
    update();
}

void TvlSyntaxMemo::SetTextAttr(const rtl::TFont &font) {
    textAttr_ = font;
    model_.RebuildAttributes();
    update();
}

void TvlSyntaxMemo::SetCommentAttr(const rtl::TFont &font) {
    commentAttr_ = font;
    model_.RebuildAttributes();
    update();
}

void TvlSyntaxMemo::CopyToClipboard() {
    // The three clipboard commands, also reached from the popup, pass the model and the system
    // clipboard to the free functions of memo_clipboard.h.
    vl::CopyToClipboard(model_, SystemMemoClipboard());
}
void TvlSyntaxMemo::CutToClipboard() {
    vl::CutToClipboard(model_, SystemMemoClipboard());
}
void TvlSyntaxMemo::PasteFromClipboard() {
    vl::PasteFromClipboard(model_, SystemMemoClipboard());
}

void TvlSyntaxMemo::ShowSearchDialog() {
    TSynMemoSearch dialog;
    // RunSearchDialog, when set, takes the place of the modal exec; its result is compared with
    // QDialog::Accepted either way.
    const int result = RunSearchDialog ? RunSearchDialog(dialog) : dialog.exec();
    const QString text = dialog.Edit1()->text();
    // Only OK searches, but the dialog's text becomes the last search text even when the dialog
    // was cancelled.
    if (result == QDialog::Accepted) model_.FindText(text);
    model_.SetLastSearchText(text);
}

void TvlSyntaxMemo::DropText(QPoint point, const QString &text) {
    // The text goes where it was dropped, never over a selection elsewhere.
    model_.ClearSelection();
    model_.SetCursor(CellAt(point));
    model_.InsertText(text);
}

QRect TvlSyntaxMemo::ClientRect() const {
    // Starts from the area inside the frame and gives up the bar's width only while the bar is
    // shown. isVisibleTo asks about the bar itself, not whether the memo is on screen.
    QRect rect = contentsRect();
    if (scrollBar_->isVisibleTo(this)) rect.setRight(rect.right() - scrollBar_->width());
    return rect;
}

QRect TvlSyntaxMemo::CaretRect() const {
    const TMemoPos cursor = model_.Cursor();
    const QPoint origin = contentsRect().topLeft();
    // Column and line count from the model's left and top offsets. Example: cursor column 5, left
    // offset 0, 8-pixel cells and the 20-pixel gutter put the caret 4*8+20 = 52 pixels right of
    // the frame's inner edge.
    return QRect(origin.x() + (cursor.Column - model_.LeftOffset() - 1) * cellWidth_ + GutterWidth(),
                 origin.y() + (cursor.Line - model_.TopOffset() - 1) * cellHeight_, 2, cellHeight_);
}

TMemoPos TvlSyntaxMemo::CellAt(QPoint point) const {
    // Example with 8-pixel cells, a 20-pixel gutter and offsets 0: x 37 gives (37-20)/8+1 = column
    // 3, x 15 gives column 1, and x 10 gives -10/8 = -1, so column 0.
    const QPoint local = point - contentsRect().topLeft();
    // Truncating division, so the cells just left of the text still give its first column.
    return TMemoPos{(local.x() - GutterWidth()) / cellWidth_ + model_.LeftOffset() + 1,
                    local.y() / cellHeight_ + model_.TopOffset() + 1};
}

void TvlSyntaxMemo::MeasureCell() {
    // Measured in bold, the widest style the attribute fonts use, and from "W". Both sizes are
    // kept at least 1, so layout and hit testing never divide by zero.
    rtl::TFont bold = font_;
    rtl::TFontStyles style = bold.Style();
    style.Bold = true;
    bold.SetStyle(style);
    cellHeight_ = std::max(1, rtl::MeasureFontMetric(bold).Height);
    cellWidth_ = std::max(1, rtl::MeasureTextWidth(bold, 0, QStringLiteral("W")));
    // Only a face whose name contains Courier New counts as monospaced; with any other face,
    // painting puts each character in its own cell.
    monospace_ = QString::fromStdString(font_.Name()).toUpper().contains(QStringLiteral("COURIER NEW"));
}

void TvlSyntaxMemo::UpdateLayout() {
    const QRect contents = contentsRect();
    // Whole lines that fit above the footer. Example: 200 pixels inside the frame, a 20-pixel
    // footer and 16-pixel cells give 180/16 = 11 lines.
    const int windowLines = std::max(0, (contents.height() - FooterHeight()) / cellHeight_);
    // The bar shows only when the text has more lines than the window holds.
    const bool barVisible = windowLines < model_.LineCount();
    const int barWidth = scrollBar_->sizeHint().width();
    const int clientWidth = contents.width() - (barVisible ? barWidth : 0);
    model_.SetWindowSize(std::max(0, (clientWidth - GutterWidth()) / cellWidth_), windowLines);

    // Set while this code changes the bar's range and value, so the valueChanged signals that
    // raises are not sent back to the model as a scroll.
    updatingScrollBar_ = true;
    scrollBar_->setGeometry(contents.right() + 1 - barWidth, contents.top(), barWidth, contents.height());
    // Example: 30 lines in an 11-line window give a range of 0 to 20; with no bar the range is 0
    // to 0.
    scrollBar_->setRange(0, barVisible ? model_.LineCount() - windowLines + 1 : 0);
    scrollBar_->setPageStep(std::max(1, windowLines));
    scrollBar_->setSingleStep(1);
    scrollBar_->setValue(model_.TopOffset());
    scrollBar_->setVisible(barVisible);
    updatingScrollBar_ = false;
}

void TvlSyntaxMemo::ModelChanged() {
    UpdateLayout();
    update();
}

void TvlSyntaxMemo::ScrollBarMoved(int value) {
    // Skips the signals UpdateLayout raises; moves by the user or the wheel set the model's top
    // line.
    if (updatingScrollBar_) return;
    model_.SetTopOffset(value);
}

bool TvlSyntaxMemo::event(QEvent *event) {
    // Keys the memo's key table claims are accepted at the shortcut stage, so an application
    // shortcut on the same key does not take them before keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (MemoTakesKey({key->key(), key->modifiers(), key->text(), key->nativeScanCode()})) {
            event->accept();
            return true;
        }
    }
    return QFrame::event(event);
}

// Tab and Shift+Tab are keys of the memo, never a move of the focus.
bool TvlSyntaxMemo::focusNextPrevChild(bool) {
    return false;
}

void TvlSyntaxMemo::resizeEvent(QResizeEvent *event) {
    QFrame::resizeEvent(event);
    UpdateLayout();
}

void TvlSyntaxMemo::keyPressEvent(QKeyEvent *event) {
    const TMemoKey key{event->key(), event->modifiers(), event->text(), event->nativeScanCode()};
    // The key table edits the model. Its result asks for the search dialog and tells whether the
    // key was used.
    const TMemoKeyResult result = HandleMemoKey(model_, key, SystemMemoClipboard());
    if (result.OpenSearchDialog) ShowSearchDialog();
    // Keys that were neither handled nor consumed go on to QFrame.
    if (result.Handled || result.Consumed)
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

void TvlSyntaxMemo::inputMethodEvent(QInputMethodEvent *event) {
    // Only committed text is inserted; preedit text is not shown.
    if (!event->commitString().isEmpty()) model_.InsertText(event->commitString());
    event->accept();
}

void TvlSyntaxMemo::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::RightButton) {
        // The right button only opens the popup at the pointer, leaving cursor and selection as
        // they are.
        popup_->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    model_.MouseDown(CellAt(event->position().toPoint()));
    // Drags reach the model only while this is set; any button's release clears it.
    mouseHeld_ = true;
}

void TvlSyntaxMemo::mouseMoveEvent(QMouseEvent *event) {
    if (mouseHeld_) model_.MouseDrag(CellAt(event->position().toPoint()));
}

void TvlSyntaxMemo::mouseReleaseEvent(QMouseEvent *) {
    mouseHeld_ = false;
}

void TvlSyntaxMemo::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    // Places the cursor under the pointer first, so SelectWord works on the word there.
    model_.MouseDown(CellAt(event->position().toPoint()));
    model_.SelectWord();
}

void TvlSyntaxMemo::wheelEvent(QWheelEvent *event) {
    // Each notch scrolls one line; a touchpad's smaller steps add up to notches.
    wheelRemainder_ += event->angleDelta().y();
    // Example: touchpad deltas of 40, 40 and 40 give no notch, no notch, then one notch with 0
    // left over. Integer division keeps the sign, so downward deltas count the same way.
    const int notches = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= notches * kWheelNotch;
    // A positive delta lowers the bar's value, showing earlier lines. The bar clamps to its range,
    // and its valueChanged sets the model's top line.
    if (notches != 0) scrollBar_->setValue(scrollBar_->value() - notches * wheelStep_);
    event->accept();
}

void TvlSyntaxMemo::focusInEvent(QFocusEvent *event) {
    QFrame::focusInEvent(event);
    // The caret is painted only while the memo has focus, so gaining or losing focus needs a
    // repaint.
    update();
}

void TvlSyntaxMemo::focusOutEvent(QFocusEvent *event) {
    QFrame::focusOutEvent(event);
    update();
}

void TvlSyntaxMemo::dragEnterEvent(QDragEnterEvent *event) {
    // Only drags whose source is a QTreeView are offered a drop. A drag from another application
    // has no source widget and is ignored.
    if (qobject_cast<QTreeView *>(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TvlSyntaxMemo::dragMoveEvent(QDragMoveEvent *event) {
    if (qobject_cast<QTreeView *>(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TvlSyntaxMemo::dropEvent(QDropEvent *event) {
    const auto *tree = qobject_cast<QTreeView *>(event->source());
    if (!tree) {
        event->ignore();
        return;
    }
    // The dropped text is the display text of the tree's current item, not the drag's mime data.
    DropText(event->position().toPoint(), tree->currentIndex().data(Qt::DisplayRole).toString());
    event->acceptProposedAction();
}

}  // namespace vl
