/*
 * Runs every case on both text editors through their common TvlTextEditorBase: TvlEditorForm with
 * a syntax memo, and TvlEditorForm1 with a plain text script pane. Open sets the runModal hook, so
 * the modal run inside OpenEditor calls the test's lambda while the editor is open, then returns
 * the form's result. Tests drive the panes by calling click handlers or sending key events.
 * FakeDesigner supplies the picked field and records change notifications and field picks, which
 * the tests check afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <functional>
#include <memory>
#include <vector>

#include "designer/editors/editor_form.h"
#include "designer/editors/editor_form1.h"
#include "designer/memo/syntax_memo.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/picture/picture_view.h"
#include "engine/script/report_interpreter.h"
#include "preview/controls/placement.h"
#include "preview/controls/speed_button.h"
#include "preview/services/context_help.h"
#include "tests/designer/editors/editor_test_support.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

enum class EditorKind { SyntaxMemo, Plain };

// Both editors run the same cases: the script pane is the only part that differs.
class EditorFormTest : public vl_test::DesignerFixture, public ::testing::WithParamInterface<EditorKind> {
protected:
    EditorFormTest() {
        // One editor is built per test and reused by every Open call in it, so settings such as
        // the script pane switch carry from one object to the next.
        if (GetParam() == EditorKind::SyntaxMemo)
            editor_ = std::make_unique<TvlEditorForm>();
        else
            editor_ = std::make_unique<TvlEditorForm1>();
    }

    TvlTextEditorBase &Editor() { return *editor_; }

    void SetScript(const QString &text) {
        // Only the script widget differs: a dynamic_cast to TvlEditorForm tells the syntax memo
        // apart from the plain text pane.
        if (auto *syntax = dynamic_cast<TvlEditorForm *>(editor_.get()))
            syntax->SyntaxMemo()->Lines().SetText(text);
        else
            static_cast<TvlEditorForm1 &>(*editor_).PlainScriptMemo()->setPlainText(text);
    }

    // Opens the editor on view; while it is "shown", during runs and answers with the form's
    // result, as a modal run would end.
    int Open(TvlView &view, const std::function<void(TvlTextEditorBase &)> &during) {
        // The std::function is copied into the hook, so the lambda stays valid after Open returns.
        // The hook's return value becomes OpenEditor's result.
        runModal = [this, during](QDialog &) {
            during(*editor_);
            return editor_->result();
        };
        return editor_->OpenEditor(view);
    }

    static void Press(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Only a key press is sent, delivered at once by sendEvent, which is enough for the key
        // handlers tested here.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }

    vl_test::FakeDesigner designer;
    std::unique_ptr<TvlTextEditorBase> editor_;
};

}  // namespace

TEST_P(EditorFormTest, NewTextObjectOpensWithTheDefaultScriptAndOkStoresItEmpty) {
    TvlMemoView text;
    text.Memo.SetText("old");
    QString shownScript;
    const int result = Open(text, [&](TvlTextEditorBase &editor) {
        shownScript = editor.ScriptText();
        EXPECT_EQ(editor.M1()->toPlainText(), "old");
        editor.M1()->setPlainText("first\nsecond");
        editor.OkBtnClick();
    });
    EXPECT_EQ(result, mrOk);
    // simplified collapses whitespace and line breaks, so any layout of the default script matches
    // "begin end".
    EXPECT_EQ(shownScript.simplified(), "begin end");
    // An unchanged default script is stored as no lines. Memo text is stored with CRLF breaks and
    // a final CRLF.
    EXPECT_EQ(text.ScriptLines.Count(), 0);
    EXPECT_EQ(text.Memo.Text(), "first\r\nsecond\r\n");
    // One OK gives exactly one before-change and one after-change notification, and marks the
    // designer modified.
    EXPECT_EQ(designer.beforeChanges, 1);
    EXPECT_EQ(designer.afterChanges, 1);
    EXPECT_TRUE(designer.modified);
}

TEST_P(EditorFormTest, OkWithoutChangesKeepsEveryLine) {
    TvlMemoView text;
    // The empty first and last lines must survive, giving three lines and a trailing empty one in
    // the text.
    for (const char *line : {"", "middle", ""}) text.Memo.Add(line);
    text.ScriptLines.SetText("begin\r\n  x := 1;\r\nend");
    Open(text, [](TvlTextEditorBase &editor) { editor.OkBtnClick(); });
    EXPECT_EQ(text.Memo.Count(), 3);
    EXPECT_EQ(text.Memo.Text(), "\r\nmiddle\r\n\r\n");
    EXPECT_EQ(text.ScriptLines.Text(), "begin\r\n  x := 1;\r\nend\r\n");
}

TEST_P(EditorFormTest, CancelLeavesTheObjectAsItWas) {
    TvlMemoView text;
    text.Memo.SetText("keep");
    text.ScriptLines.SetText("begin\r\n  x := 1;\r\nend");
    Open(text, [](TvlTextEditorBase &editor) {
        editor.M1()->setPlainText("changed");
        // Escape cancels: the edit is discarded and the designer gets no change notification.
        Press(editor.M1(), Qt::Key_Escape);
    });
    EXPECT_EQ(Editor().result(), mrCancel);
    EXPECT_EQ(text.Memo.Text(), "keep\r\n");
    EXPECT_EQ(text.ScriptLines.Count(), 3);
    EXPECT_EQ(designer.beforeChanges, 0);
}

TEST_P(EditorFormTest, F1ShowsTheTopicOfThePaneWithTheKey) {
    std::vector<int> shown;
    const TvlContextHelp saved = ContextHelp();
    // The global help hook is swapped for a recorder and restored after Open. The memo pane,
    // script pane and form itself report topics 30, 20 and 11.
    ContextHelp() = [&shown](QWidget &, int helpContext) { shown.push_back(helpContext); };
    TvlMemoView text;
    Open(text, [](TvlTextEditorBase &editor) {
        Press(editor.M1(), Qt::Key_F1);
        Press(editor.ScriptMemo(), Qt::Key_F1);
        Press(&editor, Qt::Key_F1);
        editor.OkBtnClick();
    });
    ContextHelp() = saved;
    EXPECT_EQ(shown, (std::vector<int>{30, 20, 11}));
}

TEST_P(EditorFormTest, OneLineBeginEndIsTheDefaultOnlyInTheSyntaxEditor) {
    TvlMemoView text;
    Open(text, [this](TvlTextEditorBase &editor) {
        SetScript("BEGIN END");
        editor.OkBtnClick();
    });
    // The syntax editor stores a one-line BEGIN END as the empty default, while the plain editor
    // keeps it as one line.
    EXPECT_EQ(text.ScriptLines.Count(), GetParam() == EditorKind::SyntaxMemo ? 0 : 1);
}

TEST_P(EditorFormTest, BandOpensWithTheScriptPaneOnly) {
    TvlBandView band;
    band.ScriptLines.SetText("begin\r\n  Visible := True;\r\nend");
    Open(band, [](TvlTextEditorBase &editor) {
        // A band has no text, so the memo pane and splitter are hidden and the script pane is
        // active.
        EXPECT_TRUE(editor.MemoPanel()->isHidden());
        EXPECT_TRUE(editor.Splitter()->isHidden());
        EXPECT_FALSE(editor.ScriptPanel()->isHidden());
        EXPECT_EQ(editor.ActiveMemo(), editor.ScriptMemo());
        TvlSpeedButton &scriptButton = *editor.Button("ScriptBtn");
        scriptButton.SetDown(false);
        // Clicking ScriptBtn while it is up sets it down and keeps the script pane shown, placed
        // below the top panel.
        editor.ScriptBtnClick();
        EXPECT_TRUE(scriptButton.Down());
        EXPECT_FALSE(editor.ScriptPanel()->isHidden());
        EXPECT_EQ(editor.ScriptPanel()->geometry().top(), TvlTextEditorBase::kPanel1Height_px);
    });
    // The pane switch of full objects is not touched by a band.
    EXPECT_TRUE(Editor().ScriptPaneSwitch());
}

// Each edit button shows its letters: dark strokes on the flat button's face.
TEST_P(EditorFormTest, TheEditButtonsShowTheirLetters) {
    for (const char *name :
         {"InsExprBtn", "InsDBBtn", "CutBtn", "CopyBtn", "PasteBtn", "WordWrapBtn", "ScriptBtn"}) {
        SCOPED_TRACE(name);
        TvlSpeedButton *button = Editor().Button(name);
        ASSERT_NE(button, nullptr);
        const QImage image = button->grab().toImage();
        int dark = 0;
        // A pixel counts as dark below gray 96, and at least six dark pixels means something is
        // drawn on the face.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        EXPECT_GE(dark, 6) << "the button shows no letters";
    }
}

TEST_P(EditorFormTest, ScriptPaneSwitchLastsToTheNextObject) {
    TvlMemoView first;
    Open(first, [](TvlTextEditorBase &editor) {
        editor.Button("ScriptBtn")->SetDown(false);
        // Clicking ScriptBtn here hides the script pane and splitter, and that state must still
        // hold when the picture opens next.
        editor.ScriptBtnClick();
        EXPECT_TRUE(editor.ScriptPanel()->isHidden());
        EXPECT_TRUE(editor.Splitter()->isHidden());
    });
    TvlPictureView second;
    Open(second, [](TvlTextEditorBase &editor) {
        EXPECT_FALSE(editor.Button("ScriptBtn")->Down());
        EXPECT_TRUE(editor.ScriptPanel()->isHidden());
    });
}

TEST_P(EditorFormTest, RestrictionsMakeThePanesReadOnly) {
    // A non-empty field makes Insert in the script pane change the script unless rfDontEditScript
    // forbids it.
    designer.field = "[Field]";
    for (const uint16_t restrictions : {rfDontEditMemo, rfDontEditScript}) {
        TvlMemoView text;
        text.Restrictions = restrictions;
        Open(text, [&](TvlTextEditorBase &editor) {
            EXPECT_EQ(editor.M1()->isReadOnly(), restrictions == rfDontEditMemo);
            const QString scriptBefore = editor.ScriptText();
            Press(editor.ScriptMemo(), Qt::Key_Insert);
            EXPECT_EQ(editor.ScriptText() == scriptBefore, restrictions == rfDontEditScript);
        });
    }
}

TEST_P(EditorFormTest, InsertPicksADataFieldIntoThePaneThatHadTheFocus) {
    designer.field = "[Orders.Total]";
    TvlMemoView text;
    Open(text, [this](TvlTextEditorBase &editor) {
        Press(editor.M1(), Qt::Key_Insert);
        EXPECT_EQ(editor.M1()->toPlainText(), "[Orders.Total]");
        Press(editor.ScriptMemo(), Qt::Key_Insert);
        EXPECT_TRUE(editor.ScriptText().contains("[Orders.Total]"));
        // With a modifier Insert is the pane's own key (Ctrl+Insert copies).
        Press(editor.M1(), Qt::Key_Insert, Qt::ControlModifier);
        // Ctrl+Insert did not ask for a field, so only the two plain Insert presses count.
        EXPECT_EQ(designer.fieldPicks, 2);
        designer.field.clear();
        // The button asks for a field even when the pick comes back empty, and an empty pick
        // leaves the memo text unchanged.
        editor.InsDBBtnClick();
        EXPECT_EQ(designer.fieldPicks, 3);
        EXPECT_EQ(editor.M1()->toPlainText(), "[Orders.Total]");
    });
}

TEST_P(EditorFormTest, CtrlEnterWithABrokenScriptShowsTheErrorAndStaysOpen) {
    TvlMemoView text;
    text.ScriptLines.SetText("begin\r\n  x := 1;\r\n  y := (2;\r\nend");
    rtl::TStringList compiled;
    rtl::TStringList errors;
    // The same interpreter compiles the broken script so that the expected message and error line
    // come from it rather than being written out.
    GlobalInterpreter->CompileScript(text.ScriptLines, compiled, errors);
    ASSERT_GT(errors.Count(), 0);
    const TvlScriptErrorPlace place = ParseScriptErrorPlace(errors[0]);
    ASSERT_GE(place.Line, 1);

    Open(text, [&](TvlTextEditorBase &editor) {
        Press(editor.ScriptMemo(), Qt::Key_Return, Qt::ControlModifier);
        // A failed compile leaves the result at mrNone, so the window stays open.
        EXPECT_EQ(editor.result(), mrNone);
        if (auto *syntax = dynamic_cast<TvlEditorForm *>(&editor)) {
            EXPECT_EQ(syntax->SyntaxMemo()->Model().Message().toStdString(), errors[0]);
            EXPECT_EQ(syntax->SyntaxMemo()->Model().Cursor().Line, place.Line);
        } else {
            auto &plain = static_cast<TvlEditorForm1 &>(editor);
            EXPECT_FALSE(plain.ErrorPanel()->isHidden());
            EXPECT_EQ(plain.ErrorPanel()->text().toStdString(), " " + errors[0]);
            // Block numbers start at 0 and script error lines at 1, hence the minus one.
            EXPECT_EQ(plain.PlainScriptMemo()->textCursor().blockNumber(), place.Line - 1);
            // Any key hides the panel again.
            Press(editor.ScriptMemo(), Qt::Key_Left);
            EXPECT_TRUE(plain.ErrorPanel()->isHidden());
        }
        // Mended, Ctrl+Enter in the memo pane closes the window.
        SetScript("begin\n  x := 1;\nend");
        // After the mend, Ctrl+Return in the memo pane also compiles and closes with mrOk, storing
        // three script lines.
        Press(editor.M1(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(editor.result(), mrOk);
    });
    EXPECT_EQ(text.ScriptLines.Count(), 3);
}

TEST_P(EditorFormTest, ErrorAtTheEndOfTheTextPutsTheCursorOnTheLastLine) {
    TvlMemoView text;
    text.ScriptLines.SetText("begin\r\n  x := 1;");
    Open(text, [](TvlTextEditorBase &editor) {
        editor.OkBtnClick();
        EXPECT_EQ(editor.result(), mrNone);
        if (auto *syntax = dynamic_cast<TvlEditorForm *>(&editor))
            EXPECT_EQ(syntax->SyntaxMemo()->Model().Cursor().Line, 2);
        else
            EXPECT_EQ(static_cast<TvlEditorForm1 &>(editor).PlainScriptMemo()->textCursor().blockNumber(), 1);
    });
}

TEST_P(EditorFormTest, StoredSettingsOutsideTheWindowTakeDefaultsAndClamp) {
    rtl::TMemorySettings &settings = Settings(RegistryRootPath);
    const std::string section = "Form\\TvlDesignerForm";
    // A splitter position past the window, a text font size of "0" and a script size of "12.5" go
    // into the section the editor reads.
    settings.WriteInteger(section, "SplitterPos", 5000);
    settings.WriteString(section, "TextFontSize", "0");
    settings.WriteString(section, "ScriptFontSize", "12.5");
    settings.WriteBool(section, "UseDefaultFont", false);
    TvlPictureView picture;
    Open(picture, [](TvlTextEditorBase &editor) {
        // The stored text font size 0 is replaced by 10.
        EXPECT_EQ(editor.M1()->font().pointSize(), 10);
        EXPECT_GE(editor.ScriptPanel()->height(), 0);
        EXPECT_LE(editor.Splitter()->geometry().bottom(), editor.height());
        EXPECT_GE(editor.MemoPanel()->height(), 0);
    });
    // On close the editor writes the splitter position back, clamped between the top panel height
    // and its own height.
    const int written = settings.ReadInteger(section, "SplitterPos", -1);
    EXPECT_GE(written, TvlTextEditorBase::kPanel1Height_px);
    EXPECT_LE(written, Editor().height());
}

INSTANTIATE_TEST_SUITE_P(BothEditors, EditorFormTest,
                         ::testing::Values(EditorKind::SyntaxMemo, EditorKind::Plain),
                         [](const ::testing::TestParamInfo<EditorKind> &info) {
                             // The instantiation names become the test name suffixes, so a failure
                             // shows which editor it ran on.
                             return info.param == EditorKind::SyntaxMemo ? std::string("SyntaxMemo")
                                                                         : std::string("Plain");
                         });
