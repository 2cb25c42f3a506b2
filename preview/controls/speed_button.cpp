/*
 * Draws a Qt speed button whose state is held in a SpeedButtonModel and whose images come from a
 * TButtonGlyph. The constructor wires the model's repaint to update() and its broadcast to every
 * TvlSpeedButton sibling under the same parent, which is how one button of a group raises the
 * others. Mouse, enter and leave events feed the model first; the widget then repaints and fires
 * its callbacks. paintEvent reads DrawingState, ShowsExclusivePattern and FlatFrame from the
 * model. All buttons share one cached checkered pixmap, which is freed when the last button is
 * destroyed.
 */
#include "preview/controls/speed_button.h"

#include <QEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcutEvent>
#include <memory>

#include "preview/controls/bevel.h"

namespace vl {

namespace {

// Counts the buttons that exist now; the destructor frees the shared pattern when this drops to
// zero.
int g_liveButtons = 0;
// One pattern for all buttons, built for the face colour in g_patternFace.
std::unique_ptr<QPixmap> g_pattern;
QRgb g_patternFace = 0;

// Checkered face and white, the fill of a button held down in its group.
const QPixmap &BrushPattern(QRgb face) {
    // The cache is rebuilt when it is missing or was built for another face, as after a palette
    // change. Buttons asking with different faces rebuild it in turn.
    if (!g_pattern || g_patternFace != face) {
        g_patternFace = face;
        QImage image(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y) {
            // White where x and y have the same parity: (0,0) and (1,1) are white, while (1,0) and
            // (0,1) take the face colour.
            for (int x = 0; x < 8; ++x) image.setPixel(x, y, (x % 2) == (y % 2) ? qRgb(255, 255, 255) : face);
        }
        g_pattern = std::make_unique<QPixmap>(QPixmap::fromImage(image));
    }
    return *g_pattern;
}

}  // namespace

TvlSpeedButton::TvlSpeedButton(QWidget *parent) : QWidget(parent) {
    ++g_liveButtons;
    resize(22, 22);
    setAttribute(Qt::WA_OpaquePaintEvent);
    glyph_.SetColors(GlyphColors::FromPalette());
    // Every visible change in the model only schedules a paint through update().
    model_.repaint = [this] { update(); };
    // The sender is included in the loop; ButtonPressed skips itself and buttons of other groups.
    // A button without a parent broadcasts to no one.
    model_.broadcast = [this](SpeedButtonModel &sender) {
        if (parentWidget() == nullptr) return;
        for (QObject *child : parentWidget()->children()) {
            if (auto *sibling = dynamic_cast<TvlSpeedButton *>(child))
                sibling->model_.ButtonPressed(sender.GroupIndex(), sender);
        }
    };
}

TvlSpeedButton::~TvlSpeedButton() {
    // The last button alive drops the pixmap, so no pattern outlives the buttons.
    if (--g_liveButtons == 0) g_pattern.reset();
}

void TvlSpeedButton::Loaded() {
    // Disabled wins over grayed; Up is used only when the button is enabled and not
    // grayed-inactive.
    ButtonState first = ButtonState::Up;
    if (!isEnabled()) {
        first = ButtonState::Disabled;
    } else if (model_.GrayedInactive()) {
        first = ButtonState::Grayed;
    }
    glyph_.CreateStateImage(first);
}

int TvlSpeedButton::LiveCount() {
    return g_liveButtons;
}

void TvlSpeedButton::SetCaption(const QString &caption) {
    // An equal caption returns early, so the mnemonic is not released and grabbed again.
    if (caption == caption_) return;
    caption_ = caption;
    GrabMnemonic();
    update();
}

void TvlSpeedButton::GrabMnemonic() {
    // The old shortcut is released first, so a previous caption's mnemonic stops firing. An empty
    // mnemonic (no '&' marker) leaves shortcutId_ at 0.
    if (shortcutId_ != 0) releaseShortcut(shortcutId_);
    shortcutId_ = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption_);
    if (!mnemonic.isEmpty()) shortcutId_ = grabShortcut(mnemonic);
}

void TvlSpeedButton::SetGlyph(const QImage &bitmap) {
    glyph_.SetGlyph(bitmap);
    update();
}

void TvlSpeedButton::SetNumGlyphs(int count) {
    // For example, 6 becomes 4. The unchanged-count check comes after the clamp, so 5 on a 4-glyph
    // button does nothing.
    if (count > 4) count = 4;
    if (count == glyph_.NumGlyphs()) return;
    glyph_.SetNumGlyphs(count);
    update();
}

void TvlSpeedButton::SetLayout(ButtonLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    update();
}

void TvlSpeedButton::SetMargin(int marginPx) {
    // -1 is accepted and anything below it is ignored, so -2 keeps the current margin.
    if (marginPx < -1 || marginPx == margin_) return;
    margin_ = marginPx;
    update();
}

void TvlSpeedButton::SetSpacing(int spacingPx) {
    if (spacingPx == spacing_) return;
    spacing_ = spacingPx;
    update();
}

bool TvlSpeedButton::event(QEvent *event) {
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        // Only this button's own shortcut is handled, and only while enabled; any other shortcut
        // goes on to QWidget::event.
        if (shortcut->shortcutId() == shortcutId_ && isEnabled()) {
            Fire(OnClick);
            return true;
        }
    }
    return QWidget::event(event);
}

void TvlSpeedButton::changeEvent(QEvent *event) {
    switch (event->type()) {
        case QEvent::EnabledChange:
            // The model, the state image and the hot flag are all brought up to date. A flat
            // button enabled under the cursor therefore shows hot at once.
            model_.SetEnabled(isEnabled());
            glyph_.CreateStateImage(isEnabled() ? ButtonState::Up : ButtonState::Disabled);
            model_.UpdateTracking(underMouse());
            update();
            break;
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
            glyph_.SetColors(GlyphColors::FromPalette());
            update();
            break;
        case QEvent::FontChange:
            update();
            break;
        default:
            break;
    }
    // The base handler always runs after the cases above.
    QWidget::changeEvent(event);
}

QRect DrawButtonFace(QPainter &painter, const QRect &rect, bool pressed, const GlyphColors &colors) {
    const QColor highlight = QColor::fromRgb(colors.highlight);
    const QColor shadow = QColor::fromRgb(colors.shadow);
    painter.save();
    painter.fillRect(rect, QColor::fromRgb(colors.face));
    // The outer ring is one pixel short on the right and bottom. The inner ring sits one pixel
    // inside it.
    QRect outer = rect.adjusted(0, 0, -1, -1);
    if (pressed) {
        // Pressed: black top-left and highlight bottom-right give a sunken bevel. The else branch
        // swaps them for a raised one.
        DrawFrame3D(painter, outer, Qt::black, highlight);
        DrawFrame3D(painter, outer.adjusted(1, 1, -1, -1), shadow, QColor::fromRgb(colors.face));
    } else {
        DrawFrame3D(painter, outer, highlight, Qt::black);
        DrawFrame3D(painter, outer.adjusted(1, 1, -1, -1), QColor::fromRgb(colors.face), shadow);
    }
    painter.restore();
    // The content sits two pixels inside both rings. A 22 x 22 button gives (2,2) 18 x 18, and
    // pressed it moves to (3,3).
    QRect content = rect.adjusted(2, 2, -2, -2);
    if (pressed) content.translate(1, 1);
    return content;
}

void TvlSpeedButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    const GlyphColors &colors = glyph_.Colors();
    const ButtonState drawing = model_.DrawingState();
    QRect content = rect();
    // A flat button gets a plain fill with no bevel, and its content shifts only in the Down
    // state, not Exclusive.
    if (model_.Flat()) {
        painter.fillRect(content, QColor::fromRgb(colors.face));
        if (drawing == ButtonState::Down) content.translate(1, 1);
    } else {
        content = DrawButtonFace(painter, rect(),
                                 drawing == ButtonState::Down || drawing == ButtonState::Exclusive, colors);
    }
    // The checkered pattern is painted under the glyph, so the glyph stays readable over it.
    if (model_.ShowsExclusivePattern()) painter.fillRect(content, QBrush(BrushPattern(colors.face)));
    glyph_.Draw(painter, content, caption_, layout_, margin_, spacing_, drawing, true);

    // The flat frame is drawn last, over the fill and the glyph.
    switch (model_.FlatFrame()) {
        case SpeedButtonModel::Frame::Raised:
            DrawFrame3D(painter, rect().adjusted(0, 0, -1, -1), QColor::fromRgb(colors.highlight),
                        QColor::fromRgb(colors.shadow));
            break;
        case SpeedButtonModel::Frame::Sunken:
            DrawFrame3D(painter, rect().adjusted(0, 0, -1, -1), QColor::fromRgb(colors.shadow),
                        QColor::fromRgb(colors.highlight));
            break;
        case SpeedButtonModel::Frame::None:
            break;
    }
}

void TvlSpeedButton::Press() {
    // The model starts the press and sets dragging, which the later move and release events need.
    model_.MouseDown();
    update();
}

void TvlSpeedButton::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        // The callback runs before Press, so it still sees the button in its unpressed state.
        if (OnMouseDown) OnMouseDown(event->modifiers());
        Press();
    }
    QWidget::mousePressEvent(event);
}

void TvlSpeedButton::mouseDoubleClickEvent(QMouseEvent *event) {
    // Qt sends a double-click in place of the second press. Calling Press here lets the release
    // that follows count as a click.
    if (event->button() != Qt::LeftButton) return;
    if (model_.Down()) Fire(OnDblClick);
    if (isEnabled()) Press();
}

void TvlSpeedButton::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    // The model ignores moves unless a press started on this button.
    model_.MouseMove(SpeedButtonModel::IsInside(pos.x(), pos.y(), width(), height()));
    QWidget::mouseMoveEvent(event);
}

void TvlSpeedButton::mouseReleaseEvent(QMouseEvent *event) {
    // Other buttons, and releases without a press on this button, go to the base class.
    if (event->button() != Qt::LeftButton || !model_.Dragging()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const bool inside = SpeedButtonModel::IsInside(pos.x(), pos.y(), width(), height());
    const bool click = model_.MouseUp(inside);
    // A release outside the button clears hot tracking.
    model_.UpdateTracking(inside && underMouse());
    update();
    // OnClick fires after the state and repaint are settled, so the handler sees the new Down
    // value of a group button.
    if (click) Fire(OnClick);
}

void TvlSpeedButton::enterEvent(QEnterEvent *event) {
    // Fires only for an enabled flat button, and only when the hot state actually changes.
    if (model_.MouseEnter()) Fire(OnMouseEnter);
    QWidget::enterEvent(event);
}

void TvlSpeedButton::leaveEvent(QEvent *event) {
    if (model_.MouseLeave()) Fire(OnMouseLeave);
    QWidget::leaveEvent(event);
}

void DrawButtonGlyph(TvlSpeedButton &button, QPainter &painter, int xPx, int yPx, bool enabled) {
    // Enabled draws the up image; otherwise the disabled one.
    button.ButtonGlyph().DrawGlyph(painter, QPoint(xPx, yPx),
                                   enabled ? ButtonState::Up : ButtonState::Disabled, false);
}

}  // namespace vl
