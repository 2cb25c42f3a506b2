#pragma once

#include <QImage>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QBoxLayout;
class QDialog;
class QListWidget;
class QPushButton;

// What the designer's small dialogs share: their texts from the engine's string table, the
// OK and Cancel row, and the owner-drawn lists with a glyph before each item.
namespace vl {

class TvlComboEdit;

QString DialogText(int id);

// The handler, with any error it raises shown in the engine's error box: nothing a dialog's
// control starts may raise into Qt's event loop.
std::function<void()> Guard(std::function<void()> handler);

// The OK (55000, default) and Cancel (55001) buttons at the right of a new row of layout.
struct TvlOkCancel {
    QPushButton *Ok = nullptr;
    QPushButton *Cancel = nullptr;
};
TvlOkCancel AddOkCancel(QDialog &dialog, QBoxLayout &layout);

// The glyphs of the owner-drawn lists, 16 x 16.
enum class TvlListGlyph { DataSet, Field, Category, Variable, Function, Source, Band };
QImage ListGlyph(TvlListGlyph kind);

// Draws a list item as the owner-drawn lists do: the rectangle filled, the glyph at
// (left + 2, top) and the text at (left + 20, top + 1); with skipFirstRow the first row has
// no glyph (the "[None]" item of the source choosers).
class TvlGlyphItemDelegate : public QStyledItemDelegate {
public:
    TvlGlyphItemDelegate(QImage glyph, bool skipFirstRow, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QImage glyph_;
    bool skipFirstRow_;
};

// A list of single selection drawn by TvlGlyphItemDelegate.
QListWidget *NewGlyphList(QWidget *parent, TvlListGlyph glyph, bool skipFirstRow = false);

// Places text at the caret of an edit box, replacing its selection.
void InsertAtCaret(TvlComboEdit &edit, const QString &text);

}  // namespace vl
