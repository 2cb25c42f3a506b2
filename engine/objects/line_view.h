#pragma once

#include "engine/view/stretcheable.h"

// TvlLineView: a horizontal or vertical line, drawn as one frame line of its rectangle (the
// top line when it is wider than tall, else the left one) with the frame's width, colour and
// style. A line is never split over pages: its content is its height.
namespace vl {

class TvlLineView : public TvlStretcheable {
public:
    TvlLineView();

    std::string ClassName() const override { return "TvlLineView"; }

    void FillPropList() override;
    // The line's rectangle with the shorter side 0: the line keeps the direction it was
    // drawn in, and the designer's resizing decides it.
    TvlLayoutRect DrawnBounds() const override;
    void Draw(rtl::TCanvas &canvas) override;
    QRegion CoverRegion(bool withMargin) override;
    // After the designer resized the line: its fields take the one direction it is drawn in.
    void AfterMove() override;

    int ContentHeight() override { return Height; }
    int FirstLineHeight() override { return 1; }
    int LeftoverHeight() override { return 0; }

private:
    static const TvlPropertyTable<TvlLineView> &PropertyRows();
    bool Horizontal() const { return Height < Width; }
};

}  // namespace vl
