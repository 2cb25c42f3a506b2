#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <exception>

#include "engine/prepared/prepared_pages.h"
#include "engine/report/report.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/rtl_number.h"
#include "preview/controls/glyph.h"
#include "preview/window/preview_form.h"

namespace vl {

namespace {

const QColor kDesk(0x80, 0x80, 0x80);

int Scaled(int length_units, double zoom) {
    return static_cast<int>(rtl::Round(length_units * zoom));
}

// Where a page's objects go inside its rectangle on the screen: the whole sheet for a page
// laid out on the paper, else the printable area inside the page's margins.
rtl::TRect DrawingRect(const PreparedPageRec &page, const QRect &shifted, double zoom) {
    if (page.UseMargins) return rtl::TRect::FromQRect(shifted);
    const PageInfo &info = page.Info;
    const int left = shifted.left() + Scaled(info.offsetX_units + page.LeftMargin_units, zoom);
    const int top = shifted.top() + Scaled(info.offsetY_units + page.TopMargin_units, zoom);
    const int width =
        std::max(0, Scaled(info.printableWidth_units - page.LeftMargin_units - page.RightMargin_units, zoom));
    const int height = std::max(
        0, Scaled(info.printableHeight_units - page.TopMargin_units - page.BottomMargin_units, zoom));
    return {left, top, left + width, top + height};
}

}  // namespace

TvlPBox::TvlPBox(TvlPreviewForm &window, QWidget *parent) : QWidget(parent), window_(window) {
    setProperty("vlHelpContext", 207);
    // The paint covers every pixel; erasing first would only flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMinimumSize(1, 1);
}

void TvlPBox::paintEvent(QPaintEvent *event) {
    if (!window_.PaintEnabled()) return;
    QPainter painter(this);
    if (window_.ShownPages() == nullptr) {
        painter.fillRect(rect(), QColor::fromRgb(GlyphColors::FromPalette().face));
        return;
    }
    window_.PaintPages(painter, event->region());
}

void TvlPBox::wheelEvent(QWheelEvent *event) {
    if (event->angleDelta().y() > 0) {
        window_.WheelScrollUp();
    } else if (event->angleDelta().y() < 0) {
        window_.WheelScrollDown();
    }
    event->ignore();
}

TvlEMFPages *TvlPreviewForm::ShownPages() const {
    if (heldPages_) return heldPages_.get();
    return pagesPrinting_ && report_ != nullptr ? &report_->EMFPages() : nullptr;
}

void TvlPreviewForm::PaintPages(QPainter &painter, const QRegion &clip) {
    TvlEMFPages &pages = *ShownPages();
    const int count = std::min(pages.Count(), static_cast<int>(layout_.pages.size()));
    std::vector<QRect> shifted(count);
    QRegion desk = clip;
    for (int i = 0; i < count; ++i) {
        shifted[i] = layout_.pages[i].translated(offsetX_, offsetY_);
        const bool visible = PageInView(shifted[i], pageBox_->height()) && clip.intersects(shifted[i]);
        pages.PageRec(i).Visible = visible;
        // The gray stops at the border, so the page interiors are never painted twice.
        if (visible) desk -= shifted[i].adjusted(1, 1, -1, -1);
    }
    painter.setClipRegion(desk);
    painter.fillRect(pageBox_->rect(), kDesk);
    painter.setClipRegion(clip);

    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    for (int i = 0; i < count; ++i) {
        if (!pages.PageRec(i).Visible) continue;
        const QRect &r = shifted[i];
        if (r.width() <= 0 || r.height() <= 0) continue;
        // The border covers the rectangle's edge pixels; the shadow lies one pixel outside it
        // along the bottom and the right.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        const int right = r.left() + r.width();
        const int bottom = r.top() + r.height();
        painter.drawLine(r.left() + 1, bottom, right, bottom);
        painter.drawLine(right, bottom - 1, right, r.top() + 2);
    }

    rtl::TPainterCanvas canvas(painter, 96);
    canvas.SetClipRegion(clip);
    for (int i = 0; i < count; ++i) {
        PreparedPageRec &page = pages.PageRec(i);
        try {
            // A page out of view is drawn into nothing, which frees its rebuilt objects.
            const rtl::TRect target = page.Visible ? DrawingRect(page, shifted[i], zoom_) : rtl::TRect{};
            pages.Draw(i, canvas, target);
        } catch (const std::exception &) {
            // A page that cannot be drawn stays blank; the others are still shown.
        }
    }
}

}  // namespace vl
