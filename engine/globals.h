#pragma once

#include <cstdint>
#include <string>

#include "platform/variant.h"

namespace rtl {
class TBitmap;
class TStringList;
}

// The engine's shared state. The single instances (parser, interpreter, variable lists,
// progress window, function descriptions) are owned by the engine's start-up object and
// created by StartEngine() after the application object exists; the per-run values are set
// by loading, preparing, previewing and printing and mean something only while those run.
namespace vl {

class TvlReport;
class TvlPage;
class TvlBand;
class TvlView;
class TvlParser;
class TInterpretator;
class TvlVariables;
class TvlInstalledFunctions;
class TvlProgressForm;
class TvlCompressor;

// DocumentMode values.
inline constexpr uint8_t dmDesigning = 0;
inline constexpr uint8_t dmPrinting = 1;

// The format version written into every stream; readers accept 21 to this.
inline constexpr uint8_t kCurrentStreamVersion = 25;

extern TvlReport *MasterReport;
extern TvlReport *CurrentReport;
extern TvlPage *CurrentPage;
extern TvlBand *CurrentBand;
extern TvlView *CurrentView;
extern uint8_t DocumentMode;
extern bool FirstPassMode;
extern uint8_t StreamFormatVersion;
extern int32_t ObjectIDCounter;

extern int32_t PageCounter;
extern int32_t TotalPages;
extern rtl::TDateTime ReportDate;
extern rtl::TDateTime ReportTime;
extern bool AppendToPrevPage;
extern bool DialogCancelled;
extern bool ErrorFlag;
extern std::string ErrorMessage;

// Owned by the start-up object; null before StartEngine() and after StopEngine().
extern TvlParser *GlobalParser;
extern TInterpretator *GlobalInterpreter;
extern TvlVariables *GlobalVariables;
extern TvlVariables *ScriptConstants;
extern TvlInstalledFunctions *InstalledFunctions;
extern TvlProgressForm *ProgressForm;
extern TvlCompressor *GlobalCompressor;

// Character set given to the fonts the engine makes (text 55337).
extern uint8_t DefaultCharset;
// Band objects draw their title tab in the designer while this is not 0.
extern uint8_t ShowBandTitles;

// The brush band objects are filled with in the designer: an 8 x 8 checker, white where x + y
// is even and silver where it is odd. Made on first use.
rtl::TBitmap &BandPatternBitmap();

// An 8 x 8 bitmap whose canvas serves for measuring text (at 96 dpi) and for drawing objects
// off screen while a run writes them. Made on first use.
rtl::TBitmap &MeasureBitmap();
// Temporary lines for text wrapping and readers; whoever uses it clears it first.
rtl::TStringList &ScratchList();

}  // namespace vl
