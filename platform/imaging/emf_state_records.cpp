// Records that change the device context's mapping, modes and colours, and save or restore it.
#include <cmath>

extern "C" {
#include <uemf.h>
}

#include "platform/imaging/emf_player.h"

namespace rtl::emf {

namespace {

// Bound on both extents and each transform entry: a magnitude of 1e9 or more is refused, which
// keeps later products and quotients of the mapping finite.
constexpr double kLargestExtent = 1e9;

// An extent of 0 would divide by zero when the window is mapped: GDI refuses it and keeps
// the one before.
QSizeF ExtentOf(const TRecord &record) {
    // Both values are signed, so a negative extent is kept and can mirror an axis in the
    // window-to-viewport mapping.
    return QSizeF(record.I32(8), record.I32(12));
}

// Zero on either axis, or a magnitude at or past kLargestExtent, is refused, while the sign is
// free: (-100, 50) passes and (100, 0) does not.
bool UsableExtent(const QSizeF &extent) {
    return extent.width() != 0 && extent.height() != 0 && std::abs(extent.width()) < kLargestExtent &&
           std::abs(extent.height()) < kLargestExtent;
}

void SetMapMode(TPlayer &player, const TRecord &record) {
    const uint32_t mode = record.U32(8);
    // A mode outside kMapText..kMapAnisotropic is ignored and the mode in force stays.
    if (mode >= kMapText && mode <= kMapAnisotropic) player.Dc().MapMode = static_cast<int>(mode);
}

void SetWindowExt(TPlayer &player, const TRecord &record) {
    const QSizeF extent = ExtentOf(record);
    if (UsableExtent(extent)) player.Dc().WindowExt = extent;
}

void SetViewportExt(TPlayer &player, const TRecord &record) {
    const QSizeF extent = ExtentOf(record);
    if (UsableExtent(extent)) player.Dc().ViewportExt = extent;
}

void SetWindowOrg(TPlayer &player, const TRecord &record) {
    // Origins are taken as given, with no range check, unlike the extents.
    player.Dc().WindowOrg = record.PointL(8);
}

void SetViewportOrg(TPlayer &player, const TRecord &record) {
    player.Dc().ViewportOrg = record.PointL(8);
}

// SCALEVIEWPORTEXTEX and SCALEWINDOWEXTEX: x * xNum / xDenom, y * yNum / yDenom.
QSizeF Scaled(const QSizeF &extent, const TRecord &record) {
    // Read into doubles so that the product is not formed in 32-bit integers: a width of 200 with
    // 3/4 becomes 150.
    const double xNum = record.I32(8), xDenom = record.I32(12), yNum = record.I32(16),
                 yDenom = record.I32(20);
    // A zero denominator returns the extent unchanged; the caller's check then passes it, since
    // only usable extents are ever stored.
    if (xDenom == 0 || yDenom == 0) return extent;
    return QSizeF(extent.width() * xNum / xDenom, extent.height() * yNum / yDenom);
}

void ScaleViewportExt(TPlayer &player, const TRecord &record) {
    // The scaled result is checked again: a numerator of 0 gives a zero extent, which is refused
    // and leaves the old one.
    const QSizeF extent = Scaled(player.Dc().ViewportExt, record);
    if (UsableExtent(extent)) player.Dc().ViewportExt = extent;
}

void ScaleWindowExt(TPlayer &player, const TRecord &record) {
    const QSizeF extent = Scaled(player.Dc().WindowExt, record);
    if (UsableExtent(extent)) player.Dc().WindowExt = extent;
}

// An XFORM: eM11, eM12, eM21, eM22, eDx, eDy as 32-bit floats. One that is not finite, or
// that flattens the plane, is no transform GDI takes.
bool ReadTransform(const TRecord &record, uint64_t at, QTransform &transform) {
    // The six entries in record order, each refused if not finite or past kLargestExtent before
    // the determinant is tried.
    double m[6];
    for (int i = 0; i < 6; ++i) {
        m[i] = record.F32(at + 4 * i);
        if (!std::isfinite(m[i]) || std::abs(m[i]) > kLargestExtent) return false;
    }
    const QTransform read(m[0], m[1], m[2], m[3], m[4], m[5]);
    // A zero determinant has no inverse, which the mapping back from device to logical units
    // needs.
    if (read.determinant() == 0 || !std::isfinite(read.determinant())) return false;
    // The out parameter is written only once every check has passed, so a refused XFORM leaves the
    // caller's transform as it was.
    transform = read;
    return true;
}

void SetWorldTransform(TPlayer &player, const TRecord &record) {
    // A refused transform leaves World untouched, since ReadTransform writes only on success.
    ReadTransform(record, 8, player.Dc().World);
}

void ModifyWorldTransform(TPlayer &player, const TRecord &record) {
    QTransform &world = player.Dc().World;
    // The mode follows the 24-byte XFORM that starts at 8.
    const uint32_t mode = record.U32(32);
    // Identity resets without reading the XFORM, so even an unreadable one is ignored here.
    if (mode == U_MWT_IDENTITY) {
        world.reset();
        return;
    }
    QTransform given;
    // A mode that matches none of the branches below still reads the XFORM but changes nothing.
    if (!ReadTransform(record, 8, given)) return;
    // Row vectors: the given transform applies to a point before (left) or after (right) the
    // one in force.
    if (mode == U_MWT_LEFTMULTIPLY)
        world = given * world;
    else if (mode == U_MWT_RIGHTMULTIPLY)
        world = world * given;
    else if (mode == 4 /* MWT_SET */)
        world = given;
}

void SetBkMode(TPlayer &player, const TRecord &record) {
    const uint32_t mode = record.U32(8);
    if (mode == kBkTransparent || mode == kBkOpaque) player.Dc().BkMode = static_cast<int>(mode);
}

void SetPolyFillMode(TPlayer &player, const TRecord &record) {
    const uint32_t mode = record.U32(8);
    if (mode == kFillAlternate || mode == kFillWinding) player.Dc().PolyFillMode = static_cast<int>(mode);
}

void SetRop2(TPlayer &player, const TRecord &record) {
    const uint32_t rop = record.U32(8);
    // ROP2 codes run from 1 to 16; any other value keeps the one in force.
    if (rop >= 1 && rop <= 16) player.Dc().Rop2 = static_cast<int>(rop);
}

void SetStretchBltMode(TPlayer &player, const TRecord &record) {
    // Only the low four bits are kept, with no check on which mode they name.
    player.Dc().StretchMode = static_cast<int>(record.U32(8) & 0xF);
}

void SetTextAlign(TPlayer &player, const TRecord &record) {
    // All bits are stored; the text records test the alignment and update-position bits in them.
    player.Dc().TextAlign = record.U32(8);
}

void SetTextColour(TPlayer &player, const TRecord &record) {
    player.Dc().TextColour = ColourOf(record.U32(8));
}

void SetBkColour(TPlayer &player, const TRecord &record) {
    player.Dc().BkColour = ColourOf(record.U32(8));
}

void SetBrushOrg(TPlayer &player, const TRecord &record) {
    player.Dc().BrushOrg = record.PointL(8);
}

void SetArcDirection(TPlayer &player, const TRecord &record) {
    // Any value other than clockwise selects counter-clockwise.
    player.Dc().ArcsClockwise = record.U32(8) == U_AD_CLOCKWISE;
}

void SetMiterLimit(TPlayer &player, const TRecord &record) {
    // Written as a whole number by most writers, though declared a float.
    const double limit = record.U32(8);
    // Limits below 1 or above a million are ignored and the previous limit stays.
    if (limit >= 1 && limit <= 1e6) player.Dc().MiterLimit = limit;
}

void SaveDc(TPlayer &player, const TRecord &record) {
    player.SaveDc(record);
}

void RestoreDc(TPlayer &player, const TRecord &record) {
    // The index is read signed and passed on as the record gives it.
    player.RestoreDc(record.I32(8));
}

}  // namespace

// One entry per record type, so a later assignment to the same type would replace an earlier one.
void AddStateHandlers(THandlers &handlers) {
    handlers[U_EMR_SETMAPMODE] = SetMapMode;
    handlers[U_EMR_SETWINDOWEXTEX] = SetWindowExt;
    handlers[U_EMR_SETWINDOWORGEX] = SetWindowOrg;
    handlers[U_EMR_SETVIEWPORTEXTEX] = SetViewportExt;
    handlers[U_EMR_SETVIEWPORTORGEX] = SetViewportOrg;
    handlers[U_EMR_SCALEVIEWPORTEXTEX] = ScaleViewportExt;
    handlers[U_EMR_SCALEWINDOWEXTEX] = ScaleWindowExt;
    handlers[U_EMR_SETWORLDTRANSFORM] = SetWorldTransform;
    handlers[U_EMR_MODIFYWORLDTRANSFORM] = ModifyWorldTransform;
    handlers[U_EMR_SETBKMODE] = SetBkMode;
    handlers[U_EMR_SETPOLYFILLMODE] = SetPolyFillMode;
    handlers[U_EMR_SETROP2] = SetRop2;
    handlers[U_EMR_SETSTRETCHBLTMODE] = SetStretchBltMode;
    handlers[U_EMR_SETTEXTALIGN] = SetTextAlign;
    handlers[U_EMR_SETTEXTCOLOR] = SetTextColour;
    handlers[U_EMR_SETBKCOLOR] = SetBkColour;
    handlers[U_EMR_SETBRUSHORGEX] = SetBrushOrg;
    handlers[U_EMR_SETARCDIRECTION] = SetArcDirection;
    handlers[U_EMR_SETMITERLIMIT] = SetMiterLimit;
    handlers[U_EMR_SAVEDC] = SaveDc;
    handlers[U_EMR_RESTOREDC] = RestoreDc;
}

}  // namespace rtl::emf
