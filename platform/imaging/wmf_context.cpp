/*
 * Applies the WMF records that change the mapping (map mode, window and viewport origins and
 * extents) or that save and restore drawing states on a TWmfContext, reading their operands
 * through TWmfFields. Each applied record is reported as a TContextRecord. A value that would
 * leave the int32 range, give a zero extent or name an unknown mode is refused: the state stays
 * unchanged and the change is reported as Refused. Any other record type reads no fields and
 * returns a default record.
 */
#include "platform/imaging/wmf_context.h"

#include <cstdint>
#include <limits>
#include <string>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

namespace rtl::wmf {

namespace {

// The symmetric range leaves out the int32 minimum.
constexpr int64_t kMaxCoordinate = std::numeric_limits<int32_t>::max();

bool InRange(int64_t value) {
    return value >= -kMaxCoordinate && value <= kMaxCoordinate;
}

// The sum is taken in 64 bits so overflow can be detected. On failure the origin is left
// unchanged.
bool Move(TPoint32 &origin, TPoint32 offset) {
    const int64_t x = int64_t{origin.X} + offset.X;
    const int64_t y = int64_t{origin.Y} + offset.Y;
    if (!InRange(x) || !InRange(y)) return false;
    origin = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    return true;
}

// GDI refuses an extent of 0 on either axis, which would map everything onto a line.
bool SetExtent(TPoint32 &extent, int64_t x, int64_t y) {
    if (x == 0 || y == 0 || !InRange(x) || !InRange(y)) return false;
    extent = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    return true;
}

// SCALEWINDOWEXT and SCALEVIEWPORTEXT: y's divisor and multiplier, then x's.
bool Scale(TPoint32 &extent, TWmfFields &fields) {
    const int16_t yDenom = fields.I16();
    const int16_t yNum = fields.I16();
    const int16_t xDenom = fields.I16();
    const int16_t xNum = fields.I16();
    // A zero divisor is refused before any division.
    if (xDenom == 0 || yDenom == 0) return false;
    // The division truncates toward zero. An X extent of 1000 with multiplier 3 and divisor 2
    // becomes 1500. An extent of 1 scaled by 1/2 becomes 0, which SetExtent refuses.
    return SetExtent(extent, int64_t{extent.X} * xNum / xDenom, int64_t{extent.Y} * yNum / yDenom);
}

// The second field is always 0 for these changes; only RESTOREDC fills it.
TContextRecord Changed(bool applied, TContextChange change) {
    return {applied ? change : TContextChange::Refused, 0};
}

}  // namespace

void TWmfContext::Save() {
    // A full stack throws instead of being refused, which ends the replay of the record.
    if (saved_.size() >= kMaxSavedStates)
        throw ERecordDamaged("saves more than " + std::to_string(kMaxSavedStates) +
                             " drawing states at once");
    saved_.push_back(state_);
}

std::optional<int32_t> TWmfContext::Restore(int16_t which) {
    const int64_t depth = static_cast<int64_t>(saved_.size());
    // A negative which counts back from the top. A positive which is an absolute depth. With 3
    // saved states, which -1 gives back 1, restores saved_[2] and leaves 2 states. With which 2,
    // back is 2, saved_[1] is restored and 1 state is left. Zero and out-of-range values are
    // refused.
    const int64_t back = which < 0 ? -int64_t{which} : depth - which + 1;
    if (which == 0 || back < 1 || back > depth) return std::nullopt;
    const std::size_t kept = static_cast<std::size_t>(depth - back);
    state_ = saved_[kept];
    saved_.resize(kept);
    // The result is always given in the relative, negative form, whichever form was asked for.
    return static_cast<int32_t>(-back);
}

TContextRecord ApplyContextRecord(uint8_t type, TWmfFields &fields, TWmfContext &context) {
    TMapping &mapping = context.State().Mapping;
    switch (type) {
        case U_WMR_SETMAPMODE: {
            const uint16_t mode = fields.U16();
            // A mode outside U_MM_TEXT..U_MM_ANISOTROPIC leaves the mode as it was.
            const bool known = mode >= U_MM_TEXT && mode <= U_MM_ANISOTROPIC;
            if (known) mapping.Mode = mode;
            return Changed(known, TContextChange::MapMode);
        }
        // Setting an origin is never refused. Only the offset forms can overflow.
        case U_WMR_SETWINDOWORG:
            mapping.WindowOrg = fields.YX();
            return {TContextChange::WindowOrg, 0};
        case U_WMR_OFFSETWINDOWORG:
            return Changed(Move(mapping.WindowOrg, fields.YX()), TContextChange::WindowOrg);
        case U_WMR_SETWINDOWEXT: {
            const TPoint32 extent = fields.YX();
            return Changed(SetExtent(mapping.WindowExt, extent.X, extent.Y), TContextChange::WindowExt);
        }
        case U_WMR_SCALEWINDOWEXT:
            return Changed(Scale(mapping.WindowExt, fields), TContextChange::WindowExt);
        case U_WMR_SETVIEWPORTORG:
            mapping.ViewportOrg = fields.YX();
            return {TContextChange::ViewportOrg, 0};
        case U_WMR_OFFSETVIEWPORTORG:
            return Changed(Move(mapping.ViewportOrg, fields.YX()), TContextChange::ViewportOrg);
        case U_WMR_SETVIEWPORTEXT: {
            const TPoint32 extent = fields.YX();
            return Changed(SetExtent(mapping.ViewportExt, extent.X, extent.Y), TContextChange::ViewportExt);
        }
        case U_WMR_SCALEVIEWPORTEXT:
            return Changed(Scale(mapping.ViewportExt, fields), TContextChange::ViewportExt);
        case U_WMR_SAVEDC:
            context.Save();
            return {TContextChange::Saved, 0};
        case U_WMR_RESTOREDC: {
            const std::optional<int32_t> back = context.Restore(fields.I16());
            if (!back) return {TContextChange::Refused, 0};
            return {TContextChange::Restored, *back};
        }
        // Record types other than these leave both the context and the fields untouched.
        default:
            return {};
    }
}

}  // namespace rtl::wmf
