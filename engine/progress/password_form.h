#pragma once

#include <memory>
#include <string>

#include "engine/progress/dialog_seams.h"

// The prompt for a template's password. Loading a protected template asks for the password
// and opens the template only on an exact match; the designer's report options use the same
// prompt twice to have a new password typed, the second time asking to retype it. The typed
// text is never logged or shown, and is wiped from memory when the form goes.
namespace vl {

class TvlPasswForm {
public:
    // Without a prompt, the installed one (or the headless one, which cancels) is used.
    explicit TvlPasswForm(std::unique_ptr<TvlPasswordPrompt> prompt = nullptr);
    ~TvlPasswForm();
    TvlPasswForm(const TvlPasswForm &) = delete;
    TvlPasswForm &operator=(const TvlPasswForm &) = delete;

    // Caption, prompt lines and button texts from the engine's texts.
    void SetTexts();
    // For the second showing of a new password's prompt: its one line asks to retype it
    // ("Retype password for validate" in place of "Enter password for opening report").
    void AskToRetype();
    const TvlPasswordTexts &Texts() const { return texts_; }

    // 1 (OK) with the typed text in Text(), or 2 (Cancel, Escape, closing) with Text() empty.
    int ShowModal();
    const std::string &Text() const { return text_; }

private:
    std::unique_ptr<TvlPasswordPrompt> prompt_;
    TvlPasswordTexts texts_;
    std::string text_;
};

// Overwrites the text's bytes before emptying it, so a password does not linger in freed memory.
void WipeText(std::string &text);

// Compares the whole of both texts, taking as long for a near miss as for a far one.
bool SamePassword(const std::string &typed, const std::string &stored);

// Asks for the password of a protected template: true only when the prompt was confirmed and
// the typed text equals `stored` exactly (an empty entry opens only a template whose stored
// password is empty too). Cancel counts as a wrong password.
bool AskTemplatePassword(const std::string &stored, std::unique_ptr<TvlPasswordPrompt> prompt = nullptr);

}  // namespace vl
