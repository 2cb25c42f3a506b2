#include <gtest/gtest.h>

#include "engine/globals.h"

namespace {

// Every engine test leaves the run state as it found it, the defaults: a pointer left behind to
// an object the test has freed, or a test left in printing mode, would make a later test fail
// far from the cause, and only in some orders of a shuffled run.
class GlobalStateCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &info) override {
        const vl::TvlRunState defaults;
        if (vl::RunState == defaults) return;
        ADD_FAILURE() << info.test_suite_name() << "." << info.name()
                      << " left the run state changed:" << Differences(vl::RunState, defaults);
        vl::RunState = defaults;
    }

    static std::string Differences(const vl::TvlRunState &run, const vl::TvlRunState &defaults) {
        std::string text;
        const auto note = [&text](bool differs, const char *name) {
            if (differs) text += std::string(" ") + name;
        };
        note(run.MasterReport != defaults.MasterReport, "MasterReport");
        note(run.CurrentReport != defaults.CurrentReport, "CurrentReport");
        note(run.CurrentPage != defaults.CurrentPage, "CurrentPage");
        note(run.CurrentBand != defaults.CurrentBand, "CurrentBand");
        note(run.CurrentView != defaults.CurrentView, "CurrentView");
        note(run.DocumentMode != defaults.DocumentMode, "DocumentMode");
        note(run.FirstPassMode != defaults.FirstPassMode, "FirstPassMode");
        note(run.PageCounter != defaults.PageCounter, "PageCounter");
        note(run.TotalPages != defaults.TotalPages, "TotalPages");
        note(run.ReportDate != defaults.ReportDate, "ReportDate");
        note(run.ReportTime != defaults.ReportTime, "ReportTime");
        note(run.AppendToPrevPage != defaults.AppendToPrevPage, "AppendToPrevPage");
        note(run.DialogCancelled != defaults.DialogCancelled, "DialogCancelled");
        note(run.ErrorFlag != defaults.ErrorFlag, "ErrorFlag");
        note(run.ErrorMessage != defaults.ErrorMessage, "ErrorMessage");
        note(run.AppendY != defaults.AppendY, "AppendY");
        note(run.AppendBottom != defaults.AppendBottom, "AppendBottom");
        note(run.FooterOnLastPage != defaults.FooterOnLastPage, "FooterOnLastPage");
        note(run.AggregateScanMode != defaults.AggregateScanMode, "AggregateScanMode");
        note(run.AggregateBand != defaults.AggregateBand, "AggregateBand");
        note(run.HookViews != defaults.HookViews, "HookViews");
        return text;
    }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalStateCheck);
    return true;
}();

}  // namespace
