#pragma once

#include <functional>

// A report previewed in a panel of the program's own form leaves its prepared pages with the
// panel. Printing and export need them back in the report for their run and hand them to the
// panel again afterwards; the panel lives in the widget library, so it installs these two
// links when it is created. Unset, a report with a panel keeps printing what it holds.
namespace vl {

class TvlPreview;
class TvlReport;

struct TvlPreviewPanelLinks {
    // Gives the panel's pages back to its report.
    std::function<void(TvlPreview &panel)> Disconnect;
    // Lets the panel take the report's pages again and show them.
    std::function<void(TvlPreview &panel, TvlReport &report)> Connect;
    // Called first in a report's destructor: a panel showing the report's pages gives them
    // back (they die with the report) and forgets the report.
    std::function<void(TvlReport &report)> ReportDestroyed;
};

extern TvlPreviewPanelLinks PreviewPanelLinks;

// Takes a report's pages back from its panel for the lifetime of the scope, when the panel
// holds them (the report's own list is empty), and hands them back at its end, also when the
// work in between fails.
class TvlPanelPagesBorrow {
public:
    explicit TvlPanelPagesBorrow(TvlReport &report);
    ~TvlPanelPagesBorrow();
    TvlPanelPagesBorrow(const TvlPanelPagesBorrow &) = delete;
    TvlPanelPagesBorrow &operator=(const TvlPanelPagesBorrow &) = delete;

private:
    TvlReport &report_;
    TvlPreview *panel_ = nullptr;
};

}  // namespace vl
