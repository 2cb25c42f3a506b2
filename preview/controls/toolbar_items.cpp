/*
 * Builds the buttons, separators and plain panels that sit on a toolbar. Each one runs
 * AlignToPanel when it is built with a parent and again on every ParentChange event, so a child
 * moved onto a panel in another dock switches between stacking from the top and from the left. The
 * separator draws its etched line according to the alignment it ends up with.
 */
#include "preview/controls/toolbar_items.h"

#include <QEvent>
#include <QPainter>

#include "preview/controls/align.h"

namespace vl {

namespace {

QColor Face() {
    return QColor::fromRgb(GlyphColors::FromPalette().face);
}

}  // namespace

// Goes up two parents: the control's parent is taken as the panel and the panel's parent as the
// dock. With no panel the alignment is left alone, and with no dock the control gets Left.
void AlignToPanel(QWidget *control) {
    const QWidget *panel = control->parentWidget();
    if (panel == nullptr) return;
    const QWidget *dock = panel->parentWidget();
    SetAlign(control, dock != nullptr && IsVerticalEdge(GetAlign(dock)) ? TAlign::Top : TAlign::Left);
}

TvlTBButton::TvlTBButton(QWidget *parent) : TvlSpeedButton(parent) {
    SetAlign(this, TAlign::Left);
    SetFlat(true);
    // A button made without a parent keeps Left until the ParentChange handled in event() aligns
    // it.
    if (parent != nullptr) AlignToPanel(this);
}

bool TvlTBButton::event(QEvent *event) {
    if (event->type() == QEvent::ParentChange) AlignToPanel(this);
    return TvlSpeedButton::event(event);
}

TvlTBSeparator::TvlTBSeparator(QWidget *parent) : QWidget(parent) {
    resize(8, 8);
    SetAlign(this, TAlign::Left);
    if (parent != nullptr) AlignToPanel(this);
}

void TvlTBSeparator::SetDrawBevel(bool value) {
    if (value == drawBevel_) return;
    drawBevel_ = value;
    update();
}

bool TvlTBSeparator::event(QEvent *event) {
    if (event->type() == QEvent::ParentChange) AlignToPanel(this);
    return QWidget::event(event);
}

// For a Left-aligned separator 8 wide and 22 high, x is 4, so the shadow line runs at x = 3 and
// the highlight at x = 4, from y = 2 to y = 19.
void TvlTBSeparator::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Face());
    if (!drawBevel_) return;
    const GlyphColors colors = GlyphColors::FromPalette();
    const QColor shadow = QColor::fromRgb(colors.shadow);
    const QColor highlight = QColor::fromRgb(colors.highlight);
    const TAlign align = GetAlign(this);
    // Top or Bottom means the separator stacks down a left or right dock, so its line lies
    // horizontal across that toolbar.
    if (align == TAlign::Top || align == TAlign::Bottom) {
        const int y = height() / 2;
        painter.setPen(shadow);
        painter.drawLine(2, y - 1, width() - 3, y - 1);
        painter.setPen(highlight);
        painter.drawLine(2, y, width() - 3, y);
    } else {
        const int x = width() / 2;
        painter.setPen(shadow);
        painter.drawLine(x - 1, 2, x - 1, height() - 3);
        painter.setPen(highlight);
        painter.drawLine(x, 2, x, height() - 3);
    }
}

TvlTBPanel::TvlTBPanel(QWidget *parent) : QWidget(parent) {
    resize(8, 8);
    SetAlign(this, TAlign::Left);
    if (parent != nullptr) AlignToPanel(this);
}

bool TvlTBPanel::event(QEvent *event) {
    if (event->type() == QEvent::ParentChange) AlignToPanel(this);
    return QWidget::event(event);
}

void TvlTBPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Face());
}

}  // namespace vl
