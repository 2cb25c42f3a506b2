/*
 * Each drawing call on this canvas runs in three steps: copy the canvas's current tools to the
 * target, choose the target's clip from how far the call can reach, then repeat the call on the
 * target. SetObjectClip starts a new object and forgets which clip the target holds, so the next
 * call sets it again. The region with holes is worked out only when first needed and kept until
 * the next SetObjectClip. targetClip_ records whether the target holds the frame or the region, so
 * calls in a row do not set the same clip twice.
 */
#include "designer/canvas/page_paint_clip.h"

#include <algorithm>

namespace vl {

namespace {

// The rectangle a pen of the given width can reach around the points: a thin line stays on
// its pixels, a wider one reaches half its width further (the square cap included).
QRect PenReach(QPoint from, QPoint to, int penWidthPx) {
    // Worked: width 1 gives margin 0, width 4 gives (4+1)/2 = 2, width 5 gives 3; points (30,5)
    // and (10,20) give the rectangle from (10,5) to (30,20), grown by that margin on every side.
    const int margin = penWidthPx <= 1 ? 0 : (penWidthPx + 1) / 2;
    return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                 QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())))
        .adjusted(-margin, -margin, margin, margin);
}

// Pen and text settings are assigned every time; brush parts and font are set only when they
// differ, and the pattern is compared by its cache key.
void CopyTools(const rtl::TCanvas &from, rtl::TCanvas &to) {
    to.Pen() = from.Pen();
    rtl::TBrush &brush = to.Brush();
    if (brush.Style() != from.Brush().Style()) brush.SetStyle(from.Brush().Style());
    if (brush.Color() != from.Brush().Color()) brush.SetColor(from.Brush().Color());
    if (brush.Pattern().cacheKey() != from.Brush().Pattern().cacheKey())
        brush.SetPattern(from.Brush().Pattern());
    to.SetBkMode(from.BkMode());
    if (!(to.Font() == from.Font())) to.SetFont(from.Font());
    to.SetTextCharacterExtra(from.TextCharacterExtra());
    to.SetTextJustification(from.JustificationExtra(), from.JustificationCount());
}

}  // namespace

TvlObjectClipCanvas::TvlObjectClipCanvas(rtl::TCanvas &target)
    : rtl::TCanvas(target.PixelsPerInch()), target_(target) {
    CopyTools(target, *this);
    MoveTo(target.PenPos().x(), target.PenPos().y());
}

// The frame stays empty, so SelectClip always chooses the region, and clip_ is filled here so
// ObjectClip never has to compute it. The flag is raised after SetClipRegion, so it holds even if
// setting the clip reports a clip change.
void TvlObjectClipCanvas::SetObjectClip(const QRegion &clip) {
    SetClipRegion(clip);
    objectClip_ = true;
    frame_ = QRect();
    coversAbove_.clear();
    holeBounds_.clear();
    clip_ = clip;
    // The target still holds the previous object's clip, so the first call must set it again.
    targetClip_ = TargetClip::Unknown;
}

void TvlObjectClipCanvas::SetObjectClip(const QRect &frame, std::vector<const QRegion *> coversAbove) {
    // An object sees the frame as its clip: it only reads the clip's bounds to skip drawing
    // that cannot show, and what lies in the frame but in a cover is clipped away anyway.
    SetClipRegion(QRegion(frame));
    objectClip_ = true;
    frame_ = frame;
    coversAbove_ = std::move(coversAbove);
    holeBounds_.clear();
    // Only covers whose bounds meet the frame are kept. Bounds can overstate a cover, and a call
    // that meets them but not the cover itself gets the region clip: the same pixels, only slower.
    for (const QRegion *cover : coversAbove_) {
        const QRect hole = cover->boundingRect().intersected(frame);
        if (!hole.isEmpty()) holeBounds_.push_back(hole);
    }
    clip_.reset();
    targetClip_ = TargetClip::Unknown;
}

const QRegion &TvlObjectClipCanvas::ObjectClip() {
    // Worked: frame (0,0,100,50) less a cover (80,0,40,20) leaves the frame without its strip x
    // 80..99, y 0..19. Once the clip is empty, further covers cannot change it.
    if (!clip_) {
        QRegion clip(frame_);
        for (const QRegion *cover : coversAbove_) {
            clip -= *cover;
            if (clip.isEmpty()) break;
        }
        clip_ = std::move(clip);
    }
    return *clip_;
}

void TvlObjectClipCanvas::CopyToolsToTarget() {
    CopyTools(*this, target_);
}

bool TvlObjectClipCanvas::ReachesHole(const QRect &reach) const {
    return std::any_of(holeBounds_.begin(), holeBounds_.end(),
                       [&](const QRect &hole) { return hole.intersects(reach); });
}

void TvlObjectClipCanvas::SelectClip(bool holesReached) {
    // A clip the object set itself goes to the target as it stands.
    if (!objectClip_) {
        if (ClipRegion())
            target_.SetClipRegion(*ClipRegion());
        else
            target_.RemoveClip();
        // The target now holds a clip that neither Frame nor Region describes.
        targetClip_ = TargetClip::Unknown;
        return;
    }
    // Example: text clear of every hole bound is clipped to the frame; a line crossing one
    // switches the target to the region, and a later call clear of holes switches it back.
    const TargetClip wanted = frame_.isEmpty() || holesReached ? TargetClip::Region : TargetClip::Frame;
    if (wanted == targetClip_) return;
    if (wanted == TargetClip::Frame)
        target_.SetClipRegion(QRegion(frame_));
    else
        target_.SetClipRegion(ObjectClip());
    targetClip_ = wanted;
}

void TvlObjectClipCanvas::Prepare(const QRect &reach) {
    CopyTools(*this, target_);
    SelectClip(ReachesHole(reach));
}

void TvlObjectClipCanvas::PrepareAnywhere() {
    CopyTools(*this, target_);
    // The call's extent is not known, so any hole inside the frame counts as reached.
    SelectClip(!holeBounds_.empty());
}

void TvlObjectClipCanvas::DoLine(QPoint from, QPoint to) {
    // The reach is widened by the pen width, so a thick line running close to a hole still gets
    // the region clip.
    Prepare(PenReach(from, to, Pen().Width()));
    target_.MoveTo(from.x(), from.y());
    target_.LineTo(to.x(), to.y());
}

void TvlObjectClipCanvas::DoRectangle(const rtl::TRect &r) {
    Prepare(PenReach({r.Left, r.Top}, {r.Right, r.Bottom}, Pen().Width()));
    target_.Rectangle(r);
}

void TvlObjectClipCanvas::DoEllipse(const rtl::TRect &r) {
    Prepare(PenReach({r.Left, r.Top}, {r.Right, r.Bottom}, Pen().Width()));
    target_.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
}

void TvlObjectClipCanvas::DoFillRegion(const QRegion &region) {
    Prepare(region.boundingRect());
    target_.FillRegion(region);
}

void TvlObjectClipCanvas::DoFrameRect(const rtl::TRect &r) {
    Prepare(r.ToQRect());
    target_.FrameRect(r);
}

void TvlObjectClipCanvas::DoSetPixel(int x, int y, rtl::TColor color) {
    Prepare(QRect(x, y, 1, 1));
    target_.SetPixel(x, y, color);
}

void TvlObjectClipCanvas::DoDrawImage(const rtl::TRect &target, const QImage &image) {
    Prepare(target.ToQRect());
    target_.StretchDraw(target, image);
}

void TvlObjectClipCanvas::DoDrawVector(const rtl::TRect &target, const rtl::TVectorDrawing &drawing) {
    Prepare(target.ToQRect());
    target_.StretchDrawVector(target, drawing);
}

void TvlObjectClipCanvas::DoText(int x, int y, const rtl::TTextOutOptions &options, const rtl::TRect &r,
                                 const QString &, const std::string &engineText) {
    // Clipped text stays in its rectangle; other text can run anywhere.
    if (options.Clipped)
        Prepare(r.ToQRect());
    else
        PrepareAnywhere();
    target_.ExtTextOut(x, y, options, r, engineText);
}

}  // namespace vl
