/*
 * Builds the password prompt's texts from the engine's resource texts and shows them through an
 * exchangeable prompt. The typed text lives only in text_, which is wiped before each showing, on
 * cancel and when the form is destroyed. AskTemplatePassword combines one showing with a
 * comparison that walks every byte of both texts before answering.
 */
#include "engine/progress/password_form.h"

#include <algorithm>
#include <utility>

#include "engine/locale.h"

namespace vl {

namespace {

constexpr int kOkTextId = 55000;
constexpr int kCancelTextId = 55001;
constexpr int kPasswordCaptionTextId = 55653;
constexpr int kPasswordPromptTextId = 55654;
constexpr int kPasswordRetypeTextId = 55655;

}  // namespace

TvlPasswForm::TvlPasswForm(std::unique_ptr<TvlPasswordPrompt> prompt)
    : prompt_(prompt ? std::move(prompt) : CreatePasswordPrompt()) {
    SetTexts();
}

TvlPasswForm::~TvlPasswForm() {
    WipeText(text_);
}

void TvlPasswForm::SetTexts() {
    texts_.caption = LoadResourceText(kPasswordCaptionTextId);
    texts_.prompt = LoadResourceText(kPasswordPromptTextId);
    texts_.ok = LoadResourceText(kOkTextId);
    texts_.cancel = LoadResourceText(kCancelTextId);
}

void TvlPasswForm::AskToRetype() {
    texts_.prompt = LoadResourceText(kPasswordRetypeTextId);
}

int TvlPasswForm::ShowModal() {
    // Wipes any earlier answer first, so a second showing after AskToRetype starts from nothing.
    WipeText(text_);
    if (prompt_->Ask(texts_, text_)) return 1;
    // Wiping again keeps Text() empty on cancel even if a prompt filled typed anyway.
    WipeText(text_);
    return 2;
}

void WipeText(std::string &text) {
    // Writing through volatile stops the compiler from dropping the stores as dead before clear().
    volatile char *bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
    text.clear();
}

bool SamePassword(const std::string &typed, const std::string &stored) {
    const std::size_t length = std::max(typed.size(), stored.size());
    // A length difference alone marks a mismatch, and the shorter text is padded with zero bytes
    // so the loop still runs the full maximum length. For example, "ab" against "abc" starts at 1,
    // and its third step compares 0 with 'c'.
    unsigned difference = typed.size() == stored.size() ? 0u : 1u;
    for (std::size_t i = 0; i < length; ++i) {
        const auto a = static_cast<unsigned char>(i < typed.size() ? typed[i] : 0);
        const auto b = static_cast<unsigned char>(i < stored.size() ? stored[i] : 0);
        difference |= static_cast<unsigned>(a ^ b);
    }
    return difference == 0;
}

bool AskTemplatePassword(const std::string &stored, std::unique_ptr<TvlPasswordPrompt> prompt) {
    TvlPasswForm form(std::move(prompt));
    // On cancel the comparison is skipped, so Cancel counts as a wrong password.
    return form.ShowModal() == 1 && SamePassword(form.Text(), stored);
}

}  // namespace vl
