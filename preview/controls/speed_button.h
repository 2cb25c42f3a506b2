#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "preview/controls/glyph.h"
#include "preview/controls/speed_button_model.h"

// The button of every toolbar, dialog and palette: a glyph with an optional caption, flat
// with hot tracking when asked, grouped so that one button of a group stays down, and
// "grayed" while a flat button is inactive (its glyph in gray until the mouse is over it).
namespace vl {

// Events are plain callbacks, as the controls of this library are built without moc.
class TvlSpeedButton : public QWidget {
public:
    explicit TvlSpeedButton(QWidget *parent = nullptr);
    ~TvlSpeedButton() override;

    bool AllowAllUp() const { return model_.AllowAllUp(); }
    void SetAllowAllUp(bool value) { model_.SetAllowAllUp(value); }
    int GroupIndex() const { return model_.GroupIndex(); }
    void SetGroupIndex(int value) { model_.SetGroupIndex(value); }
    bool Down() const { return model_.Down(); }
    void SetDown(bool value) { model_.SetDown(value); }
    bool Flat() const { return model_.Flat(); }
    void SetFlat(bool value) { model_.SetFlat(value); }
    bool GrayedInactive() const { return model_.GrayedInactive(); }
    void SetGrayedInactive(bool value) { model_.SetGrayedInactive(value); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    const QImage &Glyph() const { return glyph_.Glyph(); }
    void SetGlyph(const QImage &bitmap);
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    // Values above 4 are taken as 4; 0 and below leave the count as it is.
    void SetNumGlyphs(int count);
    ButtonLayout Layout() const { return layout_; }
    void SetLayout(ButtonLayout layout);
    int Margin() const { return margin_; }
    // Values below -1 are ignored; -1 centres.
    void SetMargin(int marginPx);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacingPx);

    ButtonState State() const { return model_.State(); }
    bool Hot() const { return model_.Hot(); }
    SpeedButtonModel &Model() { return model_; }
    TButtonGlyph &ButtonGlyph() { return glyph_; }

    // Builds the image needed first after the button was set up: disabled, grayed or up.
    void Loaded();

    // Live buttons of the program; the shared pattern brush lives while there are any.
    static int LiveCount();

    QSize sizeHint() const override { return {22, 22}; }

    std::function<void()> OnClick;
    // A left-button press on the enabled button, with the modifiers held at that moment; it
    // fires before the button shows itself pressed.
    std::function<void(Qt::KeyboardModifiers)> OnMouseDown;
    // Only while the button is down.
    std::function<void()> OnDblClick;
    // Flat buttons only.
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void Press();
    static void Fire(const std::function<void()> &handler) {
        if (handler) handler();
    }
    void GrabMnemonic();

    SpeedButtonModel model_;
    TButtonGlyph glyph_;
    QString caption_;
    ButtonLayout layout_ = ButtonLayout::GlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    int shortcutId_ = 0;
};

// Draws the button's glyph on another surface (owner-drawn menus): the up image when
// enabled, else the disabled one, opaque on the button face colour.
void DrawButtonGlyph(TvlSpeedButton &button, QPainter &painter, int xPx, int yPx, bool enabled);

// Draws the raised (or, pressed, sunken) face of a non-flat button; returns the content
// rectangle inside it, moved by one pixel when pressed. The painter is left as it was, so
// the caption drawn next keeps the caller's text pen.
QRect DrawButtonFace(QPainter &painter, const QRect &rect, bool pressed, const GlyphColors &colors);

}  // namespace vl
