/*
 * Shows a subreport placeholder in the designer and stores which template page it prints. Draw
 * sets its own font, pen and brush on every call, so nothing the canvas held before shows through.
 * The stream record is the base view record followed by PageIndex, and loading reads the two in
 * that same order.
 */
#include "engine/objects/subreport_view.h"

#include "engine/globals.h"
#include "engine/stream_helpers.h"
#include "platform/graphics/canvas.h"

namespace vl {

TvlSubReportView::TvlSubReportView() {
    TypeCode = otSubReport;
    NameStem = "SubReport";
}

void TvlSubReportView::Draw(rtl::TCanvas &canvas) {
    PrepareDraw(&canvas);
    // The designer's box has a one-pixel frame, whatever width the record holds.
    const TvlDeviceBox box = ScaleToDevice(DrawnBounds(), {GapX, GapY, 1.0f, FrameTyp}, DrawScale());
    rtl::TFont font;
    font.SetName("Arial");
    font.SetSize(8);
    font.SetStyle({});
    font.SetColor(clBlack);
    font.SetCharset(DefaultCharset);
    canvas.SetFont(font);
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
    canvas.Brush().SetColor(clWhite);
    // The right and bottom edges are passed one pixel beyond Left + Width and Top + Height.
    canvas.Rectangle(box.Left, box.Top, box.Left + box.Width + 1, box.Top + box.Height + 1);
    // The name is then drawn without filling its background, so the white box shows behind it.
    canvas.Brush().SetStyle(rtl::TBrushStyle::Clear);
    // The name starts 2 pixels in from the box's top-left corner and is bounded by box.DrawRect.
    canvas.TextRect(box.DrawRect, box.Left + 2, box.Top + 2, Name);
}

// The object record, then the page index; every version has it.
void TvlSubReportView::SaveToStream(rtl::TStream &stream) {
    TvlView::SaveToStream(stream);
    WriteInteger(stream, PageIndex);
}

void TvlSubReportView::LoadFromStream(rtl::TStream &stream) {
    TvlView::LoadFromStream(stream);
    PageIndex = ReadInteger(stream);
}

}  // namespace vl
