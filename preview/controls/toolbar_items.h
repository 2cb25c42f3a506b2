#pragma once

#include <QWidget>

#include "preview/controls/speed_button.h"

// The children of a toolbar. Each turns with its toolbar: put on a panel that lies in a
// left or right dock it stacks from the top, anywhere else from the left.
namespace vl {

// Aligns the control to the head of its panel for the panel's dock side (see above).
void AlignToPanel(QWidget *control);

class TvlTBButton : public TvlSpeedButton {
public:
    explicit TvlTBButton(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};

// A gap between groups of buttons, with an etched line across the toolbar.
class TvlTBSeparator : public QWidget {
public:
    explicit TvlTBSeparator(QWidget *parent = nullptr);

    bool DrawBevel() const { return drawBevel_; }
    void SetDrawBevel(bool value);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawBevel_ = true;
};

// A plain place on a toolbar for other controls (a combo box of the designer).
class TvlTBPanel : public QWidget {
public:
    explicit TvlTBPanel(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vl
