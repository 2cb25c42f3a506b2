#pragma once

#include <functional>
#include <memory>
#include <string>

// The engine's two windows, the progress window and the password prompt, seen from the engine:
// it knows only these interfaces, since it links no widget library. The program plugs the
// real windows in at start-up (preview/progress/install_dialogs.h); until then, and in tests,
// the headless forms of headless_dialogs.h answer without a person.
namespace vl {

enum class TvlProgressText { Caption, Label1, Label2, CancelButton };

class TvlProgressWindow {
public:
    virtual ~TvlProgressWindow() = default;

    // Shows the window modally. Once its event loop runs, the window calls `work` exactly once,
    // from a message it posted itself, so the work starts with the window on screen. Cancel,
    // Escape and the close button call `cancel` and leave the window open; it closes only when
    // Finish is called. Returns after Finish.
    virtual void RunModal(const std::function<void()> &work, const std::function<void()> &cancel) = 0;
    // Ends the modal loop: at once when the work has not started, else when it has returned.
    virtual void Finish() = 0;
    virtual void SetText(TvlProgressText which, const std::string &text) = 0;
    // Lets the window repaint and react to Cancel while the work runs.
    virtual void ProcessEvents() = 0;
    // Dialog pages hide the window while their own dialog is shown.
    virtual void SetVisible(bool visible) = 0;
};

struct TvlPasswordTexts {
    std::string caption;
    std::string prompt;
    std::string ok;
    std::string cancel;
};

class TvlPasswordPrompt {
public:
    virtual ~TvlPasswordPrompt() = default;
    // Asks modally with a masked entry. True and the typed text on OK; false on Cancel,
    // Escape or closing, with `typed` left empty.
    virtual bool Ask(const TvlPasswordTexts &texts, std::string &typed) = 0;
};

using TvlProgressWindowFactory = std::function<std::unique_ptr<TvlProgressWindow>()>;
using TvlPasswordPromptFactory = std::function<std::unique_ptr<TvlPasswordPrompt>()>;

// An empty factory restores the headless form.
void SetProgressWindowFactory(TvlProgressWindowFactory factory);
void SetPasswordPromptFactory(TvlPasswordPromptFactory factory);

// The installed window, or a headless one that runs the work at once.
std::unique_ptr<TvlProgressWindow> CreateProgressWindow();
// The installed prompt, or a headless one that answers as if cancelled: with no one to ask,
// a protected template stays closed.
std::unique_ptr<TvlPasswordPrompt> CreatePasswordPrompt();

}  // namespace vl
