/*
 * Converts lengths between tenths of a millimetre, device pixels and layout units, rounding
 * through rtl::Round. The two pixel conversions refuse a resolution of zero or below with
 * rtl::EPrinter before they divide.
 */
#include "engine/printer/page_info.h"

#include "platform/printing/printer_types.h"
#include "platform/rtl_number.h"

namespace vl {

int32_t LayoutUnitsFromTenthsOfMillimetre(int32_t length_mm10) {
    // Example: 2100 tenths gives 2100 x 91.6256 / 254 = 757.53, which rounds to 758.
    return static_cast<int32_t>(rtl::Round(length_mm10 * kLayoutUnitsPerInch / kTenthsOfMillimetrePerInch));
}

int32_t LayoutUnitsFromPixels(int32_t pixels, int dpi) {
    if (dpi <= 0) throw rtl::EPrinter("The printer reports a resolution of " + std::to_string(dpi) + " dpi");
    return static_cast<int32_t>(rtl::Round(kLayoutUnitsPerInch / dpi * pixels));
}

int32_t TenthsOfMillimetreFromPixels(int32_t pixels, int dpi) {
    if (dpi <= 0) throw rtl::EPrinter("The printer reports a resolution of " + std::to_string(dpi) + " dpi");
    // The cast to double keeps pixels / dpi from truncating. Example: 2480 px at 300 dpi gives
    // 8.267 x 254 = 2099.7, which rounds to 2100.
    return static_cast<int32_t>(rtl::Round(static_cast<double>(pixels) / dpi * kTenthsOfMillimetrePerInch));
}

}  // namespace vl
