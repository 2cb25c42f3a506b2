#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "engine/prepared/prepared_pages.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"
#include "preview/window/find_form.h"
#include "preview/window/pages_away.h"
#include "preview/window/preview_dialogs.h"
#include "preview/window/preview_form.h"

// The find command of the preview window: the find dialog, the search from the first or the
// current page, F3 for the next match, and the inverted mark over the text found.
namespace vl {

namespace {

constexpr int kFoundTopGap_px = 10;

int Scaled(int length_px, double zoom) {
    return static_cast<int>(rtl::Round(length_px * zoom));
}

// Inverts what lies below it, like an XOR rectangle drawn over the page box; it never takes
// the mouse. A repaint of the page box does not remove it, so it is hidden when the view
// scrolls.
class TvlFoundMark : public QWidget {
public:
    explicit TvlFoundMark(QWidget *parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(rect(), Qt::white);
    }
};

}  // namespace

void TvlPreviewForm::FindBtnClick() {
    if (report_ == nullptr) return;
    try {
        TvlPreviewSearchForm form(this);
        if (!PreviewDialogs().RunFindForm(form)) return;
        find_.CaseSensitive = form.CaseSensitive();
        find_.Text = find_.CaseSensitive ? form.FindText() : rtl::AnsiUpperCase(form.FindText());
        if (form.FromFirstPage()) {
            find_.PageIndex = 0;
            find_.RecordIndex = 0;
        } else {
            StartFindOnCurrentPage();
        }
        FindNext();
    } catch (const std::exception &error) {
        paintEnabled_ = true;
        ShowCommandError(error);
    }
}

void TvlPreviewForm::StartFindOnCurrentPage() {
    // On the page of the last match the search goes on after it; on another page it starts
    // at the top of that page.
    if (currentPageNo_ != find_.PageIndex + 1) {
        find_.PageIndex = currentPageNo_ - 1;
        find_.RecordIndex = 0;
    }
}

void TvlPreviewForm::FindNext() {
    if (!heldPages_ || find_.Text.empty()) return;
    if (foundMark_ != nullptr) foundMark_->hide();
    find_.TextFound = false;
    // Page by page from PageIndex, to the first match or past the last page.
    while (FindOnNextPage(*heldPages_, find_)) {
    }
    if (!find_.TextFound || find_.PageIndex >= static_cast<int>(layout_.pages.size())) return;
    // The view moves to the match unseen, then is painted once.
    paintEnabled_ = false;
    currentPageNo_ = find_.PageIndex + 1;
    UpdatePageCounter();
    const QRect &page = layout_.pages[static_cast<std::size_t>(find_.PageIndex)];
    const rtl::TRect &text = find_.FoundBounds;
    const QSize box = pageBox_->size();
    const int h = Scaled(text.Bottom - text.Top, zoom_);
    const int w = Scaled(text.Right - text.Left, zoom_);
    const int textTop = Scaled(text.Top, zoom_);
    const int textLeft = Scaled(text.Left, zoom_);
    // The page's top 10 pixels below the box's top, or just far enough to show the text.
    int y = textTop + kFoundTopGap_px;
    if (y > box.height() - h) {
        ScrollKeepingCurrentPage(page.top() + y + h - box.height() - kFoundTopGap_px);
    } else {
        ScrollKeepingCurrentPage(page.top() - kFoundTopGap_px);
    }
    // Horizontally the view moves only when the text is not wholly in it.
    const int viewLeft = page.left() + offsetX_ + textLeft;
    if (viewLeft < 0 || viewLeft + w > box.width())
        hScrollBar_->setValue(page.left() + textLeft - std::max(0, (box.width() - w) / 2));
    // The bars clamp to their ranges, so the mark goes where the text really is.
    y = page.top() + offsetY_ + textTop;
    const int x = page.left() + offsetX_ + textLeft;
    QCoreApplication::processEvents();
    paintEnabled_ = true;
    pageBox_->repaint();
    ShowFoundMark(QRect(x, y, w + 1, h + 1));
}

void TvlPreviewForm::ShowFoundMark(const QRect &mark) {
    if (foundMark_ == nullptr) {
        foundMark_ = new TvlFoundMark(pageBox_);
        const auto hide = [this] { foundMark_->hide(); };
        QObject::connect(vScrollBar_, &QScrollBar::valueChanged, foundMark_, hide);
        QObject::connect(hScrollBar_, &QScrollBar::valueChanged, foundMark_, hide);
    }
    foundMark_->setGeometry(mark);
    foundMark_->show();
    foundMark_->raise();
}

}  // namespace vl
