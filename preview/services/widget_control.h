#pragma once

#include <QPointer>
#include <QWidget>

#include "engine/objects/control.h"

// A widget standing for a control object on a dialog page: the engine moves, shows and
// paints it through TvlDialogControl, and a run puts it on the page's form.
namespace vl {

class TvlWidgetControl : public TvlDialogControl {
public:
    // Takes the widget over; it dies with this object unless its form went first.
    explicit TvlWidgetControl(QWidget *widget);
    ~TvlWidgetControl() override;
    TvlWidgetControl(const TvlWidgetControl &) = delete;
    TvlWidgetControl &operator=(const TvlWidgetControl &) = delete;

    // Only a form that is a widget can hold the control; any other form leaves it unparented.
    void SetParent(TvlDialogForm *form) override;
    int LeftPx() const override;
    int TopPx() const override;
    int WidthPx() const override;
    int HeightPx() const override;
    void SetBounds(int leftPx, int topPx, int widthPx, int heightPx) override;
    void SetVisible(bool visible) override;
    void PaintTo(QImage &image) override;

    QWidget *Widget() const { return widget_; }

private:
    QPointer<QWidget> widget_;
};

}  // namespace vl
