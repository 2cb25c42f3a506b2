#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

#include "designer/canvas/designer_page.h"
#include "designer/canvas/page_layout.h"
#include "designer/document/design_document.h"
#include "designer/window/designer_form.h"
#include "designer/window/dialog_page_window.h"
#include "engine/page/page.h"

// The designer window's page canvas: made into ScrollBox1, placed for the current page and
// repainted through the engine's slots.
namespace vl {

namespace {

// The room a scroll bar of the page area takes from its viewport where it shows, as the scroll
// area lays out its children: none for a bar drawn over the viewport, and the style's spacing
// more where the frame runs around the viewport alone.
int BarRoom(const QAbstractScrollArea &area, const QScrollBar &bar, int extent) {
    QStyleOptionSlider barOption;
    barOption.initFrom(&bar);
    const int overlap = bar.style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, &barOption, &bar);
    int room = overlap == 0 ? extent : 0;
    QStyleOption areaOption;
    areaOption.initFrom(&area);
    if (area.frameShape() != QFrame::NoFrame &&
        area.style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, &areaOption, &area))
        room +=
            area.style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, &areaOption, &area) + overlap;
    return room;
}

// The page area whichever scroll bars it shows now: the page is placed for those it will show.
TvlPageArea PageAreaOf(const QScrollArea &box) {
    const QScrollBar &vertical = *box.verticalScrollBar();
    const QScrollBar &horizontal = *box.horizontalScrollBar();
    return {box.maximumViewportSize(), BarRoom(box, vertical, vertical.sizeHint().width()),
            BarRoom(box, horizontal, horizontal.sizeHint().height())};
}

}  // namespace

void TvlDesignerForm::CreatePageCanvas() {
    // The scrolled content holds the canvas with room around it, so the page stands off the
    // edges of the page area as it scrolls.
    scrollContent_ = new QWidget;
    scrollContent_->setObjectName(QStringLiteral("ScrollBox1Content"));
    canvas_ = new TvlDesignerPage(scrollContent_);
    Remember(canvas_, "TvlDesignerPage");
    canvas_->SetPrefs(&prefs_);
    canvas_->SetDocument(&document_);
    canvas_->SetSelection(&document_.Selection());
    // The designated object of a multi-selection carries the resize handle.
    canvas_->SetDesignatedObject([this]() -> const TvlView * {
        const TvlSelectionBounds bounds = document_.SelectionBounds();
        const TvlPage *page = document_.CurPage();
        if (!bounds.Valid || page == nullptr || bounds.DesignatedIndex >= page->Count()) return nullptr;
        return page->Object(bounds.DesignatedIndex);
    });
    scrollBox1_->setWidget(scrollContent_);
    CreateMouseEditing();
}

void TvlDesignerForm::PlacePagePanel() {
    if (canvas_ == nullptr || destroying_) return;
    if (dialogPageWindow_ != nullptr && canvas_->parentWidget() == dialogPageWindow_)
        canvas_->PlacePagePanel({dialogPageWindow_->size()});
    else
        canvas_->PlacePagePanel(PageAreaOf(*scrollBox1_));
}

// Both are the engine's slots, which must not raise: a drawing error is shown instead.
void TvlDesignerForm::RepaintPage() {
    Guarded([this] {
        if (canvas_ != nullptr) canvas_->DrawPage(kDrawAllObjects);
    });
}

void TvlDesignerForm::AfterChange() {
    Guarded([this] {
        // The notice repaints the page and shows the selection as the change left it. Without
        // a change opened by BeforeChange the views are told all the same.
        TvlChangeNotice notice;
        notice.Parts = chObjects;
        notice.PageIndex = document_.PageIndex();
        if (document_.InChange())
            document_.EndChange(notice);
        else
            document_.Notify(notice);
    });
}

}  // namespace vl
