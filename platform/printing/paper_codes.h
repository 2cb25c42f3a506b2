#pragma once

#include <QPageSize>
#include <cstdint>
#include <optional>
#include <string>

// Translation between Qt's page sizes and media sources and the Windows paper and bin codes
// the engine stores in templates.
namespace rtl {

// The DMPAPER code of a page size; kCustomPaperCode when Windows has no code for it.
int16_t PaperCodeForPageSize(QPageSize::PageSizeId id);
int16_t PaperCodeForPageSize(const QPageSize &size);
// The page size of a DMPAPER code; nullopt for a code with no Qt page size (the transverse
// forms, "11 x 17" which Qt calls Tabloid, custom).
std::optional<QPageSize::PageSizeId> PageSizeForPaperCode(int code);

// The DMBIN code of an IPP media-source keyword ("auto", "manual", "tray-1", ...); 0 for a
// keyword with no Windows code, which the caller numbers from 256 up as drivers do.
int16_t BinCodeForMediaSource(const std::string &keyword);
// A readable name of a tray keyword for a server that has no text of the driver's for it
// ("top" gives "Upper tray"); the keyword itself when it is not one of the standard ones.
std::string BinNameForMediaSource(const std::string &keyword);

}  // namespace rtl
