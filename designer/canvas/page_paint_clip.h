#pragma once

#include <QRect>
#include <QRegion>
#include <optional>
#include <vector>

#include "platform/graphics/canvas.h"

// The canvas an object of the designer page draws on: it passes every drawing call to the
// page's canvas, clipped to what the objects above leave free. Such a clip is a rectangle
// with holes where the covers above reach into the object's drawing area, and a target clips
// to a rectangle much faster than to a region with holes. Most calls (the frame, the text in
// its box) stay clear of the holes; they are clipped to the rectangle, which gives the same
// pixels. Only a call that may reach a hole is clipped to the whole region.
namespace vl {

class TvlObjectClipCanvas : public rtl::TCanvas {
public:
    // Starts with the target's tools, so drawing continues as on the target itself.
    explicit TvlObjectClipCanvas(rtl::TCanvas &target);

    // The next object's clip: the region, used for every call.
    void SetObjectClip(const QRegion &clip);
    // The next object's clip: the frame less the covers above (which must outlive the
    // object's drawing). The region is worked out only when a call reaches a cover.
    void SetObjectClip(const QRect &frame, std::vector<const QRegion *> coversAbove);
    // The object's clip as a region.
    const QRegion &ObjectClip();
    // Hands the tools as they stand now to the target, for the drawing that follows there.
    void CopyToolsToTarget();
    rtl::TRect DeviceBounds() const override { return target_.DeviceBounds(); }

protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoRectangle(const rtl::TRect &r) override;
    void DoEllipse(const rtl::TRect &r) override;
    void DoFillRegion(const QRegion &region) override;
    void DoFrameRect(const rtl::TRect &r) override;
    void DoSetPixel(int x, int y, rtl::TColor color) override;
    void DoDrawImage(const rtl::TRect &target, const QImage &image) override;
    void DoDrawVector(const rtl::TRect &target, const rtl::TVectorDrawing &drawing) override;
    void DoText(int x, int y, const rtl::TTextOutOptions &options, const rtl::TRect &r, const QString &text,
                const std::string &engineText) override;
    void ClipChanged() override { objectClip_ = false; }

private:
    enum class TargetClip { Unknown, Frame, Region };
    // Copies the tools to the target and clips it for a call that draws inside reach, or
    // anywhere.
    void Prepare(const QRect &reach);
    void PrepareAnywhere();
    bool ReachesHole(const QRect &reach) const;
    void SelectClip(bool holesReached);

    rtl::TCanvas &target_;
    QRect frame_;  // empty: the region is used for every call
    std::vector<const QRegion *> coversAbove_;
    std::vector<QRect> holeBounds_;  // the covers' bounds within the frame
    std::optional<QRegion> clip_;
    bool objectClip_ = false;  // false once the object set a clip of its own
    TargetClip targetClip_ = TargetClip::Unknown;
};

}  // namespace vl
