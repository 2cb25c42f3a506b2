#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/colors.h"
#include "platform/stream.h"

// The designer's process-wide state: the commands an embedding program locks off, the object
// clipboard that outlives a designer run, and the look new objects get. Selection and mouse
// state belong to each designer window, since a designer on a prepared page runs inside
// another one.
namespace vl {

// Bits of DesignLockFlags: a set bit locks the command off.
inline constexpr uint16_t dlEditObject = 0x1;
inline constexpr uint16_t dlChangeProperties = 0x2;
inline constexpr uint16_t dlResize = 0x4;
inline constexpr uint16_t dlMove = 0x8;
inline constexpr uint16_t dlDeleteObjects = 0x10;
inline constexpr uint16_t dlInsertObjects = 0x20;
inline constexpr uint16_t dlDeletePage = 0x40;
inline constexpr uint16_t dlAddPage = 0x80;
inline constexpr uint16_t dlPageOptions = 0x100;
inline constexpr uint16_t dlNewReport = 0x200;
inline constexpr uint16_t dlOpen = 0x400;
inline constexpr uint16_t dlSave = 0x800;
inline constexpr uint16_t dlPreview = 0x1000;
inline constexpr uint16_t dlVariables = 0x2000;
inline constexpr uint16_t dlReportOptions = 0x4000;

// Set by a program that embeds the designer (and by tests); this program never sets a bit.
extern uint16_t DesignLockFlags;

// The designer's own clipboard: one stream per copied object.
using TvlObjectClipboard = std::vector<std::unique_ptr<rtl::TMemoryStream>>;
// Lives from InstallDesigner to UninstallDesigner.
extern std::unique_ptr<TvlObjectClipboard> ObjectClipboard;

// What newly inserted objects get; the format commands overwrite them.
extern std::string LastFontName;
extern int LastFontSize;
extern int LastFontStyle;  // italic 1, bold 2, underline 4, strike-out 8
extern TColorValue LastFontColor;
extern uint8_t LastCharset;
extern int LastAlignment;
extern int LastFrameLines;
extern double LastFrameWidth;
extern double LastLineWidth;
extern TColorValue LastFrameColor;
extern TColorValue LastFillColor;

// The template folder copied from the designer component before a template dialog runs.
extern std::string CurrentTemplateDir;

// The values of a fresh start: no frame, 1-point frames, 2-point lines, no fill, black text
// in the engine's default charset.
void SetNewObjectDefaults();
// Puts every default back to its value before the designer was installed.
void ClearNewObjectDefaults();
// True when every default has its value before the designer was installed.
bool NewObjectDefaultsCleared();

}  // namespace vl
