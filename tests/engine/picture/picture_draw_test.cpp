/*
 * Checks where a picture object puts its image. It first tests the placement function alone, for
 * every mix of the stretch, keep-aspect and centre flags. It then runs whole draws into a
 * recording canvas and compares that canvas's image, text, fill and line calls, filtered by kind.
 * The fixture places the object at (10, 20) with size 100 x 100 and turns the first-pass flag off.
 * Each draw test sets the document mode itself, because placeholder and frame output depend on it.
 */
#include <gtest/gtest.h>

#include "engine/picture/picture_view.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/imaging/bitmap_graphic.h"
#include "tests/engine/picture/picture_test_support.h"
#include "tests/engine/view/view_test_support.h"

namespace {

using rtl::TRect;

// Short names for the view's flag bits, combined with | in the cases below.
constexpr uint16_t kStretch = vl::flStretched;
constexpr uint16_t kAspect = vl::flPictureKeepAspect;
constexpr uint16_t kCenter = vl::flPictureCenter;

TEST(PictureTargetRect, PlacesThePictureForEveryMode) {
    // A 100 x 100 object at (10, 20) without frame: its drawn rectangle reaches one pixel
    // further right and down than its size.
    const TRect draw{10, 20, 111, 121};
    // One placement case: the picture's size in pixels, the flags, and the zoom used for both
    // axes.
    struct Case {
        const char *name;
        int pw, ph;
        uint16_t flags;
        double zoom;
        TRect expected;
    };
    // The expected rectangles fit centring by half the gap between the 101-pixel drawn side and
    // the picture's side, cut toward zero. For the 300-wide picture, (101 - 300) / 2 = -99.5 gives
    // -99, so Left is 10 - 99 = -89. Keep-aspect gives the 200 x 100 picture 101 * 100 / 200 = 50
    // rows.
    const Case cases[] = {
        {"stretched", 200, 100, kStretch, 1, draw},
        {"stretched, centre alone changes nothing", 200, 100, kStretch | kCenter, 1, draw},
        {"aspect, wide picture", 200, 100, kStretch | kAspect, 1, {10, 20, 111, 70}},
        {"aspect, wide picture centred", 200, 100, kStretch | kAspect | kCenter, 1, {10, 45, 111, 95}},
        {"aspect, tall picture", 50, 100, kStretch | kAspect, 1, {10, 20, 60, 121}},
        {"aspect, tall picture centred", 50, 100, kStretch | kAspect | kCenter, 1, {35, 20, 85, 121}},
        {"natural size", 30, 40, 0, 1, {10, 20, 40, 60}},
        {"natural size at zoom 2", 30, 40, 0, 2, {10, 20, 70, 100}},
        {"natural size centred", 30, 40, kCenter, 1, {45, 50, 75, 90}},
        {"larger than the object, centred", 300, 40, kCenter, 1, {-89, 50, 211, 90}},
        {"keep aspect without stretch is natural size", 30, 40, kAspect, 1, {10, 20, 40, 60}},
    };
    for (const Case &c : cases) {
        // Names the failing case in gtest's output, since all cases share one EXPECT.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vl::PictureTargetRect(draw, c.pw, c.ph, c.flags, 100, 100, c.zoom, c.zoom), c.expected);
    }
}

class PictureDraw : public ::testing::Test {
protected:
    PictureDraw() {
        vl::FirstPassMode = false;
        view.SetBounds(10, 20, 100, 100);
    }

    void SetBitmap(int width, int height) {
        auto bitmap = std::make_unique<rtl::TBitmapGraphic>();
        bitmap->Assign(picture_test::Filled(width, height, qRgb(0, 0, 255)));
        view.Picture.SetGraphic(std::move(bitmap));
    }

    // Collects the canvas's recorded calls of one kind, in recording order.
    std::vector<const rtl::TCanvasCall *> Calls(rtl::TCanvasCallKind kind) const {
        std::vector<const rtl::TCanvasCall *> found;
        for (const rtl::TCanvasCall &call : canvas.Calls())
            if (call.Kind == kind) found.push_back(&call);
        return found;
    }

    // Declared first, the guard is built before the view and canvas and destroyed after them.
    vl_test::ViewGlobalsGuard guard;
    vl::TvlPictureView view;
    rtl::TRecordingCanvas canvas;
};

TEST_F(PictureDraw, WidePictureWithAspectAndCentreIsDrawnHalfHighAQuarterDown) {
    vl::DocumentMode = vl::dmPrinting;
    SetBitmap(200, 100);
    view.Flags = kStretch | kAspect | kCenter;
    view.Draw(canvas);
    const auto images = Calls(rtl::TCanvasCallKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Rect, (TRect{10, 45, 111, 95}));
    // The bitmap goes to the canvas at its own 200 x 100 size; only the target rectangle scales
    // it.
    EXPECT_EQ(images[0]->ImageSize, QSize(200, 100));
}

TEST_F(PictureDraw, NaturalSizeFollowsTheZoomAndShift) {
    vl::DocumentMode = vl::dmPrinting;
    SetBitmap(30, 40);
    view.Flags = 0;
    view.ZoomX = view.ZoomY = 2;
    view.ShiftX = 5;
    view.ShiftY = 7;
    view.Draw(canvas);
    const auto images = Calls(rtl::TCanvasCallKind::Image);
    ASSERT_EQ(images.size(), 1u);
    // With zoom 2 and shift (5, 7), the corner becomes 10 * 2 + 5 = 25 and 20 * 2 + 7 = 47, and
    // the 30 x 40 picture spans 60 x 80 pixels.
    EXPECT_EQ(images[0]->Rect, (TRect{25, 47, 85, 127}));
    EXPECT_EQ(view.Left, 10);  // the bounds are put back
}

TEST_F(PictureDraw, EmptyPictureIsAPlaceholderInTheDesignerOnly) {
    vl::DocumentMode = vl::dmDesigning;
    view.Draw(canvas);
    const auto texts = Calls(rtl::TCanvasCallKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, "[Picture]");
    // The caption starts at (30, 23), inside the object's top-left corner at (10, 20).
    EXPECT_EQ(texts[0]->From, QPoint(30, 23));
    EXPECT_EQ(texts[0]->Font.Name(), "Arial");
    EXPECT_EQ(texts[0]->Font.Size(), 8);
    const auto images = Calls(rtl::TCanvasCallKind::Image);
    ASSERT_EQ(images.size(), 1u);
    // A second output, an image, is drawn at (11, 22) next to the caption.
    EXPECT_EQ(images[0]->Rect.Left, 11);
    EXPECT_EQ(images[0]->Rect.Top, 22);

    // A zero-size bitmap is as empty as none, and in a preview only background and frame show.
    canvas.Clear();
    vl::DocumentMode = vl::dmPrinting;
    view.Picture.SetGraphic(std::make_unique<rtl::TBitmapGraphic>());
    view.FrameTyp = vl::vlftAll;
    view.FillColor = 0x00FF00;
    view.Draw(canvas);
    EXPECT_TRUE(Calls(rtl::TCanvasCallKind::Text).empty());
    EXPECT_TRUE(Calls(rtl::TCanvasCallKind::Image).empty());
    // The fill comes from FillColor and the lines from the all-sides frame set above.
    EXPECT_FALSE(Calls(rtl::TCanvasCallKind::FillRegion).empty());
    EXPECT_FALSE(Calls(rtl::TCanvasCallKind::Line).empty());
}

TEST_F(PictureDraw, PrinterGetsAnOpaquePictureOfItsOwnSize) {
    vl::DocumentMode = vl::dmPrinting;
    auto bitmap = std::make_unique<rtl::TBitmapGraphic>();
    QImage transparent(4, 2, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    bitmap->Assign(transparent);
    view.Picture.SetGraphic(std::move(bitmap));
    // Only the image's size and place are checked: the transparent 4 x 2 source keeps its size,
    // and the default flags stretch it with the aspect kept.
    view.ToPrinter = true;
    view.Draw(canvas);
    const auto images = Calls(rtl::TCanvasCallKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->ImageSize, QSize(4, 2));
    EXPECT_EQ(images[0]->Rect, (TRect{10, 20, 111, 70}));  // stretched, aspect 2:1 kept
}

}  // namespace
