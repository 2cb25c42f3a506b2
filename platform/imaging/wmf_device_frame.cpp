/*
 * Works out the device frame of the enhanced metafile from the reference mapping. The constructor
 * sets the frame from the window the right way round, and the scales from the window's size over
 * the viewport's size. The viewport methods then carry an old viewport into frame units, and
 * Header turns the frame and the placeable box into the header's fields.
 */
#include "platform/imaging/wmf_device_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rtl::wmf {

namespace {

constexpr double kLeastInt32 = std::numeric_limits<int32_t>::min();
constexpr double kGreatestInt32 = std::numeric_limits<int32_t>::max();
constexpr double kHundredthMmPerInch = 2540;

}  // namespace

// Clamps to ±(2^31 − 1) rather than down to the type's least value, so a result can always be
// negated without overflow.
int32_t ClampToInt32(double value) {
    return static_cast<int32_t>(std::llround(std::clamp(value, -kGreatestInt32, kGreatestInt32)));
}

TDeviceFrame::TDeviceFrame(const TMapping &reference) {
    const TPoint32 &org = reference.WindowOrg;
    const TPoint32 &ext = reference.WindowExt;
    left_ = std::min<double>(org.X, double(org.X) + ext.X);
    top_ = std::min<double>(org.Y, double(org.Y) + ext.Y);
    width_ = std::abs(double(ext.X));
    height_ = std::abs(double(ext.Y));
    const TPoint32 &viewOrg = reference.ViewportOrg;
    const TPoint32 &viewExt = reference.ViewportExt;
    viewLeft_ = std::min<double>(viewOrg.X, double(viewOrg.X) + viewExt.X);
    viewTop_ = std::min<double>(viewOrg.Y, double(viewOrg.Y) + viewExt.Y);
    // With a window extent of 200 and a viewport extent of 800, scaleX_ is 0.25, so viewport units
    // shrink to window units.
    scaleX_ = width_ / std::abs(double(viewExt.X));
    scaleY_ = height_ / std::abs(double(viewExt.Y));
}

bool TDeviceFrame::FitsInt32() const {
    return left_ >= kLeastInt32 && top_ >= kLeastInt32 && left_ + width_ - 1 <= kGreatestInt32 &&
           top_ + height_ - 1 <= kGreatestInt32;
}

TPoint32 TDeviceFrame::ViewportOrg(TPoint32 org) const {
    return {ClampToInt32(left_ + (org.X - viewLeft_) * scaleX_),
            ClampToInt32(top_ + (org.Y - viewTop_) * scaleY_)};
}

TPoint32 TDeviceFrame::ViewportExt(TPoint32 ext) const {
    // A tiny extent that rounds to 0 keeps its sign as one unit: ext.X of 1 at scaleX_ 0.3 rounds
    // to 0 and becomes 1, and −1 becomes −1.
    const auto nonZero = [](int32_t value, int32_t sign) { return value != 0 ? value : (sign < 0 ? -1 : 1); };
    return {nonZero(ClampToInt32(ext.X * scaleX_), ext.X), nonZero(ClampToInt32(ext.Y * scaleY_), ext.Y)};
}

TEmfHeaderFields TDeviceFrame::Header(int boxWidth, int boxHeight, int unitsPerInch, uint16_t handles) const {
    // A box 1440 units wide at 1440 units per inch gives 2540 hundredths of a millimetre.
    const double widthMm100 = std::abs(boxWidth) * kHundredthMmPerInch / unitsPerInch;
    const double heightMm100 = std::abs(boxHeight) * kHundredthMmPerInch / unitsPerInch;
    // Where the reference device puts the frame's corner, in hundredths of a millimetre.
    const double frameLeft = left_ * widthMm100 / width_;
    const double frameTop = top_ * heightMm100 / height_;
    TEmfHeaderFields header;
    // These plain casts are exact only where FitsInt32 holds.
    header.Bounds = {static_cast<int32_t>(left_), static_cast<int32_t>(top_),
                     static_cast<int32_t>(left_ + width_ - 1), static_cast<int32_t>(top_ + height_ - 1)};
    header.Frame = {ClampToInt32(frameLeft), ClampToInt32(frameTop), ClampToInt32(frameLeft + widthMm100),
                    ClampToInt32(frameTop + heightMm100)};
    header.Device = {static_cast<int32_t>(width_), static_cast<int32_t>(height_)};
    // The millimetre size is kept at 1 or more, so a box smaller than a millimetre still gives a
    // nonzero size.
    header.Millimetres = {std::max(1, ClampToInt32(widthMm100 / 100)),
                          std::max(1, ClampToInt32(heightMm100 / 100))};
    header.Micrometres = {std::max(1, ClampToInt32(widthMm100 * 10)),
                          std::max(1, ClampToInt32(heightMm100 * 10))};
    header.Handles = handles;
    return header;
}

}  // namespace rtl::wmf
