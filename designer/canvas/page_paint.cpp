#include "designer/canvas/page_paint.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "designer/canvas/page_layout.h"
#include "designer/canvas/page_paint_clip.h"
#include "designer/document/selection.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/page/page_columns.h"
#include "engine/view/view.h"

namespace vl {

namespace {

constexpr int kCoarseGrid_px = 18;
constexpr int kPatternSize_px = 8;
constexpr int kHighlightMarkerOffset_px = 10;

// The two markers: a script sign and a highlight sign, seven pixels square, drawn once.
QImage MakeMarker(bool script) {
    QImage image(7, 7, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(script ? QColor(0, 0, 128) : QColor(255, 200, 0));
    painter.drawRect(0, 0, 7, 7);
    painter.setPen(script ? Qt::white : Qt::black);
    if (script) {
        painter.drawLine(1, 2, 5, 2);
        painter.drawLine(1, 4, 4, 4);
    } else {
        painter.drawLine(3, 1, 3, 3);
        painter.drawPoint(3, 5);
    }
    return image;
}

const QImage &ScriptMarker() {
    static const QImage image = MakeMarker(true);
    return image;
}

const QImage &HighlightMarker() {
    static const QImage image = MakeMarker(false);
    return image;
}

QImage GridPattern(int gridSize, rtl::TColor pageColor) {
    QImage pattern(kPatternSize_px, kPatternSize_px, QImage::Format_RGB32);
    pattern.fill(rtl::ColorToQColor(pageColor));
    const QRgb black = qRgb(0, 0, 0);
    pattern.setPixel(0, 0, black);
    if (gridSize != 8) {
        pattern.setPixel(4, 0, black);
        pattern.setPixel(0, 4, black);
        pattern.setPixel(4, 4, black);
    }
    return pattern;
}

void RestoreCopyMode(rtl::TCanvas &canvas) {
    canvas.Pen().SetMode(rtl::TPenMode::Copy);
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
}

}  // namespace

void DrawObjectWithMarkers(rtl::TCanvas &canvas, TvlView &view) {
    view.Draw(canvas);
    if (view.ScriptLines.Count() > 0) canvas.Draw(view.Left + 1, view.Top + 1, ScriptMarker());
    if (auto *memo = dynamic_cast<TvlMemoView *>(&view); memo && !memo->HighlightCondition.empty())
        canvas.Draw(view.Left + 1, view.Top + kHighlightMarkerOffset_px, HighlightMarker());
}

namespace {

// How far an object may draw beyond its rectangle (thick frames, a band's title).
constexpr int kDrawingSlack_px = 10;

QRect DrawingArea(const TvlView &view, const QRect &coverBounds) {
    const TvlLayoutRect drawn = view.DrawnBounds();
    const QRect bounds = QRect(drawn.Left, drawn.Top, drawn.Width + 1, drawn.Height + 1).united(coverBounds);
    return bounds.adjusted(-kDrawingSlack_px, -kDrawingSlack_px, kDrawingSlack_px, kDrawingSlack_px);
}

// The covered regions of the page's objects, found by the bands of rows they reach, so that
// the covers near one object are found without testing every object of the page.
class CoverIndex {
public:
    explicit CoverIndex(TvlPage &page) : count_(page.Count()) {
        covers_.reserve(static_cast<std::size_t>(count_));
        bounds_.reserve(static_cast<std::size_t>(count_));
        for (int i = 0; i < count_; ++i) {
            covers_.push_back(page.Object(i)->CoverRegion(false));
            bounds_.push_back(covers_.back().boundingRect());
        }
        for (int i = 0; i < count_; ++i) {
            if (bounds_[i].isEmpty()) continue;
            for (int row = Row(bounds_[i].top()); row <= Row(bounds_[i].bottom()); ++row)
                rows_[row].push_back(i);
        }
    }
    int Count() const { return count_; }
    const QRegion &Cover(int i) const { return covers_[static_cast<std::size_t>(i)]; }
    const QRect &Bounds(int i) const { return bounds_[static_cast<std::size_t>(i)]; }

    // Calls visit(j) once for every object above `above` whose cover's bounds meet area.
    template <typename Visit>
    void ForEachAbove(int above, const QRect &area, Visit visit) const {
        const int first = Row(area.top());
        for (auto row = rows_.lower_bound(first); row != rows_.end() && row->first <= Row(area.bottom());
             ++row) {
            for (int j : row->second) {
                // An object reaching several rows is taken in the first row both share.
                if (j <= above || !bounds_[j].intersects(area) ||
                    std::max(first, Row(bounds_[j].top())) != row->first)
                    continue;
                if (!visit(j)) return;
            }
        }
    }

private:
    static constexpr int kRowHeight_px = 64;
    static int Row(int y) { return y >= 0 ? y / kRowHeight_px : -((-y + kRowHeight_px - 1) / kRowHeight_px); }

    int count_;
    std::vector<QRegion> covers_;
    std::vector<QRect> bounds_;
    std::map<int, std::vector<int>> rows_;
};

// The union of many regions, taken in pairs so that no region grows by one piece at a time
// (which costs the square of the count of pieces).
QRegion UnionOf(std::vector<QRegion> regions) {
    if (regions.empty()) return {};
    for (std::size_t step = 1; step < regions.size(); step *= 2)
        for (std::size_t i = 0; i + step < regions.size(); i += 2 * step)
            regions[i] = regions[i].united(regions[i + step]);
    return regions.front();
}

}  // namespace

void DrawPageObjects(rtl::TCanvas &canvas, TvlPage &page, int limit, const QRegion &updateRegion,
                     const QRect &canvasRect, const TvlPagePaintLook &look) {
    DocumentMode = dmDesigning;
    // The objects find the page they are drawn on as the run state's page, as a run draws them
    // (a band's columns start at its print limit).
    CurrentPage = &page;
    canvas.SetTextCharacterExtra(0);
    const QRegion update = updateRegion.intersected(canvasRect);
    const QRect updateBounds = update.boundingRect();
    const CoverIndex covers(page);

    // The background goes first, under everything but the objects above the limit, which are
    // not drawn and keep their pixels.
    std::vector<QRegion> covered;
    covers.ForEachAbove(limit, updateBounds, [&](int j) {
        covered.push_back(covers.Cover(j));
        return true;
    });
    const QRegion background = update.subtracted(UnionOf(std::move(covered)));
    if (!background.isEmpty()) {
        // The background fills its region rectangle by rectangle and sets its dots only inside
        // it, so the update region's rectangle clips it as well as the region would.
        canvas.SetClipRegion(update);
        DrawPageBackground(canvas, background, updateBounds, look);
    }
    // Each object is clipped to the update region less what the objects above it cover, so
    // every pixel shows the topmost object there. With a rectangular update region that clip
    // is a rectangle with holes, which the object canvas works out and uses only for calls
    // reaching them.
    TvlObjectClipCanvas objectCanvas(canvas);
    const bool rectangularUpdate = update.rectCount() == 1;
    for (int i = std::min(limit, covers.Count() - 1); i >= 0; --i) {
        const QRect &bounds = covers.Bounds(i);
        if (!bounds.intersects(updateBounds) || !update.intersects(bounds)) continue;
        TvlView &view = *page.Object(i);
        const QRect area = DrawingArea(view, bounds);
        QRegion fill;
        if (rectangularUpdate) {
            // The clip's region is needed here only where a cover above meets the object's own.
            std::vector<const QRegion *> above;
            bool coverMet = false;
            covers.ForEachAbove(i, area, [&](int j) {
                above.push_back(&covers.Cover(j));
                coverMet = coverMet || covers.Bounds(j).intersects(bounds);
                return true;
            });
            objectCanvas.SetObjectClip(updateBounds.intersected(area), std::move(above));
            if (coverMet) {
                const QRegion &clip = objectCanvas.ObjectClip();
                if (clip.isEmpty() || !clip.intersects(bounds)) continue;
                fill = covers.Cover(i).intersected(clip);
            } else {
                fill = covers.Cover(i).intersected(updateBounds);
            }
        } else {
            QRegion clip = update.intersected(area);
            covers.ForEachAbove(i, area, [&](int j) {
                clip -= covers.Cover(j);
                return !clip.isEmpty();
            });
            if (clip.isEmpty() || !clip.intersects(bounds)) continue;
            objectCanvas.SetObjectClip(clip);
            fill = covers.Cover(i).intersected(clip);
        }
        // An object without a fill shows the page under it, not what was drawn there before.
        objectCanvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
        objectCanvas.Brush().SetColor(look.PageColor);
        objectCanvas.FillRegion(fill);
        DrawObjectWithMarkers(objectCanvas, view);
        objectCanvas.SetTextCharacterExtra(0);
        // The object keeps the page's canvas as the one it was drawn on.
        view.DrawCanvas = &canvas;
    }
    objectCanvas.CopyToolsToTarget();
    canvas.SetClipRegion(update);
    if (look.ReportPage) DrawPageMargins(canvas, page, look.PageHeight_px, updateBounds);
    canvas.RemoveClip();
}

void DrawPageBackground(rtl::TCanvas &canvas, const QRegion &region, const QRect &visibleRect,
                        const TvlPagePaintLook &look) {
    const bool patternGrid = look.GridShow && look.GridSize != kCoarseGrid_px;
    canvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
    canvas.Brush().SetColor(look.PageColor);
    if (patternGrid) canvas.Brush().SetPattern(GridPattern(look.GridSize, look.PageColor));
    canvas.FillRegion(region);
    if (patternGrid) canvas.Brush().SetPattern(QImage());
    if (!look.GridShow || look.GridSize != kCoarseGrid_px) return;
    const QRect dots = visibleRect.intersected(region.boundingRect());
    if (dots.isEmpty()) return;
    const int firstX = (dots.left() + kCoarseGrid_px - 1) / kCoarseGrid_px * kCoarseGrid_px;
    const int firstY = (dots.top() + kCoarseGrid_px - 1) / kCoarseGrid_px * kCoarseGrid_px;
    for (int y = std::max(firstY, 0); y <= dots.bottom(); y += kCoarseGrid_px)
        for (int x = std::max(firstX, 0); x <= dots.right(); x += kCoarseGrid_px)
            if (region.contains(QPoint(x, y))) canvas.SetPixel(x, y, rtl::clBlack);
}

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

}  // namespace

TvlColumnSpan ColumnsMeeting(int64_t left, int64_t width, int64_t gap, int64_t count, const QRect &area) {
    if (area.isNull()) return {0, count};
    // Column i starts at left + i x step and covers width + 1 pixels: it meets the area where
    // i x step <= toRight and i x step >= toLeft.
    const int64_t step = width + gap;
    const int64_t toRight = int64_t(area.right()) - left;
    const int64_t toLeft = int64_t(area.left()) - width - left;
    int64_t first = 0;
    int64_t last = count;
    if (step > 0) {
        first = CeilDiv(toLeft, step);
        last = FloorDiv(toRight, step) + 1;
    } else if (step < 0) {
        first = CeilDiv(toRight, step);
        last = FloorDiv(toLeft, step) + 1;
    } else if (toRight < 0 || toLeft > 0) {
        last = 0;
    }
    first = std::clamp<int64_t>(first, 0, count);
    return {first, std::clamp<int64_t>(last, first, count)};
}

void DrawPageMargins(rtl::TCanvas &canvas, TvlPage &page, int pageHeight_px, const QRect &area) {
    canvas.Brush().SetStyle(rtl::TBrushStyle::Clear);
    canvas.Pen().SetColor(kMarginColor);
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetMode(rtl::TPenMode::Copy);
    const int left = page.PrintLeft();
    const int right = page.PrintRight();
    if (page.UseMargins) canvas.Rectangle(left, page.PrintTop(), right, page.PrintBottom());
    if (page.ColumnCount >= 2) {
        page.ColumnWidth_units = FittingColumnWidth(page);
        canvas.Pen().SetStyle(rtl::TPenStyle::Dot);
        const TvlColumnSpan span =
            ColumnsMeeting(left, page.ColumnWidth_units, page.ColumnGap_units, ColumnsThatFit(page), area);
        // Edges are worked out in 64 bits; one beyond the range of int lies far off any canvas
        // and is held to it.
        const auto toInt = [](int64_t x) {
            return static_cast<int>(std::clamp<int64_t>(x, INT_MIN, INT_MAX));
        };
        for (int64_t i = span.First; i < span.Last; ++i) {
            const int64_t c = left + i * (int64_t(page.ColumnWidth_units) + page.ColumnGap_units);
            canvas.Rectangle(toInt(c), -1, toInt(c + page.ColumnWidth_units + 1), pageHeight_px + 1);
        }
    }
    RestoreCopyMode(canvas);
}

void DrawXorRect(rtl::TCanvas &canvas, const rtl::TRect &rect) {
    canvas.Pen().SetMode(rtl::TPenMode::Xor);
    canvas.Pen().SetColor(kFeedbackColor);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);
    canvas.Brush().SetStyle(rtl::TBrushStyle::Clear);
    // A rectangle one pixel wide or tall would draw its two sides over each other, and Xor
    // would then erase the line it should show.
    if (rect.Right == rect.Left + 1) {
        canvas.MoveTo(rect.Left, rect.Top);
        canvas.LineTo(rect.Right - 1, rect.Bottom);
    } else if (rect.Bottom == rect.Top + 1) {
        canvas.MoveTo(rect.Left, rect.Top);
        canvas.LineTo(rect.Right, rect.Bottom - 1);
    } else {
        canvas.Rectangle(rect);
    }
    RestoreCopyMode(canvas);
}

void DrawObjectOutline(rtl::TCanvas &canvas, const TvlView &view, const TvlSelection &selection) {
    if (!selection.Contains(&view)) return;
    DrawXorRect(canvas, {view.Left, view.Top, view.Left + view.Width + 1, view.Top + view.Height + 1});
}

void DrawLinePreview(rtl::TCanvas &canvas, const rtl::TRect &rect, int lineWidth_px) {
    canvas.Pen().SetMode(rtl::TPenMode::Not);
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);
    canvas.Pen().SetWidth(lineWidth_px);
    canvas.MoveTo(rect.Left, rect.Top);
    if (std::abs(rect.Bottom - rect.Top) >= std::abs(rect.Right - rect.Left))
        canvas.LineTo(rect.Left, rect.Bottom);
    else
        canvas.LineTo(rect.Right, rect.Top);
    RestoreCopyMode(canvas);
}

void DrawSplitLine(rtl::TCanvas &canvas, const rtl::TRect &rect) {
    canvas.Pen().SetMode(rtl::TPenMode::Xor);
    canvas.Pen().SetColor(kFeedbackColor);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);
    canvas.MoveTo(rect.Left, rect.Top);
    canvas.LineTo(rect.Right, rect.Bottom);
    RestoreCopyMode(canvas);
}

void DrawObjectHandles(rtl::TCanvas &canvas, const TvlView &view, const TvlSelection &selection,
                       bool designated) {
    DrawHandleDots(canvas, ObjectHandleDots(view, selection, designated));
}

void DrawHandleDots(rtl::TCanvas &canvas, const std::vector<TvlHandleDot> &dots) {
    if (dots.empty()) return;
    canvas.Pen().SetMode(rtl::TPenMode::Xor);
    canvas.Pen().SetWidth(kHandlePenWidth_px);
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);
    for (const TvlHandleDot &dot : dots) {
        canvas.Pen().SetColor(dot.Designated ? kDesignatedHandleColor : kHandleColor);
        canvas.MoveTo(dot.Point.x(), dot.Point.y());
        canvas.LineTo(dot.Point.x(), dot.Point.y());
    }
    RestoreCopyMode(canvas);
}

void DrawPageHandles(rtl::TCanvas &canvas, const TvlPage &page, const TvlSelection &selection,
                     const TvlView *designated) {
    if (DocumentMode != dmDesigning || selection.Empty()) return;
    for (TvlView *view : selection.Objects(page))
        DrawObjectHandles(canvas, *view, selection, view == designated);
}

}  // namespace vl
