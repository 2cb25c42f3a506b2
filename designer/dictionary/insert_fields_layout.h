#pragma once

#include <functional>
#include <string>
#include <vector>

// The arithmetic of the "Insert DB fields" tool: where the header and data text objects of the
// chosen fields go, how a row too wide for the page is scaled into the print width, and which
// bands cover them. All values are layout units (pixels at 100 %).
namespace vl {

struct TvlInsertFieldsChoice {
    std::string DataSetText;          // the dataset as the dictionary names it
    std::vector<std::string> Fields;  // the chosen fields, in list order
    bool Horizontal = true;
    bool Headers = true;
    bool Bands = true;
};

// What the dataset tells of a field: its display name and its width in characters (0 unknown).
struct TvlInsertFieldInfo {
    std::string DisplayName;
    int DisplayWidth = 0;
};

struct TvlInsertFieldsPage {
    int PrintLeft = 0;
    int PrintTop = 0;
    int PrintRight = 0;
    int GridStepX = 4;
    int GridStepY = 4;
    int FontSize = 10;  // LastFontSize, which sets the default object height
    bool HasPageHeader = false;
};

// Width of a text in layout units in the new objects' font, bold for the headers.
using TvlFieldTextMeasure = std::function<int(const std::string &text, bool bold)>;

struct TvlPlannedText {
    std::string Memo;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Bold = false;
};

struct TvlPlannedBand {
    int BandType = 0;
    int Top = 0;
    int Height = 0;
    bool HasDataSource = false;
};

struct TvlInsertFieldsPlan {
    std::vector<TvlPlannedText> Headers;
    std::vector<TvlPlannedText> Data;
    std::vector<TvlPlannedBand> Bands;
};

// The characters a data object is wide: the display width, or 6 when it is 0 or 256 and more.
int DataObjectChars(int displayWidth);

TvlInsertFieldsPlan PlanInsertFields(const TvlInsertFieldsChoice &choice,
                                     const std::vector<TvlInsertFieldInfo> &fields,
                                     const TvlInsertFieldsPage &page, const TvlFieldTextMeasure &measure);

}  // namespace vl
