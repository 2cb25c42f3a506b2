#include "engine/globals.h"

#include "platform/graphics/bitmap.h"
#include "platform/string_list.h"

namespace vl {

// The run state is made at compile time, so that it is ready before any other file's static
// objects. clang before 15 cannot evaluate libstdc++'s std::string constructor at compile time;
// there the state is made with this file's static objects instead, which is enough while no
// static object elsewhere touches the run state.
#if defined(__clang__) && __clang_major__ < 15
TvlRunState RunState;
#else
constinit TvlRunState RunState;
#endif

TvlReport *&MasterReport = RunState.MasterReport;
TvlReport *&CurrentReport = RunState.CurrentReport;
TvlPage *&CurrentPage = RunState.CurrentPage;
TvlBand *&CurrentBand = RunState.CurrentBand;
TvlView *&CurrentView = RunState.CurrentView;
uint8_t &DocumentMode = RunState.DocumentMode;
bool &FirstPassMode = RunState.FirstPassMode;
int32_t &PageCounter = RunState.PageCounter;
int32_t &TotalPages = RunState.TotalPages;
rtl::TDateTime &ReportDate = RunState.ReportDate;
rtl::TDateTime &ReportTime = RunState.ReportTime;
bool &AppendToPrevPage = RunState.AppendToPrevPage;
bool &DialogCancelled = RunState.DialogCancelled;
bool &ErrorFlag = RunState.ErrorFlag;
std::string &ErrorMessage = RunState.ErrorMessage;

uint8_t StreamFormatVersion = kCurrentStreamVersion;
int32_t ObjectIDCounter = 0;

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
