#pragma once

#include <QFrame>
#include <QString>
#include <functional>

#include "designer/memo/memo_model.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"

class QMenu;
class QScrollBar;

// The script editor control: the memo's text model painted by the control itself on a grid
// of character cells, with a gutter of bookmark marks, a footer with the cursor's place, a
// message bar, its own caret and vertical scroll bar, a Cut/Copy/Paste popup and drops from
// tree views. Everything but the wiring of events lives in the model (memo_model.h) and the
// key table (memo_keys.h).
namespace vl {

class TSynMemoSearch;

class TvlSyntaxMemo : public QFrame {
public:
    static constexpr int kGutterWidth = 20;
    static constexpr int kFooterHeight = 20;

    explicit TvlSyntaxMemo(QWidget *parent = nullptr);
    ~TvlSyntaxMemo() override;

    TvlMemoModel &Model() { return model_; }
    const TvlMemoModel &Model() const { return model_; }
    TvlMemoLines &Lines() { return model_.Lines(); }
    void SetLines(const QStringList &lines) { model_.SetLines(lines); }

    bool ReadOnly() const { return model_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { model_.SetReadOnly(readOnly); }
    TSyntaxType SyntaxType() const { return model_.SyntaxType(); }
    void SetSyntaxType(TSyntaxType type) { model_.SetSyntaxType(type); }
    bool ShowGutter() const { return showGutter_; }
    void SetShowGutter(bool show);
    bool ShowFooter() const { return showFooter_; }
    void SetShowFooter(bool show);
    rtl::TColor Color() const { return color_; }
    void SetColor(rtl::TColor color);
    rtl::TColor BlockColor() const { return blockColor_; }
    void SetBlockColor(rtl::TColor color);
    rtl::TColor BlockFontColor() const { return blockFontColor_; }
    void SetBlockFontColor(rtl::TColor color);

    // The control's font sets the cell; its name and size go to the four attribute fonts.
    const rtl::TFont &MemoFont() const { return font_; }
    void SetMemoFont(const rtl::TFont &font);
    const rtl::TFont &KeywordAttr() const { return keywordAttr_; }
    const rtl::TFont &StringAttr() const { return stringAttr_; }
    const rtl::TFont &TextAttr() const { return textAttr_; }
    const rtl::TFont &CommentAttr() const { return commentAttr_; }
    void SetKeywordAttr(const rtl::TFont &font);
    void SetStringAttr(const rtl::TFont &font);
    void SetTextAttr(const rtl::TFont &font);
    void SetCommentAttr(const rtl::TFont &font);

    // The operations the memo's owner calls.
    void SetCursor(int column, int line) { model_.SetCursor(column, line); }
    void InsertText(const QString &text) { model_.InsertText(text); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo() { model_.Undo(); }
    void SetMessage(const QString &text) { model_.SetMessage(text); }
    bool FindText(const QString &text) { return model_.FindText(text); }
    // Ctrl+F: the search dialog, then a search for its text when it ends with OK.
    void ShowSearchDialog();
    // Shows the dialog modally and returns its result; tests replace it.
    std::function<int(TSynMemoSearch &)> RunSearchDialog;
    // A drop: the text goes in at the cell under the point (widget coordinates).
    void DropText(QPoint point, const QString &text);

    // Cell size in pixels, from the control's font in bold.
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    int GutterWidth() const { return showGutter_ ? kGutterWidth : 0; }
    int FooterHeight() const { return showFooter_ ? kFooterHeight : 0; }
    // The area the memo paints in, in widget coordinates: inside the frame, left of the
    // scroll bar while it shows.
    QRect ClientRect() const;
    // The caret in widget coordinates: 2 pixels wide, one cell high.
    QRect CaretRect() const;
    // The cell under a point in widget coordinates (not yet clamped to the text).
    TMemoPos CellAt(QPoint point) const;
    QMenu *PopupMenu() const { return popup_; }
    QScrollBar *ScrollBar() const { return scrollBar_; }

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Paints in client coordinates (syntax_memo_paint.cpp).
    void PaintText(QPainter &painter) const;
    void PaintGutterMark(QPainter &painter, int lineIndex, int y) const;
    void PaintBottomStrip(QPainter &painter) const;

    void MeasureCell();
    // Window size, scroll bar place and range after a change of size, font or text.
    void UpdateLayout();
    void ModelChanged();
    void ScrollBarMoved(int value);

    TvlMemoModel model_;
    QScrollBar *scrollBar_ = nullptr;
    QMenu *popup_ = nullptr;
    rtl::TFont font_;
    rtl::TFont keywordAttr_;
    rtl::TFont stringAttr_;
    rtl::TFont textAttr_;
    rtl::TFont commentAttr_;
    rtl::TColor color_ = rtl::clWindow;
    rtl::TColor blockColor_ = rtl::clHighlight;
    rtl::TColor blockFontColor_ = rtl::clHighlightText;
    bool showGutter_ = true;
    bool showFooter_ = true;
    bool monospace_ = true;
    int cellWidth_ = 8;
    int cellHeight_ = 16;
    bool mouseHeld_ = false;
    bool updatingScrollBar_ = false;
    int wheelStep_ = 1;
    int wheelRemainder_ = 0;
};

}  // namespace vl
