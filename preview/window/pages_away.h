#pragma once

#include <exception>
#include <string>

// Commands that let the engine work on the window's pages give them back to the report for
// the work and take them again afterwards. The guard makes "afterwards" certain: the pages
// are back in the window when the command ends, also when the engine failed.
namespace vl {

class TvlPreviewForm;

class TvlPagesAway {
public:
    explicit TvlPagesAway(TvlPreviewForm &window);
    ~TvlPagesAway();
    TvlPagesAway(const TvlPagesAway &) = delete;
    TvlPagesAway &operator=(const TvlPagesAway &) = delete;

private:
    TvlPreviewForm &window_;
};

// Shows an error of a command in the engine's error box: the command stops, the window stays.
void ShowCommandError(const std::exception &error);

}  // namespace vl
