#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/globals.h"
#include "engine/prepare/run_state.h"

namespace {

// The old names and the run state are one: a write through either is seen through the other.
TEST(RunState, TheGlobalNamesAreTheRunStatesFields) {
    vl::PageCounter = 7;
    vl::DocumentMode = vl::dmPrinting;
    vl::AppendY = 120;
    EXPECT_EQ(vl::RunState.PageCounter, 7);
    EXPECT_EQ(vl::RunState.DocumentMode, vl::dmPrinting);
    EXPECT_EQ(vl::RunState.AppendY, 120);
    vl::RunState = vl::TvlRunState{};
    EXPECT_EQ(vl::PageCounter, 0);
    EXPECT_EQ(vl::DocumentMode, vl::dmDesigning);
}

// Whatever a run changes, the scope puts back, also when the run ends by an exception, and an
// inner run leaves the outer one's state as it was.
TEST(RunState, AScopePutsEverythingBackAlsoAfterAnException) {
    const auto changeEverything = [](int n) {
        vl::MasterReport = reinterpret_cast<vl::TvlReport *>(0x10 * n);
        vl::CurrentPage = reinterpret_cast<vl::TvlPage *>(0x20 * n);
        vl::FirstPassMode = true;
        vl::PageCounter = n;
        vl::TotalPages = n + 1;
        vl::ErrorFlag = true;
        vl::ErrorMessage = "failed " + std::to_string(n);
        vl::HookViews.push_back(nullptr);
        vl::AggregateScanMode = true;
    };
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "left by an exception" : "left normally");
        changeEverything(1);
        const vl::TvlRunState outer = vl::RunState;
        try {
            vl::TvlRunScope run(vl::dmPrinting);
            EXPECT_EQ(vl::DocumentMode, vl::dmPrinting);
            EXPECT_EQ(vl::PageCounter, 1);  // a scope begins from the state it finds
            changeEverything(2);
            {
                vl::TvlRunScope inner;
                changeEverything(3);
            }
            EXPECT_EQ(vl::PageCounter, 2);
            EXPECT_EQ(vl::ErrorMessage, "failed 2");
            if (throws) throw std::runtime_error("run failed");
        } catch (const std::runtime_error &) {
        }
        EXPECT_TRUE(vl::RunState == outer);
        vl::RunState = vl::TvlRunState{};
    }
}

}  // namespace
