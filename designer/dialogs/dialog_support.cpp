/*
 * Supplies the pieces the designer dialogs share: texts looked up by string id, an exception guard
 * for control handlers, the OK and Cancel row, 16 x 16 list glyphs painted in code, and a delegate
 * that draws a glyph and its text at fixed offsets in each row. NewGlyphList combines a glyph and
 * the delegate into a ready single-selection list.
 */
#include "designer/dialogs/dialog_support.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "engine/locale.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "preview/controls/combo_edit.h"

namespace vl {

namespace {

constexpr int kGlyphSizePx = 16;
constexpr int kGlyphLeftPx = 2;
constexpr int kTextLeftPx = 20;
constexpr int kItemHeightPx = 16;

}  // namespace

QString DialogText(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

// Only std::exception and its subclasses are caught and shown; any other thrown type still leaves
// the handler. The returned function keeps its own moved-in copy of the handler.
std::function<void()> Guard(std::function<void()> handler) {
    return [handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception &error) {
            ShowErrorBox(error.what());
        }
    };
}

TvlOkCancel AddOkCancel(QDialog &dialog, QBoxLayout &layout) {
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    TvlOkCancel buttons;
    buttons.Ok = new QPushButton(DialogText(55000), &dialog);
    buttons.Cancel = new QPushButton(DialogText(55001), &dialog);
    // As the default button, OK takes Enter, so Enter goes through the dialog's accept and any
    // checks it overrides accept with.
    buttons.Ok->setDefault(true);
    row->addWidget(buttons.Ok);
    row->addWidget(buttons.Cancel);
    layout.addLayout(row);
    QObject::connect(buttons.Ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.Cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

QImage ListGlyph(TvlListGlyph kind) {
    // The background is transparent, so only the drawn shape covers the row colour the delegate
    // filled.
    QImage glyph(kGlyphSizePx, kGlyphSizePx, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    switch (kind) {
        // DataSet and Source share the stacked-cylinder shape and differ only in fill colour.
        case TvlListGlyph::DataSet:
        case TvlListGlyph::Source:
            painter.setBrush(kind == TvlListGlyph::DataSet ? QColor(255, 255, 128) : QColor(128, 200, 255));
            painter.drawEllipse(2, 1, 11, 4);
            painter.drawRect(2, 3, 11, 10);
            painter.drawEllipse(2, 11, 11, 4);
            break;
        case TvlListGlyph::Field:
            painter.setBrush(Qt::white);
            painter.drawRect(1, 4, 13, 7);
            painter.fillRect(2, 5, 4, 6, QColor(0, 0, 128));
            break;
        case TvlListGlyph::Category:
            painter.setBrush(QColor(255, 220, 96));
            painter.drawRect(1, 4, 13, 10);
            painter.drawRect(1, 2, 6, 2);
            break;
        case TvlListGlyph::Variable:
            painter.setBrush(QColor(128, 255, 128));
            painter.drawRect(3, 3, 9, 9);
            painter.drawText(QRect(3, 3, 10, 10), Qt::AlignCenter, "x");
            break;
        case TvlListGlyph::Function:
            painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "f");
            break;
        case TvlListGlyph::Band:
            painter.setBrush(QColor(192, 192, 192));
            painter.drawRect(1, 5, 13, 5);
            break;
    }
    return glyph;
}

TvlGlyphItemDelegate::TvlGlyphItemDelegate(QImage glyph, bool skipFirstRow, QObject *parent)
    : QStyledItemDelegate(parent), glyph_(std::move(glyph)), skipFirstRow_(skipFirstRow) {}

void TvlGlyphItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette &colors = option.palette;
    // The whole row is filled here instead of by the base style, so selection shows as a plain
    // highlight under the fixed-position glyph and text.
    painter->fillRect(option.rect, selected ? colors.highlight() : colors.base());
    if (!(skipFirstRow_ && index.row() == 0))
        painter->drawImage(option.rect.left() + kGlyphLeftPx, option.rect.top(), glyph_);
    painter->setPen(selected ? colors.highlightedText().color() : colors.text().color());
    const QRect textRect = option.rect.adjusted(kTextLeftPx, 1, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
}

QSize TvlGlyphItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    // Width leaves room for the 20 px glyph column. Height is at least 16 px, the glyph's height,
    // or the font's height plus the 1 px top offset of the text.
    return {text.width() + kTextLeftPx, std::max(kItemHeightPx, option.fontMetrics.height() + 1)};
}

QListWidget *NewGlyphList(QWidget *parent, TvlListGlyph glyph, bool skipFirstRow) {
    auto *list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate is parented to the list, so it is deleted together with the list.
    list->setItemDelegate(new TvlGlyphItemDelegate(ListGlyph(glyph), skipFirstRow, list));
    return list;
}

void InsertAtCaret(TvlComboEdit &edit, const QString &text) {
    // A combo with no line edit, that is, one that is not editable, gets nothing inserted.
    if (QLineEdit *line = edit.lineEdit()) line->insert(text);
}

}  // namespace vl
