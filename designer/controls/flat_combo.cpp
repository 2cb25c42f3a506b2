/*
 * Draws and drives the designer's flat combo boxes on top of QComboBox. Focus, mouse, enable and
 * list events are recorded in a ComboState and followed by a repaint. paintEvent then draws the
 * frame, the button and the arrow from state_.Look(). ComboEditRect is the single rule for where
 * the edit lies: PlaceEdit, the event filter and the style's hit test all use it, so the drawn
 * frame, the real edit and the arrow's click area stay in line. Subclasses hook in through
 * DrawEditArea, ListDroppedDown, ListClosed, ItemPicked and UpdateItemHeight.
 */
#include "designer/controls/flat_combo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>

#include "preview/controls/glyph.h"

namespace vl {

namespace {

// Every item of the list has the box's item height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(const TvlCustomComboBox &box, QObject *parent)
        : QStyledItemDelegate(parent), box_(box) {}
    // The height is read from the box on every call, so a later SetItemHeight applies without
    // replacing the delegate.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(box_.ItemHeight());
        return size;
    }

private:
    const TvlCustomComboBox &box_;
};

// Qt opens the list of an editable box from a press, and closes an open list from a press on
// its box, only where the style's hit test finds the arrow; a list opened any other way takes
// the opening press's own release as a click outside and closes at once. The box draws its own
// frame and button, so it answers the hit test itself: all of the box outside the edit is the
// button. Everything else is the application's style.
class FlatComboStyle : public QProxyStyle {
public:
    explicit FlatComboStyle(const QString &baseStyle) : QProxyStyle(baseStyle) {}

    // Other controls, other widgets, a null option and points outside the box go to the base
    // style. Example: in a 100 x 22 box with offset 0, the edit spans x 3 to 84, so a press at x
    // 90 is the arrow.
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &pos, const QWidget *widget) const override {
        const auto *box = dynamic_cast<const TvlCustomComboBox *>(widget);
        if (control != CC_ComboBox || box == nullptr || option == nullptr || !option->rect.contains(pos))
            return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
        const QRect edit =
            ComboEditRect(option->rect.size(), TvlCustomComboBox::kButtonWidth_px, box->EditOffset());
        return edit.contains(pos) ? SC_ComboBoxEditField : SC_ComboBoxArrow;
    }
};

// The palette's Base role, the colour behind text. It serves as both the box's fill and the ring
// around the edit.
QColor WindowColor(const QWidget &widget) {
    return widget.palette().color(QPalette::Base);
}

}  // namespace

TvlCustomComboBox::TvlCustomComboBox(QWidget *parent) : QComboBox(parent) {
    // Qt hands no widget's style to its children: the edit and the list keep the application's.
    auto *style = new FlatComboStyle(QApplication::style()->name());
    // Parented to the box, so Qt deletes the style along with it.
    style->setParent(this);
    setStyle(style);
    // The box must be editable before the lineEdit() calls below, because there is no line edit
    // until this call.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFrame(false);
    lineEdit()->setFrame(false);
    // The filter routes the edit's focus changes into state_, since the box itself does not get
    // them.
    lineEdit()->installEventFilter(this);
    setItemDelegate(new FixedHeightDelegate(*this, this));
    // Inside this constructor the virtual call runs the base version even for a subclass, so a
    // subclass has to call it again itself.
    UpdateItemHeight();
    resize(100, sizeHint().height());
    // A pick closes the state before the hook runs, so a repaint made from ItemPicked already
    // draws the closed look.
    QObject::connect(this, &QComboBox::activated, this, [this](int) {
        state_.CloseUp();
        ItemPicked();
        update();
    });
}

TvlCustomComboBox::~TvlCustomComboBox() = default;

void TvlCustomComboBox::SetEditOffset(int offset_px) {
    editOffset_px_ = offset_px;
    // The edit moves right by the offset, and the repaint fills the freed space through
    // DrawEditArea.
    PlaceEdit();
    update();
}

int TvlCustomComboBox::ListHeight() const {
    return ComboListHeight(itemHeight_px_, DropDownCount(), count());
}

// updateGeometry makes the layout ask for the size hint again.
void TvlCustomComboBox::SetItemHeight(int height_px) {
    itemHeight_px_ = height_px;
    updateGeometry();
}

void TvlCustomComboBox::UpdateItemHeight() {
    SetItemHeight(QFontMetrics(font()).height());
}

void TvlCustomComboBox::showPopup() {
    // The state is set before Qt opens the list, so the first repaint already shows the pressed
    // button.
    state_.DropDown();
    update();
    QComboBox::showPopup();
    // Qt has placed the list: above the box when there was no room below.
    const QWidget *popup = view() != nullptr ? view()->window() : nullptr;
    // This is read after the base call because Qt only decides the placement inside it. A list
    // whose top lies above the box's global top opened upward.
    opensUpward_ =
        popup != nullptr && popup->isVisible() && popup->geometry().top() < mapToGlobal(QPoint(0, 0)).y();
    // Called last, so the hook can already rely on ListOpensUpward().
    ListDroppedDown();
}

void TvlCustomComboBox::hidePopup() {
    QComboBox::hidePopup();
    // The base closes the list first, and only then does the state and hook follow, so ListClosed
    // runs after the list is hidden.
    state_.CloseUp();
    ListClosed();
    update();
}

void TvlCustomComboBox::PlaceEdit() {
    // lineEdit() is null until the box is editable, and resize events may arrive before that.
    if (lineEdit() != nullptr)
        lineEdit()->setGeometry(ComboEditRect(size(), kButtonWidth_px, editOffset_px_));
}

bool TvlCustomComboBox::event(QEvent *event) {
    // The base runs first, so the edit layout the style made is overridden afterwards and not the
    // other way round.
    const bool result = QComboBox::event(event);
    // The style lays the edit out again on many events; ours is placed by the frame's rule.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish ||
        event->type() == QEvent::StyleChange)
        PlaceEdit();
    return result;
}

bool TvlCustomComboBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lineEdit()) {
        if (event->type() == QEvent::FocusIn) {
            state_.FocusIn();
            update();
        } else if (event->type() == QEvent::FocusOut) {
            state_.FocusOut();
            update();
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            const QRect wanted = ComboEditRect(size(), kButtonWidth_px, editOffset_px_);
            // Comparing before setting means the Move and Resize that setGeometry raises stop on
            // their second pass through here.
            if (lineEdit()->geometry() != wanted) lineEdit()->setGeometry(wanted);
        }
    }
    // Always forwarded, so the base keeps its own handling of the edit's events.
    return QComboBox::eventFilter(watched, event);
}

void TvlCustomComboBox::resizeEvent(QResizeEvent *event) {
    QComboBox::resizeEvent(event);
    PlaceEdit();
}

void TvlCustomComboBox::changeEvent(QEvent *event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The state copies isEnabled() rather than the event, so it also follows a change of the
        // parent's enabled state.
        state_.SetEnabled(isEnabled());
        update();
    } else if (event->type() == QEvent::FontChange) {
        // A virtual call, so the font box's own rule applies.
        UpdateItemHeight();
    }
}

void TvlCustomComboBox::enterEvent(QEnterEvent *event) {
    QComboBox::enterEvent(event);
    state_.MouseEnter();
    update();
}

void TvlCustomComboBox::leaveEvent(QEvent *event) {
    QComboBox::leaveEvent(event);
    state_.MouseLeave();
    update();
}

void TvlCustomComboBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const ComboLook look = state_.Look();
    // A disabled box draws everything itself and skips the frame and button drawing below.
    if (look.button == ComboButtonState::Disabled) {
        DrawDisabled(painter);
        return;
    }
    painter.fillRect(rect(), WindowColor(*this));
    // The mark space runs from x 3 to offset + 3. Example: an offset of 16 gives the rect
    // (3,3)-(19,h-3). The button is drawn last, over the frame.
    DrawEditArea(painter, currentIndex(), QRect(QPoint(3, 3), QPoint(editOffset_px_ + 3, height() - 3)));
    DrawFrame(painter, look.frameActive);
    DrawButton(painter, look.button);
}

void TvlCustomComboBox::DrawEditArea(QPainter &painter, int, const QRect &rect) {
    // The base ignores the item index. With offset 0 the space is empty and the earlier fill
    // already covers it.
    if (editOffset_px_ > 0) painter.fillRect(rect, WindowColor(*this));
}

// The rings from the outside in: the sunken edge (active) or the face, a face ring, and a
// window-colour ring around the edit part.
void TvlCustomComboBox::DrawFrame(QPainter &painter, bool active) {
    const GlyphColors colors = GlyphColors::FromPalette();
    const QColor face = QColor::fromRgb(colors.face);
    const int w = width();
    const int h = height();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(face);
    painter.drawRect(1, 1, w - 3, h - 3);
    painter.setPen(WindowColor(*this));
    // The ring stops left of the button. Example: at w 100 it runs x 2 to 85, the separator column
    // is 86 and the button is 87 to 97.
    painter.drawRect(2, 2, w - kButtonWidth_px - 1 - 5, h - 5);
    if (active) {
        painter.setPen(QColor::fromRgb(colors.shadow));
        // Shadow on the top and left and highlight on the bottom and right give a sunken edge.
        painter.drawLine(0, 0, w - 1, 0);
        painter.drawLine(0, 0, 0, h - 1);
        painter.setPen(QColor::fromRgb(colors.highlight));
        painter.drawLine(1, h - 1, w - 1, h - 1);
        painter.drawLine(w - 1, 1, w - 1, h - 1);
    } else {
        painter.setPen(face);
        painter.drawRect(0, 0, w - 1, h - 1);
    }
}

void TvlCustomComboBox::DrawButton(QPainter &painter, ComboButtonState state) {
    const GlyphColors colors = GlyphColors::FromPalette();
    const QColor face = QColor::fromRgb(colors.face);
    const QColor light = QColor::fromRgb(colors.highlight);
    const QColor shadow = QColor::fromRgb(colors.shadow);
    const int w = width();
    const int h = height();
    const int b = kButtonWidth_px;
    const QRect button(QPoint(w - b - 2, 2), QPoint(w - 3, h - 3));
    painter.fillRect(button, face);
    QPoint arrow = ComboArrowPosition(size(), b);
    painter.setBrush(Qt::NoBrush);
    switch (state) {
        case ComboButtonState::Flat:
        case ComboButtonState::Disabled:
            // A window-colour outline and separator make the idle button blend into the box.
            painter.setPen(WindowColor(*this));
            painter.drawRect(button.adjusted(0, 0, -1, -1));
            painter.drawLine(w - b - 3, 2, w - b - 3, h - 3);
            break;
        case ComboButtonState::Hot:
            // Light on the top and left and shadow on the bottom and right raise the button. The
            // separator turns to the face colour from y 1 to h - 2.
            painter.setPen(light);
            painter.drawLine(button.topLeft(), button.topRight());
            painter.drawLine(button.topLeft(), button.bottomLeft());
            painter.setPen(shadow);
            painter.drawLine(button.bottomLeft(), button.bottomRight());
            painter.drawLine(button.topRight(), button.bottomRight());
            painter.setPen(face);
            painter.drawLine(w - b - 3, 1, w - b - 3, h - 2);
            break;
        case ComboButtonState::Pressed:
            painter.setPen(shadow);
            painter.drawLine(button.topLeft(), button.topRight());
            painter.drawLine(button.topLeft(), button.bottomLeft());
            painter.setPen(light);
            painter.drawLine(button.bottomLeft(), button.bottomRight());
            painter.drawLine(button.topRight(), button.bottomRight());
            painter.setPen(face);
            painter.drawLine(w - b - 3, 1, w - b - 3, h - 2);
            // The arrow moves down and right by one pixel to match the sunken edges.
            arrow += QPoint(1, 1);
            break;
    }
    DrawArrow(painter, arrow);
}

void TvlCustomComboBox::DrawArrow(QPainter &painter, QPoint at) {
    // Rows of 5, 3 and 1 pixels form a downward triangle from at.x to at.x + 4, always drawn in
    // black.
    painter.setPen(Qt::black);
    painter.drawLine(at.x(), at.y(), at.x() + 4, at.y());
    painter.drawLine(at.x() + 1, at.y() + 1, at.x() + 3, at.y() + 1);
    painter.drawPoint(at.x() + 2, at.y() + 2);
}

void TvlCustomComboBox::DrawDisabled(QPainter &painter) {
    const GlyphColors colors = GlyphColors::FromPalette();
    painter.fillRect(rect(), QColor::fromRgb(colors.face));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(WindowColor(*this));
    // Only a window-colour ring inset by 2 is drawn, with the arrow in its unpressed place; there
    // are no lit edges.
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
    DrawArrow(painter, ComboArrowPosition(size(), kButtonWidth_px));
}

TvlComboBox::TvlComboBox(QWidget *parent) : TvlCustomComboBox(parent) {
    // Eight items are shown before the list scrolls.
    SetDropDownCount(8);
}

void TvlComboBox::SetReadOnly(bool value) {
    // The flag is stored even without an edit. Only typing is refused, since opening the list goes
    // through the hit test instead.
    readOnly_ = value;
    if (Edit() != nullptr) Edit()->setReadOnly(value);
}

}  // namespace vl
