/*
 * Points the global parser, view, memo and page links and the script interpreter's binding at
 * whichever report RunReport returns when each call is made. No report is captured, so the same
 * links serve every run, and a call made outside a run gets an empty or false answer.
 * LinkReportRun installs everything, and PointParserAtRunReport only re-points the parser. The
 * script binding relays a script's requests to the dictionary, the current page, the band engine
 * and the progress window, and lets window events through at most every 100 ms while a script
 * polls for a stop.
 */
#include <chrono>

#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"
#include "engine/parser/parser.h"
#include "engine/prepare/band_setup.h"
#include "engine/prepare/run_access.h"
#include "engine/prepare/run_state.h"
#include "engine/progress/progress_form.h"
#include "engine/report/report.h"
#include "engine/report/report_values.h"
#include "engine/script/report_binding.h"
#include "engine/script/report_interpreter.h"
#include "engine/view/view_links.h"

// The links through which views, pages and scripts reach the report that is being prepared.
namespace vl {

namespace {

// Each answer goes through the run's report, current page or progress window at the time of the
// call; when that object is absent, a query answers false and a command does nothing.
class TvlReportScriptBinding : public TvlScriptBinding {
public:
    bool IsDictionaryVariable(const std::string &name) override {
        TvlReport *report = RunReport();
        return report && report->Dictionary().IsVariable(name);
    }
    // Without a run report the assignment is dropped silently.
    void SetDictionaryVariable(const std::string &name, const rtl::Variant &value) override {
        if (TvlReport *report = RunReport()) report->Dictionary().VariableList.SetValue(name, value);
    }
    // A null current page counts as no dialog.
    bool CurrentPageIsDialog() override { return CurrentPage && CurrentPage->PageType == ptDialog; }
    void SetModalResult(int result) override {
        if (CurrentPage && CurrentPage->Form) CurrentPage->Form->SetModalResult(result);
    }
    bool BandHasPendingBreaks() override { return vl::BandHasPendingBreaks(); }
    void KeepCurYAfterBreaks() override { vl::KeepCurYAfterBreaks(); }
    void SetCurYLayoutUnits(int y) override { SetCurrentPrintY(y); }
    void ShowProgressText(const std::string &text) override {
        if (!ProgressForm) return;
        ProgressForm->SetLabel2(text);
        ProgressForm->ProcessMessages();
    }
    TvlObject *ResolveObjectProp(const std::string &name, std::string &property) override {
        return vl::ResolveObjectProp(name, property);
    }
    // A long script (or one that never ends) lets the progress window's events through now and
    // then, so that its Cancel can set the stop flag that the script is polling.
    bool StopRequested() override {
        if (ProgressForm && ProgressForm->Running()) {
            const auto now = std::chrono::steady_clock::now();
            // lastEvents_ starts at the clock's epoch, so the first poll handles events at once;
            // after that, a script polling every 1 ms handles them about once per 100 polls.
            if (now - lastEvents_ >= kEventInterval) {
                lastEvents_ = now;
                ProgressForm->ProcessMessages();
            }
        }
        return RunStopRequested();
    }

private:
    static constexpr std::chrono::milliseconds kEventInterval{100};
    std::chrono::steady_clock::time_point lastEvents_{};
};

// One binding serves every run, so lastEvents_ carries over from one run to the next.
TvlReportScriptBinding scriptBinding;

// An empty list or a missing interpreter runs nothing.
void RunCompiledScript(const rtl::TStringList &lines) {
    if (GlobalInterpreter && lines.Count() > 0) GlobalInterpreter->RunScript(lines);
}

}  // namespace

void PointParserAtRunReport() {
    if (!GlobalParser) return;
    // Through the run's report rather than a captured one: the parser outlives every report.
    GlobalParser->OnGetValue = [](const std::string &name, rtl::Variant &value) {
        if (TvlReport *report = RunReport()) report->GetVariableValue(name, value);
    };
    GlobalParser->FunctionCallback = [](const std::string &name, const rtl::Variant &p1,
                                        const rtl::Variant &p2, const rtl::Variant &p3, rtl::Variant &value) {
        if (TvlReport *report = RunReport()) report->CallFunction(name, p1, p2, p3, value);
    };
}

// The band engine is linked before the view, memo and page links are set.
void LinkReportRun() {
    LinkBandEngine();
    ViewLinks.GetMemoValue = [](const std::string &expression) {
        TvlReport *report = RunReport();
        return report ? report->GetMemoValue(expression) : std::string();
    };
    ViewLinks.FireBeforePrint = [](rtl::TStringList &lines, TvlView &view) {
        if (TvlReport *report = RunReport()) report->FireBeforePrint(lines, view);
    };
    ViewLinks.RunScript = [](TvlView &view) { RunCompiledScript(view.ScriptLines); };
    MemoLinks.ReportHasBeforePrint = [] {
        // A text bound to a field loads the field's content in the same step.
        TvlReport *report = RunReport();
        return report && (report->OnBeforePrint || (CurrentView && CurrentView->DataSet));
    };
    PageLinks.RunScriptLines = [](const rtl::TStringList &lines) {
        if (!GlobalInterpreter) return;
        rtl::TStringList compiled;
        rtl::TStringList errors;
        // The lines are compiled afresh on every call, and only the compiled result is run.
        GlobalInterpreter->CompileScript(lines, compiled, errors);
        RunCompiledScript(compiled);
    };
    PageLinks.ShowCalcError = ShowCalcError;
    PageLinks.SetProgressVisible = [](bool visible) {
        if (!ProgressForm) return false;
        // Returns the previous visibility so that the caller can restore it; without a progress
        // window the answer is false.
        const bool wasVisible = ProgressForm->Running();
        ProgressForm->SetVisible(visible);
        return wasVisible;
    };
    // The binding is installed last, and only when an interpreter exists.
    if (GlobalInterpreter) GlobalInterpreter->SetBinding(&scriptBinding);
}

}  // namespace vl
