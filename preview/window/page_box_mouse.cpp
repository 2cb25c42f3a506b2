#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <exception>

#include "engine/designer_interface.h"
#include "engine/locale.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"
#include "preview/window/page_links.h"
#include "preview/window/pages_away.h"
#include "preview/window/preview_form.h"

// The mouse on the page box: a press on an object with a link follows it (a web or mail
// address opens outside, "@n" goes to page n), a press on free page area drags the pages,
// the pointer over a link shows it in the status line, the right button opens the menu and a
// double click edits the page.
namespace vl {

namespace {

constexpr int kPageText = 55004;

// The page pixel (zoom 1.0) under a point of the box, for the page at layout rectangle page.
QPoint PagePoint(const TvlPreviewForm &window, const QRect &page, QPoint box_px) {
    const double zoom = window.Zoom();
    return {static_cast<int>(rtl::Round((box_px.x() - window.OffsetX() - page.left()) / zoom)),
            static_cast<int>(rtl::Round((box_px.y() - window.OffsetY() - page.top()) / zoom))};
}

// The page at a point of the box, 0-based; -1 over the gaps.
int PageAt(const TvlPreviewForm &window, QPoint box_px) {
    const QPoint layout(box_px.x() - window.OffsetX(), box_px.y() - window.OffsetY());
    const std::vector<QRect> &pages = window.Layout().pages;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].contains(layout)) return static_cast<int>(i);
    return -1;
}

}  // namespace

bool TvlPBox::event(QEvent *event) {
    if (event->type() == QEvent::Polish) setMouseTracking(true);
    return QWidget::event(event);
}

void TvlPBox::mousePressEvent(QMouseEvent *event) {
    TvlEMFPages *pages = window_.HeldPages();
    if (pages == nullptr) return;
    try {
        if (event->button() == Qt::LeftButton) {
            const QPoint point = event->position().toPoint();
            clickedPage_ = window_.CurrentPageNo();
            const std::vector<QRect> &rects = window_.Layout().pages;
            const QPoint layout(point.x() - window_.OffsetX(), point.y() - window_.OffsetY());
            const int count = std::min(pages->Count(), static_cast<int>(rects.size()));
            for (int i = 0; i < count; ++i) {
                if (!rects[static_cast<std::size_t>(i)].contains(layout)) continue;
                clickedPage_ = i + 1;
                Qt::CursorShape cursor = Qt::ArrowCursor;
                std::string link;
                bool hit = false;
                {
                    TvlSafeLinkOpening links;
                    hit = pages->HitTest(i, PagePoint(window_, rects[static_cast<std::size_t>(i)], point),
                                         true, cursor, link);
                }
                if (!hit) continue;
                // An object answered: no dragging. A mail address (or a web address with a
                // user name) holds an "@" too, which makes the engine hand it back instead of
                // opening it; it is opened here. Any other text with an "@" names a page.
                if (IsOpenableLink(link)) {
                    if (OpenLinkHook) OpenLinkHook(rtl::Trim(link));
                    return;
                }
                const int target = LinkedPageNo(link);
                if (target >= 1 && target <= pages->Count()) {
                    window_.SetCurrentPageNo(target);
                    window_.UpdatePageCounter();
                    window_.ScrollToCurrentPage();
                }
                return;
            }
            panDragActive_ = true;
            drag_ = point;
            window_.SetCurrentPageNo(clickedPage_);
            window_.UpdatePageCounter();
        } else if (event->button() == Qt::RightButton) {
            TvlReport *report = window_.Report();
            if (DesignerFormClass && report != nullptr && report->ModifyPrepared) {
                window_.PageItemsSeparator()->setVisible(true);
                window_.EditPageItem()->setVisible(true);
                window_.AddPageItem()->setVisible(true);
                window_.DeletePageItem()->setVisible(true);
            }
            QMenu *menu = window_.HostPopupMenu != nullptr ? window_.HostPopupMenu : window_.ProcMenu();
            menu->popup(event->globalPosition().toPoint());
        }
    } catch (const std::exception &error) {
        ShowCommandError(error);
    }
}

void TvlPBox::mouseMoveEvent(QMouseEvent *event) {
    TvlEMFPages *pages = window_.HeldPages();
    if (pages == nullptr) return;
    const QPoint point = event->position().toPoint();
    if (panDragActive_) {
        // The pages follow the mouse.
        QScrollBar *h = window_.HScrollBar();
        QScrollBar *v = window_.VScrollBar();
        h->setValue(h->value() + drag_.x() - point.x());
        v->setValue(v->value() + drag_.y() - point.y());
        drag_ = point;
        return;
    }
    if (window_.Report() == nullptr) return;
    const int index = PageAt(window_, point);
    if (index < 0 || index >= pages->Count()) return;
    try {
        Qt::CursorShape cursor = Qt::ArrowCursor;
        std::string link;
        const bool hit = pages->HitTest(
            index, PagePoint(window_, window_.Layout().pages[static_cast<std::size_t>(index)], point), false,
            cursor, link);
        setCursor(hit ? cursor : Qt::ArrowCursor);
        const int target = IsOpenableLink(link) ? 0 : LinkedPageNo(link);
        if (target != 0) link = LoadResourceText(kPageText) + " " + rtl::IntToStr(target);
        window_.LinkLabel()->setText(rtl::ToQString(link));
    } catch (const std::exception &) {
        // A link that names no page number shows nothing; pointing is no reason for a message.
        window_.LinkLabel()->clear();
    }
}

void TvlPBox::mouseReleaseEvent(QMouseEvent *) {
    panDragActive_ = false;
}

// Qt delivers a double click instead of the second press, so the press that comes with it
// never starts a drag.
void TvlPBox::mouseDoubleClickEvent(QMouseEvent *event) {
    panDragActive_ = false;
    if (event->button() != Qt::LeftButton) return;
    if (window_.HeldPages() == nullptr || clickedPage_ == 0) return;
    window_.SetCurrentPageNo(clickedPage_);
    if (window_.EditPageItem()->isVisible()) window_.EditBtnClick();
}

}  // namespace vl
