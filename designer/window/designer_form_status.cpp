#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <functional>

#include "designer/editing/status_texts.h"
#include "designer/window/designer_form.h"
#include "engine/page/page.h"
#include "platform/codepage.h"

// The status bar: the object text of its third panel and the position box over its second,
// which shows where the selection or the dragged rectangle is and how large it is.
namespace vl {

namespace {

constexpr int kSymbolSize_px = 15;
constexpr int kPositionSymbolX_px = 2;
constexpr int kTextTop_px = 1;
constexpr int kLineMode = 4;

// The position symbol: a corner with a mark at its tip.
void DrawPositionSymbol(QPainter &painter, int x) {
    painter.setPen(Qt::black);
    painter.drawLine(x + 3, 3, x + 13, 3);
    painter.drawLine(x + 3, 3, x + 3, 13);
    painter.fillRect(x + 1, 1, 5, 5, Qt::black);
}

// The size symbol: a box with a double arrow across it.
void DrawSizeSymbol(QPainter &painter, int x) {
    painter.setPen(Qt::black);
    painter.drawRect(x + 1, 1, kSymbolSize_px - 3, kSymbolSize_px - 3);
    painter.drawLine(x + 4, 4, x + 10, 10);
    painter.drawLine(x + 4, 4, x + 7, 4);
    painter.drawLine(x + 4, 4, x + 4, 7);
    painter.drawLine(x + 10, 10, x + 7, 10);
    painter.drawLine(x + 10, 10, x + 10, 7);
}

// Paints the position box on its paint events.
class TvlPositionBoxPainter : public QObject {
public:
    TvlPositionBoxPainter(QWidget *box, std::function<void(QPainter &)> paint)
        : QObject(box), paint_(std::move(paint)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint) return false;
        QPainter painter(static_cast<QWidget *>(watched));
        paint_(painter);
        return true;
    }

private:
    std::function<void(QPainter &)> paint_;
};

// Calls `place` whenever the panel moves or changes its size, so that what lies over it follows.
class TvlPanelFollower : public QObject {
public:
    TvlPanelFollower(QWidget *panel, std::function<void()> place) : QObject(panel), place_(std::move(place)) {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) place_();
        return false;
    }

private:
    std::function<void()> place_;
};

// The box's layout for the units in its own font, the panel under it widened to match.
TvlPositionBoxLayout FitPositionBox(const QWidget &box, QLabel &panel, int units) {
    const QFontMetrics metrics(box.font());
    const TvlPositionBoxLayout layout = PositionBoxLayout(units, [&metrics](const std::string &text) {
        return metrics.horizontalAdvance(rtl::ToQString(text));
    });
    panel.setFixedWidth(layout.PanelWidth_px);
    return layout;
}

}  // namespace

void TvlDesignerForm::ConnectStatusBar() {
    new TvlPositionBoxPainter(pBox1_, [this](QPainter &painter) { PaintPositionBox(painter); });
    // The position box covers the second panel, whose width follows the units.
    new TvlPanelFollower(statusPanels_[1], [this] {
        panel7_->setGeometry(statusPanels_[1]->x() + 2, 3, statusPanels_[1]->width() - 4,
                             statusBar1_->height() - 4);
        pBox1_->setGeometry(panel7_->rect());
    });
}

void TvlDesignerForm::RefreshInspectorAndStatus() {
    RefillInspector();
    if (positionBoxUnits_ != prefs_.Units) {
        positionBoxLayout_ = FitPositionBox(*pBox1_, *statusPanels_[1], prefs_.Units);
        positionBoxUnits_ = prefs_.Units;
    }
    // The object text follows the selection whatever changed it: a page shown or a preview
    // leaves nothing selected without a selection of its own being told.
    ShowObjectStatus();
    statusBar1_->update();
    RepaintPositionBox();
}

void TvlDesignerForm::ShowObjectStatus() {
    statusPanels_[2]->setText(rtl::ToQString(ObjectStatusText(CurPage(), document_.Selection())));
}

QString TvlDesignerForm::ObjectStatus() const {
    return statusPanels_[2]->text();
}

void TvlDesignerForm::RepaintPositionBox() {
    pBox1_->update();
}

TvlPositionBoxTexts TvlDesignerForm::PositionBox() const {
    TvlPositionBoxState state;
    state.Units = prefs_.Units;
    state.ShowDragRect = ShowDragRect;
    state.DragRect = DragRect;
    // While a multi-selection is resized the scale is of the bounds at the press.
    const TvlSelectionBounds *resized = ResizedBounds();
    const TvlSelectionBounds bounds = resized != nullptr ? *resized : document_.SelectionBounds();
    state.SelectionBoundsValid = bounds.Valid;
    state.SelectionRect = bounds.DragRect;
    state.OldSelectionRect = bounds.OldDragRect;
    const int kind = InsertKind();
    state.PointerMode = kind < 0 || kind == kLineMode;
    return PositionBoxTexts(CurPage(), document_.Selection(), state);
}

void TvlDesignerForm::PaintPositionBox(QPainter &painter) {
    painter.fillRect(pBox1_->rect(), pBox1_->palette().color(QPalette::Window));
    const TvlPositionBoxTexts texts = PositionBox();
    DrawPositionSymbol(painter, kPositionSymbolX_px);
    if (texts.SizeSymbol) DrawSizeSymbol(painter, positionBoxLayout_.SizeSymbolX_px);
    painter.setPen(pBox1_->palette().color(QPalette::WindowText));
    const int height = pBox1_->height() - kTextTop_px;
    const auto draw = [&](int x, const std::string &text) {
        if (!text.empty())
            painter.drawText(QRect(x, kTextTop_px, pBox1_->width() - x, height), Qt::AlignLeft | Qt::AlignTop,
                             rtl::ToQString(text));
    };
    draw(kPositionTextX_px, texts.Position);
    draw(positionBoxLayout_.SizeTextX_px, texts.Size);
    draw(positionBoxLayout_.ScaleTextX_px, texts.Scale);
}

}  // namespace vl
