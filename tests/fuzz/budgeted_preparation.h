#pragma once

#include <chrono>
#include <exception>

#include "engine/globals.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/report.h"

namespace vl_fuzz {

// What a preparation of a fuzzed template may cost before it is stopped, as a person would
// press Cancel: a counted data source may ask for millions of records. Work that does not
// stop when asked (a loop that never looks at the stop flag) still runs into the fuzzer's
// own timeout and is reported.
inline constexpr int kPageBudget = 500;
inline constexpr std::chrono::seconds kTimeBudget{3};

// Prepares a loaded template in direct mode (no progress window, no message box) and stops
// it at the page or time budget; returns the number of prepared pages. Shared by the fuzz
// target and the replay of its findings, so both run the same path.
inline int PrepareWithinBudget(vl::TvlReport &report) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeBudget;
    const auto checkBudget = [&report, deadline] {
        if (report.EMFPages().Count() > kPageBudget || std::chrono::steady_clock::now() > deadline)
            report.StopRequested = true;
    };
    report.ShowProgress = false;
    report.OnBeginPage = [checkBudget](int) { checkBudget(); };
    report.OnBeginBand = [checkBudget](vl::TvlBand *) { checkBudget(); };
    report.OnBeforePrint = [checkBudget](rtl::TStringList &, vl::TvlView *) { checkBudget(); };
    try {
        report.PrepareReport();
    } catch (const std::exception &) {
        // A run refused outright (one already under way) is an error, not a fault.
    }
    const int pages = report.EMFPages().Count();
    report.OnBeginPage = nullptr;
    report.OnBeginBand = nullptr;
    report.OnBeforePrint = nullptr;
    return pages;
}

}  // namespace vl_fuzz
