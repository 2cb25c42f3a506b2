/*
 * Builds the font box on TvlCustomComboBox. RecentFonts holds the item list, a recent block
 * followed by the sorted families. The combo's model is rebuilt from fonts_.Items() after every
 * change, so view rows equal indexes into fonts_. The delegate and DrawEditArea ask IsScalable to
 * place the mark. The preview window is placed beside the box when the list opens, updated on each
 * highlight and hidden on close or pick. updating_ marks the span of a refill.
 */
#include "designer/controls/font_combo.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <array>
#include <string_view>

#include "preview/controls/glyph.h"

namespace vl {

namespace {

// Twelve rows of 15 characters; the size must match the loops in TrueTypeMark.
constexpr std::array<std::string_view, 12> kMarkRows = {
    "...............",  //
    "ggggggg........",  //
    "g..g..g........",  //
    "...g...........",  //
    "...g..kkkkkkk..",  //
    "...g..k..k..k..",  //
    "...g.....k.....",  //
    "..ggg....k.....",  //
    ".........k.....",  //
    ".........k.....",  //
    "........kkk....",  //
    "...............",  //
};

// Point size of the family name in the sample window.
constexpr int kPreviewFontSize_pt = 18;

}  // namespace

QImage TrueTypeMark() {
    QImage image(15, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // 'k' becomes black and 'g' becomes grey. Every other character leaves the transparent fill,
    // so the item background shows through.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 15; ++x) {
            const char code = kMarkRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (code == 'k') image.setPixel(x, y, qRgb(0, 0, 0));
            if (code == 'g') image.setPixel(x, y, qRgb(128, 128, 128));
        }
    }
    return image;
}

TvlFontPreview::TvlFontPreview(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(kWidth_px, kHeight_px);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    panel_ = new QLabel(this);
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setFrameShape(QFrame::Box);
    panel_->setAutoFillBackground(true);
    QPalette palette = panel_->palette();
    // Base and Text colours make the sample look like the list's items.
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
    panel_->setPalette(palette);
    layout->addWidget(panel_);
    hide();
}

void TvlFontPreview::ShowFamily(const QString &family) {
    QFont font(family);
    font.setPointSize(kPreviewFontSize_pt);
    panel_->setFont(font);
    // The label's text is the family name, which is what Family() returns.
    panel_->setText(family);
}

QString TvlFontPreview::Family() const {
    return panel_->text();
}

// Items: the mark of a scalable family, the name, and a line under the block.
class TvlFontComboBox::ItemDelegate : public QStyledItemDelegate {
public:
    // Parented to the box, so Qt deletes it with the box.
    explicit ItemDelegate(TvlFontComboBox &box) : QStyledItemDelegate(&box), box_(box) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(box_.ItemHeight());
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const QRect rect = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &palette = option.palette;
        painter->fillRect(rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
        const int row = index.row();
        const QImage &mark = box_.mark_;
        if (box_.IsScalable(row))
            painter->drawImage(rect.left() + 1, (rect.top() + rect.bottom() + 1 - mark.height()) / 2, mark);
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The text starts past the mark's width even for rows without a mark, so all names line
        // up.
        const QRect textRect = rect.adjusted(mark.width() + 2, 0, 0, 0);
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        const int mru = box_.MruCount();
        // MruCount is the last recent row, or -1 when there is no block. Two lines mark the
        // boundary: one near the bottom of that row and one at the top of the next.
        if (mru >= 0 && (row == mru || row == mru + 1)) {
            painter->setPen(QColor::fromRgb(GlyphColors::FromPalette().shadow));
            const int y = row == mru ? rect.bottom() - 1 : rect.top();
            painter->drawLine(rect.left(), y, rect.right(), y);
        }
    }

private:
    TvlFontComboBox &box_;
};

TvlFontComboBox::TvlFontComboBox(QWidget *parent) : TvlCustomComboBox(parent), mark_(TrueTypeMark()) {
    // Twelve rows visible. The 16 px offset leaves room for the 15 px mark.
    SetDropDownCount(12);
    resize(150, height());
    SetEditOffset(16);
    // The text changes only by picking from the list.
    Edit()->setReadOnly(true);
    // This replaces the base's fixed-height delegate with one that also draws the mark and block
    // lines.
    setItemDelegate(new ItemDelegate(*this));
    // Repeated because the base constructor only ran the base rule.
    UpdateItemHeight();
    preview_ = new TvlFontPreview(this);
    QObject::connect(this, &QComboBox::highlighted, this, [this](int index) { Highlighted(index); });
    // The list is rebuilt whenever the installed fonts change.
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] { Reload(); });
    Reload();
}

TvlFontComboBox::~TvlFontComboBox() = default;

void TvlFontComboBox::SetShowMRU(bool value) {
    // The setting only takes effect at the next fill or pick; no reload happens here.
    fonts_.SetShowMRU(value);
}

void TvlFontComboBox::SetMRURegKey(const std::string &key) {
    mruRegKey_ = key.empty() ? std::string(kRecentFontsKey) : key;
}

bool TvlFontComboBox::IsScalable(int index) const {
    const auto &items = fonts_.Items();
    // Out-of-range indexes, including -1, count as not scalable.
    return index >= 0 && index < static_cast<int>(items.size()) &&
           (items[static_cast<std::size_t>(index)].FontType & kScalableFontType) != 0;
}

void TvlFontComboBox::UpdateItemHeight() {
    const int fontPixels = QFontMetrics(font()).height();
    // Example: a 16 px font beats the 12 px mark and gives 16; an 11 px font gives 12 + 1 = 13.
    SetItemHeight(mark_.height() < fontPixels ? fontPixels : mark_.height() + 1);
}

void TvlFontComboBox::Reload() {
    const QString text = currentText();
    updating_ = true;
    FillFontList();
    // MatchFixedString compares without case. An empty or vanished text falls back to row 0, or to
    // -1 for an empty list.
    const int index = findText(text, Qt::MatchFixedString);
    setCurrentIndex(index >= 0 && !text.isEmpty() ? index : (count() > 0 ? 0 : -1));
    updating_ = false;
}

void TvlFontComboBox::FillFontList() {
    std::vector<TvlFontItem> families;
    for (const QString &family : QFontDatabase::families()) {
        // Private families are left out. Each family gets kScalableFontType when the font database
        // calls it scalable.
        if (QFontDatabase::isPrivateFamily(family)) continue;
        families.push_back({family.toStdString(), QFontDatabase::isScalable(family) ? kScalableFontType : 0});
    }
    // The settings are opened only when the recent block is shown, and are closed when the pointer
    // goes out of scope.
    std::unique_ptr<rtl::TSettings> settings = fonts_.ShowMRU() ? rtl::OpenSettings(mruRegKey_) : nullptr;
    fonts_.FillFontList(families, settings.get());
    // Clearing first keeps the model rows identical to fonts_.Items().
    clear();
    for (const TvlFontItem &item : fonts_.Items()) addItem(QString::fromStdString(item.Family));
}

void TvlFontComboBox::DrawEditArea(QPainter &painter, int itemIndex, const QRect &rect) {
    TvlCustomComboBox::DrawEditArea(painter, itemIndex, rect);
    // The lookup by name finds the first match, which is the recent-block copy when there is one.
    const int index = fonts_.IndexOf(currentText().toStdString());
    if (index >= 0 && IsScalable(index))
        painter.drawImage(rect.left(), (rect.top() + rect.bottom() - mark_.height()) / 2, mark_);
}

void TvlFontComboBox::Highlighted(int index) {
    if (index >= 0) preview_->ShowFamily(itemText(index));
}

void TvlFontComboBox::ListDroppedDown() {
    // When the current row lies inside the first kRecentFontSlots rows, or is -1, the highlight
    // starts on row 0.
    if (currentIndex() < kRecentFontSlots && count() > 0 && view() != nullptr)
        view()->setCurrentIndex(model()->index(0, 0));
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QScreen *screen = this->screen();
    // Without a screen, a very large area is used so the sample is never flipped to the left.
    const QRect available = screen != nullptr ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
    preview_->ShowFamily(currentText());
    // ListOpensUpward was set by showPopup before this hook ran.
    preview_->move(FontPreviewPosition(box, preview_->size(), available, ListOpensUpward()));
    preview_->show();
}

void TvlFontComboBox::ListClosed() {
    preview_->hide();
}

void TvlFontComboBox::ItemPicked() {
    preview_->hide();
    if (fonts_.ShowMRU()) {
        updating_ = true;
        std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(mruRegKey_);
        // ListClosed reorders the items. The model is rebuilt, and the returned index, 0 after a
        // recorded pick, becomes current.
        const int index = fonts_.ListClosed(currentIndex(), settings.get());
        clear();
        for (const TvlFontItem &item : fonts_.Items()) addItem(QString::fromStdString(item.Family));
        setCurrentIndex(index);
        updating_ = false;
    }
    // The branch above resets updating_ before this check, so a user's pick fires. A pick arriving
    // while Reload is refilling does not.
    if (!updating_) FireClick();
}

}  // namespace vl
