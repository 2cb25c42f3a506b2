#include "designer/canvas/designer_page.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <vector>

#include "designer/base/designer_globals.h"
#include "designer/canvas/page_layout.h"
#include "designer/document/design_document.h"
#include "designer/document/selection.h"
#include "designer/settings/designer_prefs.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/painter_canvas.h"

namespace vl {

namespace {

// Feedback lines are at most this wide on each side of their rectangle (the handles' pen).
constexpr int kFeedbackSlack_px = kHandlePenWidth_px;

// The screen's resolution for text, whatever the backing image says.
constexpr int kScreenPixelsPerInch = 96;

QRect Touched(const rtl::TRect &rect) {
    return rect.ToQRect().normalized().adjusted(-kFeedbackSlack_px, -kFeedbackSlack_px, kFeedbackSlack_px + 1,
                                                kFeedbackSlack_px + 1);
}

}  // namespace

TvlDesignerPage::TvlDesignerPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TvlDesignerPage"));
    // Every pixel comes from the backing image: Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAcceptDrops(true);
}

void TvlDesignerPage::SetDocument(const TvlDesignDocument *document) {
    document_ = document;
    PageShown();
}

void TvlDesignerPage::SetPage(TvlPage *page) {
    page_ = page;
    PageShown();
}

TvlPage *TvlDesignerPage::Page() const {
    return document_ != nullptr ? document_->CurPage() : page_;
}

QRect TvlDesignerPage::VisibleRect() const {
    QRect visible = rect();
    for (const QWidget *w = this; w->parentWidget() != nullptr; w = w->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget()->parentWidget());
        if (area != nullptr && area->viewport() == w->parentWidget()) {
            const QWidget *viewport = w->parentWidget();
            visible &= QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size());
            break;
        }
    }
    return visible;
}

TvlPagePaintLook TvlDesignerPage::Look() const {
    TvlPagePaintLook look;
    if (prefs_ != nullptr) {
        look.GridShow = prefs_->GridShow;
        look.GridSize = prefs_->GridSize;
    }
    if (const TvlPage *page = Page()) {
        look.ReportPage = page->PageType != ptDialog;
        look.PageColor = look.ReportPage ? rtl::clWhite : page->Color;
        look.PageHeight_px = page->Info.paperHeight_units;
    }
    return look;
}

void TvlDesignerPage::PlacePagePanel(const TvlPageArea &area) {
    if (!CanPaint()) return;
    const TvlPage &page = *Page();
    const QSize pageSize_px(page.Info.paperWidth_units, page.Info.paperHeight_units);
    const int position = prefs_ ? prefs_->PagePosition : ppCentre;
    const bool unlimited = prefs_ && prefs_->UnlimitedHeight;
    const TvlPagePlacement placement =
        page.PageType == ptDialog
            ? vl::PlacePagePanel(area.Viewport_px, pageSize_px, position, unlimited, true)
            : PlacePageInArea(area, pageSize_px, position, unlimited);
    if (!placement.FillsWindow && parentWidget() != nullptr) parentWidget()->resize(placement.ScrollRange);
    setGeometry(placement.Bounds);
}

bool TvlDesignerPage::BackingIsCurrent() const {
    return !backing_.isNull() && QRect(backingOrigin_, backing_.size()) == VisibleRect();
}

void TvlDesignerPage::RebuildBacking() {
    const QRect visible = VisibleRect();
    backingOrigin_ = visible.topLeft();
    // An image without an alpha channel: Xor drawn twice then gives back every byte.
    backing_ = visible.isEmpty() ? QImage() : QImage(visible.size(), QImage::Format_RGB32);
    shownHandles_.clear();
    if (!backing_.isNull()) DrawInto(QRegion(visible), kDrawAllObjects);
}

void TvlDesignerPage::DrawInto(const QRegion &region, int limit) {
    QPainter painter(&backing_);
    painter.translate(-backingOrigin_);
    rtl::TPainterCanvas canvas(painter, kScreenPixelsPerInch);
    const QRect image(backingOrigin_, backing_.size());
    const QRegion visible = region.intersected(image);
    // The handles go first: outside the region the objects are not drawn again, and a handle
    // there would be drawn a second time, which erases it. A drawing of every object over the
    // whole image paints over them anyway.
    if (limit == kDrawAllObjects && QRegion(image).subtracted(visible).isEmpty())
        shownHandles_.clear();
    else
        EraseHandles(canvas);
    if (!visible.isEmpty()) {
        DrawPageObjects(canvas, *Page(), limit, visible, rect(), Look());
    }
    if (!buttonDown_) DrawHandlesInSight(canvas);
}

// The handles of the selected objects the backing image holds: with every object of a page
// of thousands selected, most handles lie out of sight, and a scroll draws them anew.
void TvlDesignerPage::DrawHandlesInSight(rtl::TCanvas &canvas) {
    if (DocumentMode != dmDesigning) return;
    if (selection_ == nullptr || selection_->Empty()) return;
    const TvlView *designated = designated_ ? designated_() : nullptr;
    const QRect sight(backingOrigin_, backing_.size());
    std::vector<TvlHandleDot> drawn;
    for (TvlView *view : selection_->Objects(*Page())) {
        if (!Touched({view->Left, view->Top, view->Left + view->Width + 1, view->Top + view->Height + 1})
                 .intersects(sight))
            continue;
        const std::vector<TvlHandleDot> dots = ObjectHandleDots(*view, *selection_, view == designated);
        drawn.insert(drawn.end(), dots.begin(), dots.end());
    }
    DrawHandleDots(canvas, drawn);
    shownHandles_.insert(shownHandles_.end(), drawn.begin(), drawn.end());
}

void TvlDesignerPage::EraseHandles(rtl::TCanvas &canvas) {
    DrawHandleDots(canvas, shownHandles_);
    shownHandles_.clear();
}

void TvlDesignerPage::DrawPage(int limit, const QRegion &region) {
    if (!CanPaint()) return;
    if (!BackingIsCurrent()) {
        RebuildBacking();
        update();
        return;
    }
    const QRegion target = region.isEmpty() ? QRegion(VisibleRect()) : region.intersected(VisibleRect());
    DrawInto(target, limit);
    // Handles outside the region may have been drawn or erased as well.
    update();
}

void TvlDesignerPage::MeasureAllObjects() {
    if (Page() == nullptr) return;
    DocumentMode = dmDesigning;
    // Band alignment places the objects on the page drawn, which is the run state's page.
    CurrentPage = Page();
    rtl::TCanvas &canvas = MeasureBitmap().Canvas();
    for (const std::unique_ptr<TvlView> &view : Page()->Objects) view->Draw(canvas);
}

void TvlDesignerPage::DrawFeedback(const QRect &touched, const std::function<void(rtl::TCanvas &)> &draw) {
    if (!CanPaint()) return;
    if (!BackingIsCurrent()) RebuildBacking();
    if (backing_.isNull()) return;
    {
        QPainter painter(&backing_);
        painter.translate(-backingOrigin_);
        rtl::TPainterCanvas canvas(painter, kScreenPixelsPerInch);
        draw(canvas);
    }
    update(touched);
}

void TvlDesignerPage::DrawXorRect(const rtl::TRect &rect) {
    DrawFeedback(Touched(rect), [&](rtl::TCanvas &canvas) { vl::DrawXorRect(canvas, rect); });
}

void TvlDesignerPage::DrawObjectOutline(const TvlView &view) {
    const rtl::TRect rect{view.Left, view.Top, view.Left + view.Width + 1, view.Top + view.Height + 1};
    if (selection_ == nullptr) return;
    DrawFeedback(Touched(rect),
                 [&](rtl::TCanvas &canvas) { vl::DrawObjectOutline(canvas, view, *selection_); });
}

void TvlDesignerPage::DrawLinePreview(const rtl::TRect &rect) {
    const int width = static_cast<int>(std::nearbyint(LastLineWidth));
    DrawFeedback(Touched(rect).adjusted(-width, -width, width, width),
                 [&](rtl::TCanvas &canvas) { vl::DrawLinePreview(canvas, rect, width); });
}

void TvlDesignerPage::DrawSplitLine(const rtl::TRect &rect) {
    DrawFeedback(Touched(rect), [&](rtl::TCanvas &canvas) { vl::DrawSplitLine(canvas, rect); });
}

QRect TvlDesignerPage::HandlesRect() const {
    QRect touched;
    for (const TvlHandleDot &dot : shownHandles_)
        touched |= Touched({dot.Point.x(), dot.Point.y(), dot.Point.x(), dot.Point.y()});
    return touched;
}

void TvlDesignerPage::ShowSelection() {
    if (!CanPaint()) return;
    if (!BackingIsCurrent()) {
        RebuildBacking();
        update();
        return;
    }
    const QRect touched = HandlesRect();
    DrawFeedback(QRect(), [this](rtl::TCanvas &canvas) {
        EraseHandles(canvas);
        if (!buttonDown_) DrawHandlesInSight(canvas);
    });
    update(touched | HandlesRect());
}

void TvlDesignerPage::SetButtonDown(bool down) {
    if (buttonDown_ == down) return;
    buttonDown_ = down;
    ShowSelection();
}

void TvlDesignerPage::DrawOutlines() {
    if (!CanPaint() || DocumentMode != dmDesigning || selection_ == nullptr) return;
    // Objects out of sight are left out: the backing image holds only the visible part.
    const QRect visible = VisibleRect();
    std::vector<const TvlView *> shown;
    QRect touched;
    for (TvlView *view : selection_->Objects(*Page())) {
        const QRect around =
            Touched({view->Left, view->Top, view->Left + view->Width + 1, view->Top + view->Height + 1});
        if (!around.intersects(visible)) continue;
        touched |= around;
        shown.push_back(view);
    }
    if (shown.empty()) return;
    DrawFeedback(touched, [&](rtl::TCanvas &canvas) {
        for (const TvlView *view : shown) vl::DrawObjectOutline(canvas, *view, *selection_);
    });
}

void TvlDesignerPage::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    if (!CanPaint()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    // An object that cannot draw itself must not end the program in the event loop; the
    // page then shows what could be drawn.
    try {
        if (!BackingIsCurrent()) RebuildBacking();
    } catch (const std::exception &) {
    }
    painter.fillRect(event->rect(), Qt::white);
    if (!backing_.isNull()) painter.drawImage(backingOrigin_, backing_);
}

void TvlDesignerPage::mousePressEvent(QMouseEvent *event) {
    if (mouseHandler_ != nullptr) mouseHandler_->MousePressed(*event);
}

void TvlDesignerPage::mouseMoveEvent(QMouseEvent *event) {
    if (mouseHandler_ != nullptr) mouseHandler_->MouseMoved(*event);
}

void TvlDesignerPage::mouseReleaseEvent(QMouseEvent *event) {
    if (mouseHandler_ != nullptr) mouseHandler_->MouseReleased(*event);
}

// The second press of a double click arrives as the double click alone; the handler gets both,
// the double click first, as the editing expects.
void TvlDesignerPage::mouseDoubleClickEvent(QMouseEvent *event) {
    if (mouseHandler_ == nullptr) return;
    mouseHandler_->MouseDoubleClicked(*event);
    mouseHandler_->MousePressed(*event);
}

void TvlDesignerPage::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    if (mouseHandler_ != nullptr) mouseHandler_->MouseLeft();
}

void TvlDesignerPage::dragEnterEvent(QDragEnterEvent *event) {
    if (mouseHandler_ != nullptr)
        mouseHandler_->DragMoved(*event);
    else
        event->ignore();
}

void TvlDesignerPage::dragMoveEvent(QDragMoveEvent *event) {
    if (mouseHandler_ != nullptr)
        mouseHandler_->DragMoved(*event);
    else
        event->ignore();
}

void TvlDesignerPage::dragLeaveEvent(QDragLeaveEvent *event) {
    QWidget::dragLeaveEvent(event);
    if (mouseHandler_ != nullptr) mouseHandler_->DragLeft();
}

void TvlDesignerPage::dropEvent(QDropEvent *event) {
    if (mouseHandler_ != nullptr)
        mouseHandler_->Dropped(*event);
    else
        event->ignore();
}

}  // namespace vl
