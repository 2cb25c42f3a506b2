#include <gtest/gtest.h>

#include "engine/globals.h"

namespace {

// Every engine test leaves the per-run globals as it found them: a pointer left behind to an
// object the test has freed would make a later test fail far from the cause.
class GlobalStateCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &info) override {
        using namespace vl;
        const bool clean = MasterReport == nullptr && CurrentReport == nullptr && CurrentPage == nullptr &&
                           CurrentBand == nullptr && CurrentView == nullptr;
        if (!clean) {
            ADD_FAILURE() << info.test_suite_name() << "." << info.name()
                          << " left an engine global (MasterReport, CurrentReport, CurrentPage, CurrentBand or "
                             "CurrentView) set";
            MasterReport = nullptr;
            CurrentReport = nullptr;
            CurrentPage = nullptr;
            CurrentBand = nullptr;
            CurrentView = nullptr;
        }
    }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalStateCheck);
    return true;
}();

}  // namespace
