/*
 * Drives a TvlSyntaxMemo inside a real window with key, mouse and wheel events sent through
 * QApplication, then checks the model's cursor, selection, scroll offset and lines, and the pixels
 * of grabbed images. The fixture puts the memo above a QLineEdit, waits for the memo to take focus
 * and loads sixty lines. Cell turns a 1-based column and line into the widget point at the middle
 * of that cell from the model's scroll offsets, the gutter width and the cell size. Expected
 * geometry follows from the cell size and the 20 pixels that the gutter takes across and the
 * footer takes down.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "designer/memo/memo_search_dialog.h"
#include "designer/memo/syntax_memo.h"
#include "platform/graphics/font_metrics.h"

namespace vl_test {
namespace {

using vl::TMemoPos;

// Events as the window system would deliver them (the project's tests do not link QtTest).
void KeyClick(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString &text = {}) {
    // sendEvent delivers at once, so the memo has handled both press and release before the next
    // check runs.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Meant for letters only: 'x' becomes Key_A + ('X' - 'A') = Key_X, while the event text keeps the
// lower-case "x" that the memo inserts.
void KeyClicks(QWidget *widget, const QString &text) {
    for (QChar c : text)
        KeyClick(widget, Qt::Key_A + (c.toUpper().unicode() - u'A'), Qt::NoModifier, QString(c));
}

// A move carries the buttons held during it (Qt::NoButton for none).
void Mouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint point) {
    // A release holds no buttons; a press or double click holds its own button. A move reports
    // Qt::NoButton as its button but passes the argument as held, so Mouse(..., MouseMove,
    // Qt::NoButton, ...) models moving with nothing pressed.
    const bool release = type == QEvent::MouseButtonRelease;
    const Qt::MouseButtons held = release ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent event(type, point, widget->mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget *widget, Qt::MouseButton button, QPoint point) {
    Mouse(widget, QEvent::MouseButtonPress, button, point);
    Mouse(widget, QEvent::MouseButtonRelease, button, point);
}

void DoubleClick(QWidget *widget, QPoint point) {
    Click(widget, Qt::LeftButton, point);
    // Press, release, double click, release: the order in which Qt delivers a double click.
    Mouse(widget, QEvent::MouseButtonDblClick, Qt::LeftButton, point);
    Mouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, point);
}

class SyntaxMemoWidget : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window_.get());
        memo_ = new vl::TvlSyntaxMemo(window_.get());
        other_ = new QLineEdit(window_.get());
        layout->addWidget(memo_);
        layout->addWidget(other_);
        window_->resize(420, 340);
        window_->show();
        // Focus arrives through the event loop, so events are pumped up to 100 times; the key
        // tests assert that the memo has focus.
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
        memo_->setFocus();
        for (int i = 0; i < 100 && !memo_->hasFocus(); ++i) QApplication::processEvents();
        QStringList lines{"alpha beta gamma", "  delta", "epsilon"};
        for (int i = 4; i <= 60; ++i) lines.push_back(QStringLiteral("line %1").arg(i));
        memo_->SetLines(lines);
    }

    // The middle of a cell in widget coordinates.
    QPoint Cell(int column, int line) const {
        const QPoint origin = memo_->contentsRect().topLeft();
        const vl::TvlMemoModel &model = memo_->Model();
        return origin +
               QPoint(memo_->GutterWidth() + (column - model.LeftOffset() - 1) * memo_->CellWidth() +
                          memo_->CellWidth() / 2,
                      (line - model.TopOffset() - 1) * memo_->CellHeight() + memo_->CellHeight() / 2);
    }

    // The memo and the line edit are children of this window, so Qt deletes them with it.
    std::unique_ptr<QWidget> window_;
    vl::TvlSyntaxMemo *memo_ = nullptr;
    QLineEdit *other_ = nullptr;
};

TEST_F(SyntaxMemoWidget, DragSelectsAndDoubleClickSelectsAWord) {
    Mouse(memo_, QEvent::MouseButtonPress, Qt::LeftButton, Cell(2, 1));
    Mouse(memo_, QEvent::MouseMove, Qt::LeftButton, Cell(3, 2));
    Mouse(memo_, QEvent::MouseButtonRelease, Qt::LeftButton, Cell(3, 2));
    EXPECT_EQ(memo_->Model().SelAnchor(), (TMemoPos{2, 1}));
    EXPECT_EQ(memo_->Model().SelEnd(), (TMemoPos{3, 2}));
    EXPECT_EQ(memo_->Model().SelectedText(), "lpha beta gamma\r\n  ");
    // Moving without the button held selects nothing more.
    memo_->setMouseTracking(true);
    Mouse(memo_, QEvent::MouseMove, Qt::NoButton, Cell(5, 3));
    EXPECT_EQ(memo_->Model().SelEnd(), (TMemoPos{3, 2}));

    // "alpha beta gamma" has "beta" at columns 7 to 10, so the word is selected and the cursor
    // ends just after it, at column 11.
    DoubleClick(memo_, Cell(7, 1));
    EXPECT_EQ(memo_->Model().SelectedText(), "beta");
    EXPECT_EQ(memo_->Model().Cursor(), (TMemoPos{11, 1}));
}

TEST_F(SyntaxMemoWidget, WheelScrollsOneLinePerNotch) {
    auto wheel = [this](int delta) {
        QWheelEvent event(Cell(1, 1), memo_->mapToGlobal(Cell(1, 1)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(memo_, &event);
    };
    ASSERT_TRUE(memo_->ScrollBar()->isVisible());
    // One notch of 120 scrolls one line down: -120 gives top 1 and -240 gives 3. Two half notches
    // of +60 add up to one line back, giving 2.
    wheel(-120);
    EXPECT_EQ(memo_->Model().TopOffset(), 1);
    wheel(-240);
    EXPECT_EQ(memo_->Model().TopOffset(), 3);
    wheel(60);
    wheel(60);
    EXPECT_EQ(memo_->Model().TopOffset(), 2);
    EXPECT_EQ(memo_->Model().Cursor(), (TMemoPos{1, 1}));  // the cursor stays
}

// The popup's Paste is the memo's own change: it does not reset the editor after Lines was
// read, and text with LF line ends becomes lines.
TEST_F(SyntaxMemoWidget, PopupCutCopyPaste) {
    QMenu *popup = memo_->PopupMenu();
    ASSERT_EQ(popup->actions().size(), 3);
    EXPECT_EQ(popup->actions()[0]->text(), "Cut");
    EXPECT_EQ(popup->actions()[1]->text(), "Copy");
    EXPECT_EQ(popup->actions()[2]->text(), "Paste");

    Click(memo_, Qt::RightButton, Cell(3, 3));
    EXPECT_TRUE(popup->isVisible());
    popup->hide();

    // Lines() is read before the edit so that the Paste below has to keep the undo history after a
    // read; UndoDepth 2 counts the "!" and the paste.
    memo_->Lines();
    memo_->SetCursor(4, 2);
    // "  delta" becomes "  d!elta" with the cursor at column 5. Pasting "one\ntwo" splits at the
    // LF: "  d!one" and "twoelta", and the cursor lands at (4,3) after "two".
    memo_->InsertText("!");
    QApplication::clipboard()->setText("one\ntwo");
    popup->actions()[2]->trigger();
    EXPECT_EQ(memo_->Model().Line(2), "  d!one");
    EXPECT_EQ(memo_->Model().Line(3), "twoelta");
    EXPECT_EQ(memo_->Model().Cursor(), (TMemoPos{4, 3}));
    EXPECT_EQ(memo_->Model().UndoDepth(), 2);

    memo_->Model().SetSelection({1, 3}, {4, 3});
    popup->actions()[1]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "two");
    memo_->Model().SetSelection({1, 1}, {1, 3});
    popup->actions()[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha beta gamma\n  d!one\n");  // LF on this desktop
    EXPECT_EQ(memo_->Model().Line(1), "twoelta");
}

TEST_F(SyntaxMemoWidget, CaretAndWindowSizes) {
    const QRect client = memo_->ClientRect();
    const int cw = memo_->CellWidth();
    const int ch = memo_->CellHeight();
    EXPECT_GT(cw, 5);
    EXPECT_GT(ch, cw);
    // Before the gutter and footer are hidden, each takes 20 pixels from the width or height
    // before dividing by the cell.
    EXPECT_EQ(memo_->Model().WindowColumns(), (client.width() - 20) / cw);
    EXPECT_EQ(memo_->Model().WindowLines(), (client.height() - 20) / ch);

    memo_->SetCursor(3, 2);
    const QPoint origin = memo_->contentsRect().topLeft();
    // Cursor (3,2) places the caret two cells right of the gutter and one cell down; the caret is
    // 2 pixels wide.
    EXPECT_EQ(memo_->CaretRect(), QRect(origin.x() + 20 + 2 * cw, origin.y() + ch, 2, ch));

    memo_->SetShowGutter(false);
    EXPECT_EQ(memo_->Model().WindowColumns(), client.width() / cw);
    EXPECT_EQ(memo_->CaretRect().left(), origin.x() + 2 * cw);
    memo_->SetShowFooter(false);
    EXPECT_EQ(memo_->Model().WindowLines(), client.height() / ch);
}

TEST_F(SyntaxMemoWidget, TabAndArrowsStayInTheMemo) {
    ASSERT_TRUE(memo_->hasFocus());
    memo_->SetCursor(1, 2);
    // Tab moves the cursor to the indent of "  delta" above, column 3, inserting two spaces
    // instead of moving focus to the line edit.
    KeyClick(memo_, Qt::Key_Down);
    KeyClick(memo_, Qt::Key_Tab);
    EXPECT_TRUE(memo_->hasFocus());
    EXPECT_EQ(memo_->Model().Line(3), "  epsilon");
    // Shift+Tab is the same smart tab: to the end of "delta" above.
    KeyClick(memo_, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(memo_->hasFocus());
    KeyClicks(memo_, "xy");
    EXPECT_EQ(memo_->Model().Line(3), QString(7, u' ') + "xyepsilon");
    KeyClick(memo_, Qt::Key_Left);
    KeyClick(memo_, Qt::Key_Up);
    EXPECT_TRUE(memo_->hasFocus());
    EXPECT_EQ(memo_->Model().Cursor(), (TMemoPos{9, 2}));
}

// Ctrl+Shift+3 arrives as '#' on a US layout: the physical key sets bookmark 3, and the gutter
// shows its mark.
TEST_F(SyntaxMemoWidget, BookmarkKeysAndGutterMark) {
    memo_->SetCursor(1, 2);
    // The event carries native key codes as well as the '#' text; the model is expected to take
    // bookmark 3 from the physical key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, 12, 0x23,
                    0, "#");
    QApplication::sendEvent(memo_, &press);
    EXPECT_EQ(memo_->Model().Bookmark(3), 1);
    // The '#' must not reach the text.
    EXPECT_EQ(memo_->Model().Line(2), "  delta");

    const QImage image = memo_->grab().toImage();
    const QPoint origin = memo_->contentsRect().topLeft();
    const int y = memo_->CellHeight();
    // The mark is drawn 3 pixels into the gutter of the second row only, in dark green.
    EXPECT_EQ(image.pixelColor(origin + QPoint(3, y + 3)), QColor(0, 128, 0));
    EXPECT_NE(image.pixelColor(origin + QPoint(3, 3)), QColor(0, 128, 0));

    memo_->SetCursor(5, 5);
    KeyClick(memo_, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(memo_->Model().Cursor(), (TMemoPos{1, 2}));
}

TEST_F(SyntaxMemoWidget, FullySelectedLineShowsTheSelectionToTheRightEdge) {
    memo_->Model().SetSelection({1, 2}, {1, 3});
    const QImage image = memo_->grab().toImage();
    const QRect client = memo_->ClientRect();
    const QColor block = rtl::ColorToQColor(rtl::clHighlight);
    const int y = client.top() + memo_->CellHeight() + memo_->CellHeight() / 2;
    EXPECT_EQ(image.pixelColor(client.right() - 2, y), block);
    EXPECT_NE(image.pixelColor(client.right() - 2, y + memo_->CellHeight()), block);
}

TEST_F(SyntaxMemoWidget, SearchDialogAndF3) {
    // RunSearchDialog stands in for running the modal dialog: it fills in the edit and returns the
    // result the memo acts on.
    memo_->RunSearchDialog = [](vl::TSynMemoSearch &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Search");
        EXPECT_EQ(dialog.SearchButton()->text(), "Search");
        EXPECT_EQ(dialog.Button1()->text(), "Cancel");
        EXPECT_EQ(dialog.findChild<QLabel *>()->text(), "Text to find");
        dialog.Edit1()->setText("LINE 1");
        return int(QDialog::Accepted);
    };
    KeyClick(memo_, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(memo_->Model().Cursor(), (TMemoPos{1, 10}));
    EXPECT_EQ(memo_->Model().LastSearchText(), "LINE 1");
    KeyClick(memo_, Qt::Key_F3);
    EXPECT_EQ(memo_->Model().Cursor(), (TMemoPos{1, 11}));

    memo_->RunSearchDialog = [](vl::TSynMemoSearch &dialog) {
        dialog.Edit1()->setText("nowhere");
        return int(QDialog::Rejected);
    };
    // A rejected dialog leaves the cursor where it was, but the typed text still becomes the last
    // search text.
    KeyClick(memo_, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(memo_->Model().Cursor(), (TMemoPos{1, 11}));
    EXPECT_EQ(memo_->Model().LastSearchText(), "nowhere");
}

TEST_F(SyntaxMemoWidget, DropInsertsAtTheCellWithoutReset) {
    memo_->Lines();
    memo_->InsertText("x");
    memo_->Model().SetSelection({1, 1}, {3, 1});
    memo_->DropText(Cell(3, 2), "[Field]");
    EXPECT_EQ(memo_->Model().Line(2), "  [Field]delta");
    EXPECT_EQ(memo_->Model().Line(1), "xalpha beta gamma");
    EXPECT_EQ(memo_->Model().UndoDepth(), 2);
}

// A font change sets the cell from the font in bold and gives its name and size to the four
// attribute fonts, which keep their colours and styles; a font that is not monospaced is
// painted character by character on the same grid.
TEST_F(SyntaxMemoWidget, FontChangeSetsTheCellAndTheAttributeFonts) {
    rtl::TFont font;
    font.SetName("Arial");
    font.SetSize(12);
    memo_->SetMemoFont(font);
    EXPECT_EQ(memo_->KeywordAttr().Name(), "Arial");
    EXPECT_EQ(memo_->KeywordAttr().Height(), font.Height());
    EXPECT_TRUE(memo_->KeywordAttr().Style().Bold);
    EXPECT_TRUE(memo_->CommentAttr().Style().Italic);
    EXPECT_EQ(memo_->CommentAttr().Color(), rtl::clNavy);

    rtl::TFont bold = font;
    bold.SetStyle({true, false, false, false});
    // The cell is measured from the bold form of the font: the width of "W" and the line height.
    EXPECT_EQ(memo_->CellWidth(), rtl::MeasureTextWidth(bold, 0, "W"));
    EXPECT_EQ(memo_->CellHeight(), rtl::MeasureFontMetric(bold).Height);
    EXPECT_EQ(memo_->Model().WindowColumns(), (memo_->ClientRect().width() - 20) / memo_->CellWidth());
    // With Arial, which is not monospaced, painting has to succeed on the same grid.
    EXPECT_FALSE(memo_->grab().isNull());
}

}  // namespace
}  // namespace vl_test
