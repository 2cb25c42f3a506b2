#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/progress/dialog_seams.h"

// Windows without a screen: what the engine uses when no real windows are installed, and what
// tests script to stand in for a person.
namespace vl {

// Runs the work at once inside RunModal. Scripted, it presses Cancel before the work or at
// the n-th ProcessEvents, as a person would between two pages.
class TvlHeadlessProgressWindow : public TvlProgressWindow {
public:
    // 0: never; n: Cancel is pressed during the n-th ProcessEvents.
    int CancelOnEvent = 0;
    // Cancel is pressed before the posted work arrives.
    bool CancelBeforeWork = false;
    // Called during every ProcessEvents with its number (1 for the first): what happens in the
    // world while the work waits for the window, such as a file changing under a reader.
    std::function<void(int event)> OnEvent;

    void RunModal(const std::function<void()> &work, const std::function<void()> &cancel) override;
    void Finish() override { finished_ = true; }
    void SetText(TvlProgressText which, const std::string &text) override;
    void ProcessEvents() override;
    void SetVisible(bool visible) override { visible_ = visible; }

    const std::string &Text(TvlProgressText which) const { return texts_[static_cast<int>(which)]; }
    // Every Label1 text set while shown, in order.
    const std::vector<std::string> &Label1History() const { return label1History_; }
    int EventCount() const { return events_; }
    int RunCount() const { return runs_; }
    int WorkCount() const { return works_; }
    bool Visible() const { return visible_; }
    bool Finished() const { return finished_; }

private:
    std::string texts_[4];
    std::vector<std::string> label1History_;
    std::function<void()> cancel_;
    int events_ = 0;
    int runs_ = 0;
    int works_ = 0;
    bool visible_ = false;
    bool finished_ = false;
};

// Answers with a fixed text, or as if cancelled when it has none. It keeps the texts it was
// shown (never the answer) for tests to look at.
class TvlCannedPasswordPrompt : public TvlPasswordPrompt {
public:
    explicit TvlCannedPasswordPrompt(std::optional<std::string> answer = std::nullopt)
        : answer_(std::move(answer)) {}

    bool Ask(const TvlPasswordTexts &texts, std::string &typed) override;

    int AskCount() const { return asks_; }
    const TvlPasswordTexts &LastTexts() const { return lastTexts_; }

private:
    std::optional<std::string> answer_;
    TvlPasswordTexts lastTexts_;
    int asks_ = 0;
};

}  // namespace vl
