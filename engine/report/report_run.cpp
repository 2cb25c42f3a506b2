#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/progress/progress_form.h"
#include "engine/report/report.h"
#include "platform/exceptions.h"
#include "platform/rtl_number.h"

// Progress reporting of the report's long work, and the two virtual steps of that work: one
// preparation pass and one print job. The preparation run and the printing of prepared pages
// override them in their own units; the report alone cannot do either.
namespace vl {

namespace {

constexpr int kFromTextId = 55199;

}  // namespace

void TvlReport::ShowProgressText(int n) {
    if (OnProgress) {
        OnProgress(n);
        return;
    }
    if (!ShowProgress || !ProgressForm) return;
    std::string text = ProgressForm->StageText + "  " + rtl::IntToStr(n);
    const bool finalPassOfTwo = CurrentReport && CurrentReport->TwoPass != 0 && CurrentReport->IsFinalPass;
    if (finalPassOfTwo || ActiveFilter)
        text += " " + LoadResourceText(kFromTextId) + " " + rtl::IntToStr(TotalPages);
    ProgressForm->SetLabel1(text);
    ProgressForm->ProcessMessages();
}

void TvlReport::BuildPass() {
    throw rtl::EInvalidOperation("Report \"" + Name() + "\": preparation is not available in this program");
}

void TvlReport::PrintPages(const std::string &, int32_t, bool, uint8_t) {
    throw rtl::EInvalidOperation("Report \"" + Name() + "\": printing is not available in this program");
}

}  // namespace vl
