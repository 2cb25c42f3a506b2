#include "platform/imaging/emf_device_context.h"

#include <cmath>

namespace rtl::emf {

namespace {

// Logical units per millimetre of the fixed mapping modes; y grows upwards in all of them.
double UnitsPerMm(int mapMode) {
    switch (mapMode) {
        case kMapLoMetric:
            return 10;
        case kMapHiMetric:
            return 100;
        case kMapLoEnglish:
            return 100 / 25.4;
        case kMapHiEnglish:
            return 1000 / 25.4;
        case kMapTwips:
            return 1440 / 25.4;
        default:
            return 0;
    }
}

}  // namespace

QTransform TDeviceContext::ToDevice(const QSizeF &deviceUnitsPerMm) const {
    double sx = 1;
    double sy = 1;
    if (const double units = UnitsPerMm(MapMode); units > 0) {
        sx = deviceUnitsPerMm.width() / units;
        sy = -deviceUnitsPerMm.height() / units;
    } else if (MapMode == kMapIsotropic || MapMode == kMapAnisotropic) {
        if (WindowExt.width() != 0 && WindowExt.height() != 0) {
            sx = ViewportExt.width() / WindowExt.width();
            sy = ViewportExt.height() / WindowExt.height();
        }
        // Isotropic: both axes take the smaller scale, each keeping its direction.
        if (MapMode == kMapIsotropic) {
            const double scale = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(scale, sx);
            sy = std::copysign(scale, sy);
        }
    }
    const QTransform page(sx, 0, 0, sy, ViewportOrg.x() - WindowOrg.x() * sx,
                          ViewportOrg.y() - WindowOrg.y() * sy);
    return World * page;
}

}  // namespace rtl::emf
