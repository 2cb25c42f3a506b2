#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace rtl {
class TBitmap;
class TStringList;
}

// The engine's shared state. The single instances (parser, interpreter, variable lists,
// progress window, function descriptions) are owned by the engine's start-up object and
// created by StartEngine() after the application object exists; the per-run values live in
// one run state (RunState) that a preparation, a print job, an export or a drawing of
// prepared pages sets up and puts back with a TvlRunScope.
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

// What one run works on: the reports, the page, band and object being written, the
// document mode, the pass and page counters and the run's flags, with the page-forming state
// that carries from one template page to the next. Outside every run it holds these defaults.
struct TvlRunState {
    TvlReport *MasterReport = nullptr;
    TvlReport *CurrentReport = nullptr;
    TvlPage *CurrentPage = nullptr;
    TvlBand *CurrentBand = nullptr;
    TvlView *CurrentView = nullptr;
    uint8_t DocumentMode = dmDesigning;
    bool FirstPassMode = false;
    int32_t PageCounter = 0;
    int32_t TotalPages = 0;
    rtl::TDateTime ReportDate = 0;
    rtl::TDateTime ReportTime = 0;
    bool AppendToPrevPage = false;
    bool DialogCancelled = false;
    bool ErrorFlag = false;
    std::string ErrorMessage;

    // Page forming (engine/prepare/run_state.h): where the last template page ended, whether
    // its footer was printed there, the registration of aggregates, the hooked views.
    int32_t AppendY = 0;
    int32_t AppendBottom = 0;
    bool FooterOnLastPage = false;
    bool AggregateScanMode = false;
    TvlBand *AggregateBand = nullptr;
    std::vector<TvlView *> HookViews;

    bool operator==(const TvlRunState &) const = default;
};

extern TvlRunState RunState;

// Puts the run state back as it was when the scope began, also when the scope is left by an
// exception; a run that starts inside another one leaves the outer one's state untouched.
class TvlRunScope {
public:
    TvlRunScope() : saved_(RunState) {}
    // Begins in the given document mode.
    explicit TvlRunScope(uint8_t mode) : saved_(RunState) { RunState.DocumentMode = mode; }
    ~TvlRunScope() { RunState = std::move(saved_); }
    TvlRunScope(const TvlRunScope &) = delete;
    TvlRunScope &operator=(const TvlRunScope &) = delete;

private:
    TvlRunState saved_;
};

// The names the engine has always used for the run's values: references into RunState.
extern TvlReport *&MasterReport;
extern TvlReport *&CurrentReport;
extern TvlPage *&CurrentPage;
extern TvlBand *&CurrentBand;
extern TvlView *&CurrentView;
extern uint8_t &DocumentMode;
extern bool &FirstPassMode;
extern int32_t &PageCounter;
extern int32_t &TotalPages;
extern rtl::TDateTime &ReportDate;
extern rtl::TDateTime &ReportTime;
extern bool &AppendToPrevPage;
extern bool &DialogCancelled;
extern bool &ErrorFlag;
extern std::string &ErrorMessage;

// Not part of a run: the version of the stream being read or written, and the source of the
// objects' run-time IDs.
extern uint8_t StreamFormatVersion;
extern int32_t ObjectIDCounter;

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
