/*
 * Tests the password dialog TvlPasswForm and the helpers beside it, using a canned prompt from the
 * headless dialogs that gives a preset answer (or a cancel) and records the texts it was shown.
 * ShowModal returns 1 when the prompt answers and 2 when it is cancelled, and AskToRetype changes
 * the prompt line used by the next ShowModal. AskTemplatePassword checks a typed password against
 * a stored one, while SamePassword and WipeText cover byte-wise comparison and clearing.
 */
#include "engine/progress/password_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/progress/headless_dialogs.h"

namespace vl {
namespace {

TEST(PasswordFormTest, TextsComeFromTheEngineTexts) {
    auto prompt = std::make_unique<TvlCannedPasswordPrompt>("x");
    // The raw pointer is taken before ownership moves into the form, so the test can still read
    // what the prompt was shown while the form lives.
    TvlCannedPasswordPrompt *seen = prompt.get();
    TvlPasswForm form(std::move(prompt));
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_EQ(form.Text(), "x");
    const TvlPasswordTexts &texts = seen->LastTexts();
    EXPECT_EQ(texts.caption, "Password");
    EXPECT_EQ(texts.prompt, "Enter password for opening report");
    EXPECT_EQ(texts.ok, "OK");
    EXPECT_EQ(texts.cancel, "Cancel");
}

// A new password's second prompt has one line, asking to retype it where the first asked to
// enter it; everything else stays.
TEST(PasswordFormTest, TheRetypePromptAsksInItsOneLine) {
    auto prompt = std::make_unique<TvlCannedPasswordPrompt>("x");
    TvlCannedPasswordPrompt *seen = prompt.get();
    TvlPasswForm form(std::move(prompt));
    ASSERT_EQ(form.ShowModal(), 1);
    EXPECT_EQ(seen->LastTexts().prompt, "Enter password for opening report");
    // Only the prompt line changes here; the checks below confirm the caption and both buttons are
    // the same as on the first showing.
    form.AskToRetype();
    ASSERT_EQ(form.ShowModal(), 1);
    const TvlPasswordTexts &texts = seen->LastTexts();
    EXPECT_EQ(texts.prompt, "Retype password for validate");
    EXPECT_EQ(texts.caption, "Password");
    EXPECT_EQ(texts.ok, "OK");
    EXPECT_EQ(texts.cancel, "Cancel");
}

// Case, a trailing space and a shorter prefix all fail; two empty strings open; a cancel never
// opens, even against an empty stored password.
TEST(PasswordFormTest, TemplateOpensOnlyOnAnExactMatch) {
    const struct {
        std::optional<std::string> typed;  // nullopt: the prompt was cancelled
        const char *stored;
        bool opens;
    } cases[] = {
        {"secret", "secret", true},
        {"Secret", "secret", false},
        {"secret ", "secret", false},
        {"secre", "secret", false},
        {"", "", true},
        {"", "secret", false},
        {"x", "", false},
        {std::nullopt, "", false},
        {std::nullopt, "secret", false},
    };
    // Each case gets a fresh prompt, and the streamed text names the failing case.
    for (const auto &c : cases)
        EXPECT_EQ(AskTemplatePassword(c.stored, std::make_unique<TvlCannedPasswordPrompt>(c.typed)), c.opens)
            << (c.typed ? "'" + *c.typed + "'" : "cancelled") << " against '" << c.stored << "'";
}

TEST(PasswordFormTest, CancelLeavesNoText) {
    // A canned prompt built without an answer acts as a cancel, so ShowModal gives 2 and Text
    // stays empty.
    TvlPasswForm form(std::make_unique<TvlCannedPasswordPrompt>());
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(form.Text(), "");
}

TEST(PasswordFormTest, WithoutInstalledPromptTheTemplateStaysClosed) {
    SetPasswordPromptFactory(nullptr);
    // The stored password is empty here, which opens with a canned empty answer, so the closed
    // result comes from the missing prompt and not from a mismatch.
    EXPECT_FALSE(AskTemplatePassword(""));
}

TEST(PasswordFormTest, SamePasswordComparesEveryByte) {
    EXPECT_TRUE(SamePassword("", ""));
    // Strings built with explicit lengths keep the embedded NUL; "a\0" of length 2 against "a"
    // must differ, so the comparison goes by length and every byte.
    EXPECT_TRUE(SamePassword(std::string("a\0b", 3), std::string("a\0b", 3)));
    EXPECT_FALSE(SamePassword(std::string("a\0", 2), "a"));
    EXPECT_FALSE(SamePassword("abc", "abd"));
    std::string text = "secret";
    WipeText(text);
    EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace vl
