#include "designer/inspector/popup_list.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/codepage.h"

namespace vl {

namespace {

constexpr int kItemHeightPx = 11;

}  // namespace

// A window without an owner would be blocked by the modal designer: it would show, but no
// click or hover would reach it. As the inspector's tool window it is the designer's too, and
// the window manager keeps it above the inspector.
TvlPopupListBox::TvlPopupListBox(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName("TvlPopupListBox");
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(115, 63);
    list_ = new QListWidget(this);
    list_->setFrameShape(QFrame::Box);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setUniformItemSizes(true);
    // The highlight follows the mouse, as in a drop-down list.
    list_->setMouseTracking(true);
    list_->viewport()->setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    QObject::connect(list_, &QListWidget::itemEntered, this,
                     [this](QListWidgetItem *item) { list_->setCurrentItem(item); });
    QObject::connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item != nullptr && OnItemClicked) OnItemClicked(rtl::FromQString(item->text()));
    });
}

void TvlPopupListBox::SetItems(const std::vector<std::string> &items) {
    list_->clear();
    for (const std::string &item : items) list_->addItem(rtl::ToQString(item));
}

int TvlPopupListBox::ItemCount() const {
    return list_->count();
}

std::string TvlPopupListBox::ItemText(int index) const {
    const QListWidgetItem *item = list_->item(index);
    return item != nullptr ? rtl::FromQString(item->text()) : std::string();
}

int TvlPopupListBox::SelectText(const std::string &text) {
    const QString wanted = rtl::ToQString(text);
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->text() == wanted) {
            list_->setCurrentRow(i);
            return i;
        }
    }
    list_->setCurrentRow(-1);
    return -1;
}

void TvlPopupListBox::keyPressEvent(QKeyEvent *event) {
    if (OnKey && OnKey(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

int TvlPopupListBox::Highlighted() const {
    return list_->currentRow();
}

int TvlPopupListBox::ItemHeight() const {
    // A list that is not drawn by its owner takes the height its font needs.
    const int reported = list_->count() > 0 ? list_->sizeHintForRow(0) : 0;
    return std::max(kItemHeightPx, reported);
}

int TvlPopupListBox::WidestItemWidth() const {
    const QFontMetrics metrics(list_->font());
    int widest = 0;
    for (int i = 0; i < list_->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list_->item(i)->text()));
    return widest;
}

}  // namespace vl
