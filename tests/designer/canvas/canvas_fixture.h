#pragma once

#include <QImage>
#include <memory>

#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/view/view.h"
#include "platform/graphics/canvas.h"
#include "tests/designer/support/designer_fixture.h"

// A page with plain filled boxes whose drawing the canvas tests can read back pixel by pixel.
namespace vl_test {

// Fills its rectangle (right and bottom edge included, as the covered region) with FillColor
// and counts its drawings.
class FilledBox : public vl::TvlView {
public:
    FilledBox(int left, int top, int width, int height, rtl::TColor color) {
        SetBounds(left, top, width, height);
        FillColor = color;
        NameStem = "Box";
    }
    void Draw(rtl::TCanvas &canvas) override {
        ++Drawings;
        canvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
        canvas.Brush().SetColor(FillColor);
        canvas.FillRect({Left, Top, Left + Width + 1, Top + Height + 1});
    }
    int Drawings = 0;
};

class CanvasFixture : public DesignerFixture {
protected:
    vl::TvlPage &Page() { return *MakeReport(1).Pages().Page(0); }

    template <typename T, typename... Args>
    static T &Add(vl::TvlPage &page, Args &&...args) {
        return static_cast<T &>(*page.Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    static vl::TvlView &AddBand(vl::TvlPage &page, int bandType, const std::string &name) {
        auto band = std::make_unique<vl::TvlBandView>();
        band->FrameTyp = static_cast<uint16_t>(bandType);
        band->Name = name;
        return *page.Add(std::move(band));
    }

    static QImage WhiteImage(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    static bool IsWhite(const QImage &image, int x, int y) {
        return image.pixel(x, y) == qRgb(255, 255, 255);
    }
};

}  // namespace vl_test
