#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "engine/view/view.h"

// TvlControl: the base of objects that stand for a control on a dialog page. In the designer
// it paints the control into a bitmap and draws that; in a run it puts the control on the
// dialog form. The engine links no widgets, so the form and its controls are reached through
// the two interfaces below, which the windowing layer implements; an object without a control
// (the page's temporary holder of a script being edited) draws only the button-face box.
namespace vl {

// The engine's off-screen form "DialogForm" that owns the controls of dialog pages.
class TvlDialogForm {
public:
    virtual ~TvlDialogForm() = default;
    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    // True when a component of the form carries the name: a control object's name must not
    // clash with one.
    virtual bool HasComponent(const std::string &name) const = 0;
};

// A windowed or graphic control as the engine moves, shows and paints it.
class TvlDialogControl {
public:
    virtual ~TvlDialogControl() = default;
    virtual void SetParent(TvlDialogForm *form) = 0;
    // Position and size in pixels of the form's client area.
    virtual int LeftPx() const = 0;
    virtual int TopPx() const = 0;
    virtual int WidthPx() const = 0;
    virtual int HeightPx() const = 0;
    virtual void SetBounds(int leftPx, int topPx, int widthPx, int heightPx) = 0;
    virtual void SetVisible(bool visible) = 0;
    // Paints the control, frame and background included, with its top left at the image's
    // top left.
    virtual void PaintTo(QImage &image) = 0;
};

// Null until the windowing layer makes the form.
extern TvlDialogForm *DialogForm;

class TvlControl : public TvlView {
public:
    TvlControl();

    std::string ClassName() const override { return "TvlControl"; }

    // Only the rows a control offers: name, position, size, visibility, restrictions.
    void FillPropList() override;
    void SetProperty(const std::string &name, const rtl::Variant &value) override;
    // A control offers no popup-menu items.
    void AddMenuItems(TvlMenuItems &, const TvlViewList &) override {}
    void Draw(rtl::TCanvas &canvas) override;
    // Paints the control into a bitmap of the drawn size and draws it at the object's place.
    virtual void PaintDesignControl(const TvlDeviceBox &box);
    // Puts the control on the form at the object's position and size.
    void PlaceOnForm(TvlDialogForm *form);

    std::unique_ptr<TvlDialogControl> HostedControl;

protected:
    // A control's name must not clash with a component of the dialog form either.
    bool NameTakenOutsideReport(const std::string &name) const override;

private:
    static const TvlPropertyTable<TvlControl> &PropertyRows();
};

}  // namespace vl
