#include "engine/globals.h"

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

}  // namespace vl
