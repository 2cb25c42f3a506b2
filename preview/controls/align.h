#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

// Edge alignment of a child in its panel, as the docks and toolbars use it: docks sit on an
// edge of their window, and the buttons of a toolbar stack from its head (left on a
// horizontal toolbar, top on a vertical one).
namespace vl {

enum class TAlign { None, Top, Bottom, Left, Right, Client };

// Stored on the widget itself, so any child of a toolbar (not only our own controls) can
// carry one; a widget that never had one is TAlign::None.
inline void SetAlign(QWidget *widget, TAlign align) {
    widget->setProperty("vlAlign", static_cast<int>(align));
}
inline TAlign GetAlign(const QWidget *widget) {
    const QVariant value = widget->property("vlAlign");
    return value.isValid() ? static_cast<TAlign>(value.toInt()) : TAlign::None;
}

inline bool IsVerticalEdge(TAlign align) {
    return align == TAlign::Left || align == TAlign::Right;
}
inline bool IsHorizontalEdge(TAlign align) {
    return align == TAlign::Top || align == TAlign::Bottom;
}

// Lays out the visible, aligned children of a panel inside `client` as edge alignment does:
// top ones stack down from the top at full width, then bottom ones up from the bottom, then
// left and right ones across the remaining height, and client ones fill what is left. Among
// children of one alignment the nearer to the edge goes first; ties keep the given order.
// Children aligned None keep their place.
void AlignChildControls(const std::vector<QWidget *> &children, const QRect &client);
// The same for every child widget of the panel, in child order, inside its whole rectangle.
void AlignChildControls(QWidget *panel);

}  // namespace vl
