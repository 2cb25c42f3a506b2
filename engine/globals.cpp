#include "engine/globals.h"

#include "platform/graphics/bitmap.h"
#include "platform/string_list.h"

namespace vl {

TvlReport *MasterReport = nullptr;
TvlReport *CurrentReport = nullptr;
TvlPage *CurrentPage = nullptr;
TvlBand *CurrentBand = nullptr;
TvlView *CurrentView = nullptr;
uint8_t DocumentMode = dmDesigning;
bool FirstPassMode = false;
uint8_t StreamFormatVersion = kCurrentStreamVersion;
int32_t ObjectIDCounter = 0;

int32_t PageCounter = 0;
int32_t TotalPages = 0;
rtl::TDateTime ReportDate = 0;
rtl::TDateTime ReportTime = 0;
bool AppendToPrevPage = false;
bool DialogCancelled = false;
bool ErrorFlag = false;
std::string ErrorMessage;

TvlParser *GlobalParser = nullptr;
TInterpretator *GlobalInterpreter = nullptr;
TvlVariables *GlobalVariables = nullptr;
TvlVariables *ScriptConstants = nullptr;
TvlInstalledFunctions *InstalledFunctions = nullptr;
TvlProgressForm *ProgressForm = nullptr;
TvlCompressor *GlobalCompressor = nullptr;

uint8_t DefaultCharset = 1;
uint8_t ShowBandTitles = 1;

rtl::TBitmap &BandPatternBitmap() {
    constexpr int kSidePx = 8;
    static rtl::TBitmap bitmap(kSidePx, kSidePx);
    static const bool painted = [] {
        for (int y = 0; y < kSidePx; ++y) {
            for (int x = 0; x < kSidePx; ++x)
                bitmap.Canvas().SetPixel(x, y, (x + y) % 2 == 0 ? rtl::clWhite : rtl::clSilver);
        }
        return true;
    }();
    (void)painted;
    return bitmap;
}

rtl::TBitmap &MeasureBitmap() {
    constexpr int kSidePx = 8;
    static rtl::TBitmap bitmap(kSidePx, kSidePx);
    return bitmap;
}

rtl::TStringList &ScratchList() {
    static rtl::TStringList list;
    return list;
}

}  // namespace vl
