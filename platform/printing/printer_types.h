#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/exceptions.h"

// The values a printer driver reports and takes, in the units and codes of the Windows
// printing interface the engine was built around: paper codes are the DMPAPER numbers, bin
// codes the DMBIN numbers, lengths on paper in tenths of a millimetre, device lengths in pixels.
namespace rtl {

// DMPAPER_USER: a paper given by its width and length instead of a code.
constexpr int16_t kCustomPaperCode = 256;

// DMORIENT_PORTRAIT and DMORIENT_LANDSCAPE.
constexpr int16_t kDevicePortrait = 1;
constexpr int16_t kDeviceLandscape = 2;

// DMBIN_AUTO: the tray a printer offers when its driver names none.
constexpr int16_t kAutoBinCode = 7;

// The part of a printer's device mode (the Windows DEVMODE) this program reads and writes.
struct DeviceMode {
    int16_t paperCode = 9;
    // Set when the paper is given by size; width and length describe the sheet upright.
    bool customSizeSet = false;
    int32_t paperWidth_mm10 = 0;
    int32_t paperLength_mm10 = 0;
    int16_t orientation = kDevicePortrait;
    // The bin to feed from; empty lets the printer choose its own default tray.
    std::optional<int16_t> defaultSource;
    int16_t copies = 1;

    bool operator==(const DeviceMode &) const = default;
};

struct PaperInfo {
    int16_t code = 0;
    std::string name;
    int32_t width_mm10 = 0;
    int32_t height_mm10 = 0;
};

struct BinInfo {
    int16_t code = 0;
    std::string name;
};

// The device capabilities the engine converts into layout units (GetDeviceCaps).
struct DeviceMetrics {
    int dpiX = 0;
    int dpiY = 0;
    int physicalWidth_px = 0;  // the whole sheet, as fed (landscape is wider than high)
    int physicalHeight_px = 0;
    int physicalOffsetX_px = 0;  // the unprintable margin at the left and top
    int physicalOffsetY_px = 0;
    int pageWidth_px = 0;  // the printable area
    int pageHeight_px = 0;
};

// A printer that cannot be selected, queried or printed on.
class EPrinter : public Exception {
    using Exception::Exception;
};

}  // namespace rtl
