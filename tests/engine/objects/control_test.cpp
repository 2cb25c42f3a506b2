/*
 * Tests TvlControl, the design object that wraps a dialog control, against a FakeControl it owns
 * through HostedControl and a FakeForm installed as the global DialogForm. The fakes only record
 * what the object asks of them: parent, bounds, visibility and the image handed to PaintTo. The
 * fixture saves the previous DialogForm and puts it back in its destructor, so tests that clear or
 * replace the form do not leak into later tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/objects/control.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/objects/objects_test_support.h"

namespace {

// HasComponent answers from the components set, which the unique-name test fills with names
// already taken on the form.
class FakeForm : public vl::TvlDialogForm {
public:
    bool IsVisible() const override { return visible; }
    void Show() override { visible = true; }
    bool HasComponent(const std::string &name) const override { return components.count(name) > 0; }

    bool visible = false;
    std::set<std::string> components;
};

// Left and top start at 7 and 8, so the drawing test can tell that the object moved the control to
// 0,0 before painting it.
class FakeControl : public vl::TvlDialogControl {
public:
    void SetParent(vl::TvlDialogForm *form) override { parent = form; }
    int LeftPx() const override { return left; }
    int TopPx() const override { return top; }
    int WidthPx() const override { return width; }
    int HeightPx() const override { return height; }
    void SetBounds(int l, int t, int w, int h) override {
        left = l;
        top = t;
        width = w;
        height = h;
    }
    void SetVisible(bool value) override { visible = value; }
    void PaintTo(QImage &image) override {
        paintedSize = image.size();
        paintedAt = QPoint(left, top);
    }

    vl::TvlDialogForm *parent = nullptr;
    int left = 7, top = 8, width = 0, height = 0;
    bool visible = true;
    QSize paintedSize;
    QPoint paintedAt;
};

class Control : public ::testing::Test {
protected:
    // `fake` keeps a plain pointer after ownership moves into HostedControl; it stays valid only
    // as long as `control` does.
    Control() : savedForm(vl::DialogForm) {
        auto hosted = std::make_unique<FakeControl>();
        fake = hosted.get();
        control.HostedControl = std::move(hosted);
        control.SetBounds(30, 40, 120, 25);
        vl::DialogForm = &form;
    }
    ~Control() override { vl::DialogForm = savedForm; }

    vl_test::ObjectGlobalsGuard guard;
    vl::TvlDialogForm *savedForm;
    FakeForm form;
    vl::TvlControl control;
    FakeControl *fake = nullptr;
};

// Of the seven rows, none is a frame or fill row, and Left has pfSize. The control adds no menu
// items.
TEST_F(Control, OffersOnlyItsOwnShortListOfRows) {
    EXPECT_EQ(control.FillColor, vl::clBtnFace);
    EXPECT_EQ(control.FrameTyp, 0);
    control.FillPropList();
    std::string rows;
    for (int i = 0; i < control.PropCount(); ++i) rows += control.Prop(i).Name + ";";
    EXPECT_EQ(rows, "Name;Left;Top;Width;Height;Visible;Restrictions;");
    EXPECT_EQ(control.FindProp("Left")->PropFlags, vl::pfSize);
    vl::TvlMenuItems items;
    control.AddMenuItems(items, {});
    EXPECT_TRUE(items.empty());
}

// Setting "visible" through the script hides the hosted control. SHOW makes both the control and
// the object's own Visible true.
TEST_F(Control, HidingTheObjectHidesItsControl) {
    control.SetProperty("visible", false);
    EXPECT_FALSE(fake->visible);
    control.CallMethod("SHOW", {}, {}, {});
    EXPECT_TRUE(fake->visible);
    EXPECT_TRUE(control.Visible);
}

// Drawing shows the form, moves the control to 0,0 at 120x25, and paints it into a 121x26 image,
// one pixel larger each way. It then draws that image at the object's place, 30,40, as the only
// canvas call.
TEST_F(Control, DesignerDrawsThePaintedControlAtTheObjectsPlace) {
    rtl::TRecordingCanvas canvas;
    control.Draw(canvas);
    EXPECT_TRUE(form.visible);
    EXPECT_EQ(fake->paintedAt, QPoint(0, 0));
    EXPECT_EQ(fake->paintedSize, QSize(121, 26));
    EXPECT_EQ(fake->width, 120);
    EXPECT_EQ(fake->height, 25);
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].Kind, rtl::TCanvasCallKind::Image);
    EXPECT_EQ(canvas.Calls()[0].Rect.Left, 30);
    EXPECT_EQ(canvas.Calls()[0].Rect.Top, 40);
    EXPECT_EQ(canvas.Calls()[0].ImageSize, QSize(121, 26));
}

// PlaceOnForm makes the form the control's parent and gives the control the object's bounds
// unchanged.
TEST_F(Control, PlacedOnTheFormAtItsBounds) {
    control.PlaceOnForm(&form);
    EXPECT_EQ(fake->parent, &form);
    EXPECT_EQ(QRect(fake->left, fake->top, fake->width, fake->height), QRect(30, 40, 120, 25));
}

// View1 and View3 are taken on the form and View2 in the report, so View4 is the first free name.
// Without a form only the report is asked, and View1 is free again.
TEST_F(Control, UniqueNameIsFreeInTheReportAndOnTheDialogForm) {
    vl::ViewLinks.ObjectNameInUse = [](const std::string &name) { return name == "View2"; };
    form.components = {"View1", "View3"};
    control.MakeUniqueName();
    EXPECT_EQ(control.Name, "View4");
    vl::DialogForm = nullptr;
    control.MakeUniqueName();
    EXPECT_EQ(control.Name, "View1");
}

// With no hosted control, Draw still makes one image call of 11x11 for the 10x10 bounds, and
// placing or hiding the object leaves the form hidden.
TEST_F(Control, WithoutAControlOnlyTheBoxIsDrawn) {
    vl::TvlControl holder;
    holder.SetBounds(0, 0, 10, 10);
    rtl::TRecordingCanvas canvas;
    holder.Draw(canvas);
    holder.PlaceOnForm(&form);
    holder.SetProperty("Visible", false);
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].ImageSize, QSize(11, 11));
    EXPECT_FALSE(form.visible);
}

}  // namespace
