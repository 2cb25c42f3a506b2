/*
 * Exercises the report options and designer options dialogs, opened through the designer window's
 * handlers N8Click and N14Click. Password prompts come from a factory that the fixture points at
 * ScriptedPrompt, which answers from the passwords deque and logs each prompt's text. Each dialog
 * is handed to runModal, which sets its controls and returns the result. Settings land in the
 * in-memory store reached through Stored. ShowBandTitles and the locale's localized-names switch
 * are global, so the fixture saves or resets them when it is torn down.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <deque>
#include <memory>
#include <string>

#include "designer/controls/flat_combo.h"
#include "designer/controls/font_combo.h"
#include "designer/dialogs/designer_options.h"
#include "designer/dialogs/report_options.h"
#include "designer/window/designer_form.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/progress/dialog_seams.h"
#include "preview/controls/placement.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

// Answers the password prompts in turn; nullopt cancels.
class ScriptedPrompt : public TvlPasswordPrompt {
public:
    // Holds a reference, not a copy, so each answer used here is popped from the fixture's deque
    // and the next N8Click sees only what is left.
    explicit ScriptedPrompt(std::deque<std::optional<std::string>> &answers) : answers_(answers) {}
    // An empty deque or a nullopt at the front both mean Cancel; a nullopt is popped so the next
    // prompt moves on, while an empty deque stays empty.
    bool Ask(const TvlPasswordTexts &texts, std::string &typed) override {
        promptsShown.push_back(texts.prompt);
        if (answers_.empty() || !answers_.front()) {
            if (!answers_.empty()) answers_.pop_front();
            return false;
        }
        typed = *answers_.front();
        answers_.pop_front();
        return true;
    }
    // Static, so the log outlives each prompt the factory builds; the fixture clears it at the
    // start of every test.
    static inline std::vector<std::string> promptsShown;

private:
    std::deque<std::optional<std::string>> &answers_;
};

class OptionsDialogsTest : public vl_test::DesignerFixture {
protected:
    // Saves ShowBandTitles before the test can change it, and sends every password prompt to a
    // ScriptedPrompt reading this fixture's deque.
    OptionsDialogsTest() : savedTitles_(ShowBandTitles) {
        SetPasswordPromptFactory([this] { return std::make_unique<ScriptedPrompt>(passwords); });
        ScriptedPrompt::promptsShown.clear();
    }
    // Undoes the global changes: clears the prompt factory, restores band titles and turns
    // localized property names off.
    ~OptionsDialogsTest() override {
        SetPasswordPromptFactory({});
        ShowBandTitles = savedTitles_;
        CurrentLocale().SetLocalizedPropNames(false);
    }

    // The settings section under RegistryRootPath, where the designer keeps its form values.
    rtl::TMemorySettings &Stored() { return Settings(RegistryRootPath); }

    std::deque<std::optional<std::string>> passwords;

private:
    uint8_t savedTitles_;
};

// The comment is stored with CRLF, shown in M1 with LF, and written back with CRLF.
TEST_F(OptionsDialogsTest, ReportOptionsApplyTheSwitchesAndTheDescription) {
    TvlReport &report = MakeReport();
    report.ReportInfo.Comment = "first\r\nsecond";
    report.ReportInfo.Name = "Invoice";
    TvlDesignerForm form(vl::MasterReport, true);
    runModal = [](QDialog &dialog) {
        auto &options = static_cast<TvlDocOptForm &>(dialog);
        EXPECT_EQ(options.M1()->toPlainText(), "first\nsecond");
        EXPECT_EQ(options.Edit(1)->text(), "Invoice");
        EXPECT_TRUE(options.CB1()->isChecked());
        EXPECT_EQ(options.LB1()->count(), 1);
        EXPECT_EQ(options.LB1()->currentRow(), 0);
        options.CB1()->setChecked(false);
        options.CB2()->setChecked(true);
        options.M1()->setPlainText("one\ntwo");
        options.Edit(2)->setText("Ann");
        options.Edit(6)->setText("42");
        return mrOk;
    };
    form.N8Click();
    // Unchecking CB1 gives UseDefaultPrinter -1 and checking CB2 sets TwoPass; the edits fill
    // Author and VersionBuild.
    EXPECT_EQ(report.UseDefaultPrinter, -1);
    EXPECT_NE(report.TwoPass, 0);
    EXPECT_EQ(report.ReportInfo.Comment, "one\r\ntwo");
    EXPECT_EQ(report.ReportInfo.Author, "Ann");
    EXPECT_EQ(report.ReportInfo.VersionBuild, "42");
    EXPECT_TRUE(form.GetModified());

    // Cancel changes nothing.
    runModal = [](QDialog &dialog) {
        static_cast<TvlDocOptForm &>(dialog).Edit(2)->setText("Bob");
        return mrCancel;
    };
    // Cleared first, so the false read afterwards shows that the cancelled run did not set it.
    form.SetModified(false);
    form.N8Click();
    EXPECT_EQ(report.ReportInfo.Author, "Ann");
    EXPECT_FALSE(form.GetModified());
}

// OK or Cancel, the page is shown again (on the paper the printer chosen gives it), which empties
// the selection; only OK applies the options and marks the template modified.
TEST_F(OptionsDialogsTest, ReportOptionsShowThePageAgainEitherWay) {
    TvlReport &report = MakeReportWithOneText();
    TvlView &view = *report.Pages().Page(0)->FindObject("Memo1");
    std::vector<TvlChangeNotice> notices;
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.Document().Select({&view}, &view);
    ASSERT_EQ(form.CurrentObject(), &view);
    form.SetModified(false);
    // Collects every change notice from here on; the cancelled run must produce exactly one,
    // page-shown and not modified.
    form.Document().Listen([&notices](const TvlChangeNotice &notice) { notices.push_back(notice); });

    runModal = [](QDialog &dialog) {
        static_cast<TvlDocOptForm &>(dialog).CB2()->setChecked(true);
        return mrCancel;
    };
    form.N8Click();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices.back().Has(chPageShown));
    EXPECT_FALSE(notices.back().Has(chModified));
    EXPECT_EQ(form.SelectedCount(), 0);
    EXPECT_EQ(form.CurPage(), report.Pages().Page(0));
    // TwoPass stays 0: CB2 was checked, but Cancel applies nothing.
    EXPECT_EQ(report.TwoPass, 0);
    EXPECT_FALSE(form.GetModified());

    // Selects again, because the cancelled run emptied the selection.
    form.Document().Select({&view}, &view);
    notices.clear();
    runModal = [](QDialog &) { return mrOk; };
    form.N8Click();
    ASSERT_FALSE(notices.empty());
    EXPECT_TRUE(notices.back().Has(chPageShown));
    EXPECT_EQ(form.SelectedCount(), 0);
    EXPECT_TRUE(form.GetModified());
}

TEST_F(OptionsDialogsTest, ANewPasswordMustBeTypedTwiceAlike) {
    TvlReport &report = MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    runModal = [](QDialog &dialog) {
        static_cast<TvlDocOptForm &>(dialog).CB3()->setChecked(true);
        return mrOk;
    };
    struct Case {
        std::deque<std::optional<std::string>> answers;
        bool protectedAfter;
        std::string password;
    };
    // In order: a mismatch, a cancel at the first prompt, a cancel at the second, then a match;
    // only the match stores the password and sets protection.
    const Case cases[] = {
        {{"secret", "secreT"}, false, ""},
        {{std::nullopt}, false, ""},
        {{"secret", std::nullopt}, false, ""},
        {{"secret", "secret"}, true, "secret"},
    };
    for (const Case &c : cases) {
        // Resets before each case, so the checked CB3 counts as a new password every round and the
        // prompts are asked again.
        report.ReportInfo.PasswordProtected = 0;
        report.ReportInfo.Password.clear();
        passwords = c.answers;
        form.N8Click();
        EXPECT_EQ(report.ReportInfo.PasswordProtected != 0, c.protectedAfter);
        EXPECT_EQ(report.ReportInfo.Password, c.password);
    }
    // The second prompt asks to retype, in the one line where the first asked to enter.
    EXPECT_EQ(
        ScriptedPrompt::promptsShown,
        (std::vector<std::string>{"Enter password for opening report", "Retype password for validate",
                                  "Enter password for opening report", "Enter password for opening report",
                                  "Retype password for validate", "Enter password for opening report",
                                  "Retype password for validate"}));

    // Already protected: no question while the box stays checked; unchecking clears it.
    passwords.clear();
    ScriptedPrompt::promptsShown.clear();
    // Protected now with "secret"; CB3 stays checked, so no prompt is shown and the password is
    // kept.
    form.N8Click();
    EXPECT_TRUE(ScriptedPrompt::promptsShown.empty());
    EXPECT_EQ(report.ReportInfo.Password, "secret");
    runModal = [](QDialog &dialog) {
        static_cast<TvlDocOptForm &>(dialog).CB3()->setChecked(false);
        return mrOk;
    };
    // Unchecking clears both the flag and the password without any prompt.
    form.N8Click();
    EXPECT_EQ(report.ReportInfo.PasswordProtected, 0);
    EXPECT_EQ(report.ReportInfo.Password, "");
}

TEST_F(OptionsDialogsTest, DesignerOptionsFillAndApplyInTheWindow) {
    MakeReport();
    // Written before the window opens, so Prefs read a step of 8, and Radio(2) is the box shown
    // checked for it.
    Stored().WriteInteger("Form\\TvlDesignerForm", "GridSize", 8);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    ASSERT_EQ(form.Prefs().GridSize, 8);
    runModal = [](QDialog &dialog) {
        auto &options = static_cast<TvlDesOptionsForm &>(dialog);
        EXPECT_TRUE(options.Radio(2)->isChecked());
        EXPECT_TRUE(options.Radio(9)->isChecked());
        options.CheckBox(1)->setChecked(false);
        options.CheckBox(3)->setChecked(false);  // coloured buttons off: grayed
        options.CheckBox(5)->setChecked(false);  // band titles
        options.CheckBox(6)->setChecked(false);  // live redraw
        options.CheckBox(7)->setChecked(true);   // localized names
        options.CheckBox(8)->setChecked(true);   // disable undo
        options.CheckBox(9)->setChecked(false);  // syntax highlight
        options.Radio(3)->setChecked(true);
        options.Radio(7)->setChecked(true);
        options.Radio(10)->setChecked(true);
        return mrOk;
    };
    // Applies to the window's Prefs and to the globals: band titles off also sets ShowBandTitles
    // to 0, and localized names reach the current locale.
    form.N14Click();
    const TvlDesignerPrefs &prefs = form.Prefs();
    EXPECT_FALSE(prefs.GridShow);
    EXPECT_TRUE(prefs.GrayButtons);
    EXPECT_FALSE(prefs.BandTitles);
    EXPECT_EQ(ShowBandTitles, 0);
    EXPECT_EQ(prefs.Selection, 0);
    EXPECT_TRUE(prefs.LocalizedPropNames);
    EXPECT_TRUE(CurrentLocale().LocalizedPropNames());
    EXPECT_TRUE(prefs.DisableUndo);
    EXPECT_FALSE(prefs.SyntaxHighlight);
    // After Radio(3) the grid step reads 18.
    EXPECT_EQ(prefs.GridSize, 18);
    EXPECT_EQ(prefs.Units, duMillimetres);
    EXPECT_EQ(prefs.PagePosition, ppLeft);
}

// A stored step of 5 matches none of the three grid radios; Chosen still returns 18 with none of
// them checked.
TEST_F(OptionsDialogsTest, AGridStepWithoutAChoiceShowsNoneAndOkSetsEighteen) {
    TvlDesignerPrefs prefs;
    prefs.GridSize = 5;
    TvlDesOptionsForm options;
    options.ReadFrom(prefs);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(options.Radio(i)->isChecked()) << i;
    EXPECT_EQ(options.Chosen(prefs).GridSize, 18);
}

// The font settings reach the store only after OK, and only when the size is valid.
TEST_F(OptionsDialogsTest, TheEditorTabWritesItsFiveValuesOnlyOnOk) {
    MakeReport();
    TvlDesignerForm form(vl::MasterReport, true);
    const std::string section = "Form\\TvlDesignerForm";
    // Builds a handler that switches from ERB1 to ERB2, which enables the font name box, then
    // types the given text size; it always returns mrOk.
    auto editorTab = [](const char *size) {
        return [size](QDialog &dialog) {
            auto &options = static_cast<TvlDesOptionsForm &>(dialog);
            EXPECT_TRUE(options.ERB1()->isChecked());
            EXPECT_FALSE(options.TextFontNameCB()->isEnabled());
            options.ERB2()->setChecked(true);
            EXPECT_TRUE(options.TextFontNameCB()->isEnabled());
            options.TextFontNameCB()->setCurrentText("Times New Roman");
            options.TextFontSizeCB()->setCurrentText(size);
            options.ScriptFontSizeCB()->setCurrentText("12");
            return mrOk;
        };
    };
    // The same edits, but the run ends with Cancel, so TextFontName must not exist afterwards.
    runModal = [&](QDialog &dialog) {
        editorTab("11")(dialog);
        return mrCancel;
    };
    form.N14Click();
    // Both checks sit under one negation, so a missing section also passes.
    EXPECT_FALSE(Stored().SectionExists(section) && Stored().ValueExists(section, "TextFontName"));

    // A size that is no whole number from 1 to 200 writes nothing and is reported.
    for (const char *bad : {"abc", "0", "201", "9.5"}) {
        runModal = editorTab(bad);
        box.shown.clear();
        form.N14Click();
        // Each bad size shows exactly one message and leaves TextFontSize unwritten.
        EXPECT_FALSE(Stored().ValueExists(section, "TextFontSize")) << bad;
        EXPECT_EQ(box.shown.size(), 1u) << bad;
    }

    runModal = editorTab("11");
    form.N14Click();
    EXPECT_EQ(Stored().ReadString(section, "TextFontName", ""), "Times New Roman");
    EXPECT_EQ(Stored().ReadString(section, "TextFontSize", ""), "11");
    // Courier New is written although the handler never set it, so all five values are saved
    // together, not only the changed ones.
    EXPECT_EQ(Stored().ReadString(section, "ScriptFontName", ""), "Courier New");
    EXPECT_EQ(Stored().ReadString(section, "ScriptFontSize", ""), "12");
    EXPECT_FALSE(Stored().ReadBool(section, "UseDefaultFont", true));

    // The next opening shows what was written.
    TvlDesOptionsForm again;
    EXPECT_EQ(again.TextFontSizeCB()->currentText(), "11");
    EXPECT_TRUE(again.ERB2()->isChecked());
}

// Finds the label whose text matches the looked-up resource string, presses it at (2,2), and
// expects CheckBox(6) to go from unchecked to checked.
TEST_F(OptionsDialogsTest, TheLabelBesideTheContentsBoxTogglesIt) {
    TvlDesOptionsForm options;
    options.CheckBox(6)->setChecked(false);
    QLabel *label = nullptr;
    for (QLabel *candidate : options.findChildren<QLabel *>())
        if (candidate->text() == QString::fromStdString(LoadResourceText(53293))) label = candidate;
    ASSERT_NE(label, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    EXPECT_TRUE(options.CheckBox(6)->isChecked());
}

}  // namespace
