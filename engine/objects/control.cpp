/*
 * Gives dialog-page control objects a reduced inspector list, their design-time painting and their
 * placement on the dialog form. FillPropList replaces the view's list with PropertyRows.
 * SetProperty lets the view store each value before the row's own write runs, so the Visible row
 * sees the value just set. Draw resizes the hosted control to the object, and PaintDesignControl
 * paints it into a button-face bitmap drawn at the device box.
 */
#include "engine/objects/control.h"

#include "engine/designer_interface.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/strings.h"

namespace vl {

TvlDialogForm *DialogForm = nullptr;

TvlControl::TvlControl() {
    FillColor = clBtnFace;
    FrameTyp = 0;
}

// A control lists only these rows, not the view's; the view answers for their values, and
// a control shows or hides its hosted control with Visible.
const TvlPropertyTable<TvlControl> &TvlControl::PropertyRows() {
    using C = TvlControl;
    static const TvlPropertyTable<C> rows = {
        {.Name = "Name", .Flags = pfString | pfSingleObject},
        {.Name = "Left", .Flags = pfSize},
        {.Name = "Top", .Flags = pfSize},
        {.Name = "Width", .Flags = pfSize},
        {.Name = "Height", .Flags = pfSize},
        {.Name = "Visible",
         .Flags = pfBoolean,
         .Access = {.Write =
                        [](C &control, const rtl::Variant &) {
                            // Reads control.Visible, not the passed value, because
                            // TvlControl::SetProperty has already let the view store it.
                            if (control.HostedControl) control.HostedControl->SetVisible(control.Visible);
                        }}},
        {.Name = "Restrictions",
         .Flags = pfHasEditor,
         .Hook = &TvlDesignerEditorHooks::RestrictionsEditorHook},
    };
    return rows;
}

void TvlControl::FillPropList() {
    ClearPropList();
    AddPropertyRows(*this, PropertyRows());
}

void TvlControl::SetProperty(const std::string &name, const rtl::Variant &value) {
    TvlView::SetProperty(name, value);
    WritePropertyRow(*this, PropertyRows(), rtl::AnsiUpperCase(name), value);
}

void TvlControl::Draw(rtl::TCanvas &canvas) {
    PrepareDraw(&canvas);
    // Keeps the control's pixel position and gives it the object's Width and Height.
    if (HostedControl)
        HostedControl->SetBounds(HostedControl->LeftPx(), HostedControl->TopPx(), Width, Height);
    PaintDesignControl(DeviceBox());
}

void TvlControl::PaintDesignControl(const TvlDeviceBox &box) {
    if (!DrawCanvas) return;
    // One pixel larger each way than the box, and filled with button face before the control
    // paints over it.
    rtl::TBitmap bitmap(box.Width + 1, box.Height + 1);
    bitmap.Canvas().Brush().SetStyle(rtl::TBrushStyle::Solid);
    bitmap.Canvas().Brush().SetColor(clBtnFace);
    bitmap.Canvas().FillRect({0, 0, box.Width + 1, box.Height + 1});
    QImage image = bitmap.Image();
    // If no image can be taken from the bitmap, nothing is drawn at all.
    if (image.isNull()) return;
    if (HostedControl) {
        // Moved to 0,0 so that PaintTo, which paints at the image's top left, lands inside the
        // bitmap. PlaceOnForm later sets the form position.
        HostedControl->SetBounds(0, 0, HostedControl->WidthPx(), HostedControl->HeightPx());
        // A control paints itself only while its form is shown; the form stays off screen.
        if (DialogForm && !DialogForm->IsVisible()) DialogForm->Show();
        HostedControl->PaintTo(image);
    }
    DrawCanvas->Draw(box.Left, box.Top, image);
}

bool TvlControl::NameTakenOutsideReport(const std::string &name) const {
    // Before the form exists, no name counts as taken outside the report.
    return DialogForm && DialogForm->HasComponent(name);
}

void TvlControl::PlaceOnForm(TvlDialogForm *form) {
    if (!HostedControl) return;
    HostedControl->SetParent(form);
    // The object's Left, Top, Width and Height are passed unchanged as the control's pixel bounds.
    HostedControl->SetBounds(Left, Top, Width, Height);
}

}  // namespace vl
