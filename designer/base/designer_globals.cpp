/*
 * Defines the designer's process-wide state and three helpers over the new-object defaults.
 * SetNewObjectDefaults gives the values a fresh designer starts with but leaves LastFontName and
 * CurrentTemplateDir alone. ClearNewObjectDefaults zeroes every default, including the name and
 * the folder. NewObjectDefaultsCleared checks exactly those fields, so a new default must be added
 * to both.
 */
#include "designer/base/designer_globals.h"

#include "engine/globals.h"

namespace vl {

uint16_t DesignLockFlags = 0;
std::unique_ptr<TvlObjectClipboard> ObjectClipboard;

std::string LastFontName;
int LastFontSize = 0;
int LastFontStyle = 0;
TColorValue LastFontColor = 0;
uint8_t LastCharset = 0;
int LastAlignment = 0;
int LastFrameLines = 0;
double LastFrameWidth = 0;
double LastLineWidth = 0;
TColorValue LastFrameColor = 0;
TColorValue LastFillColor = 0;
std::string CurrentTemplateDir;

void SetNewObjectDefaults() {
    LastFrameLines = 0;
    LastFrameWidth = 1.0;
    LastLineWidth = 2.0;
    LastFillColor = clTransparent;
    LastFrameColor = 0;
    LastFontColor = 0;
    LastFontStyle = 0;
    LastAlignment = 0;
    // Takes the engine's DefaultCharset as it stands when this runs.
    LastCharset = DefaultCharset;
    LastFontSize = 10;
}

void ClearNewObjectDefaults() {
    LastFontName.clear();
    LastFontSize = 0;
    LastFontStyle = 0;
    LastFontColor = 0;
    LastCharset = 0;
    LastAlignment = 0;
    LastFrameLines = 0;
    LastFrameWidth = 0;
    LastLineWidth = 0;
    LastFrameColor = 0;
    LastFillColor = 0;
    CurrentTemplateDir.clear();
}

bool NewObjectDefaultsCleared() {
    return LastFontName.empty() && LastFontSize == 0 && LastFontStyle == 0 && LastFontColor == 0 &&
           LastCharset == 0 && LastAlignment == 0 && LastFrameLines == 0 && LastFrameWidth == 0 &&
           LastLineWidth == 0 && LastFrameColor == 0 && LastFillColor == 0 && CurrentTemplateDir.empty();
}

}  // namespace vl
