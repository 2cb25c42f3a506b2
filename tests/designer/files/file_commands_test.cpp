/*
 * Checks the designer window's file commands and the questions and errors around them: New, Open,
 * Save, Save As, New from a template, Preview and closing. The fixture replaces the save and open
 * file dialogs with lambdas that log each request and answer with saveAnswer or openAnswer and the
 * chosen type index. Files go into the fixture's own folder. ShowDesigner builds a fresh one-page
 * report with one memo and a shown window on it. Message boxes are read from box.shown and
 * answered with box.answer, and modal dialogs go through runModal.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/dialogs/page_options_form.h"
#include "designer/files/about_form.h"
#include "designer/files/file_names.h"
#include "designer/files/template_forms.h"
#include "designer/window/designer_component.h"
#include "designer/window/designer_form.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/memo/memo_view.h"
#include "engine/prepared/prepared_pages.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/files/template_files_support.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

// A designer window on a one-page report, file dialogs that answer what the test sets and a
// folder of its own for the files.
class FileCommandsTest : public vl_test::DesignerFixture {
protected:
    // An empty answer acts as a cancelled dialog, and the type index written back is the file type
    // the user picked.
    FileCommandsTest() : folder_("commands") {
        DesignerDialogs().SaveFile = [this](QWidget *, TvlFileDialogRequest &request) {
            saveRequests.push_back(request);
            request.TypeIndex = saveTypeIndex;
            return saveAnswer;
        };
        DesignerDialogs().OpenFile = [this](QWidget *, TvlFileDialogRequest &request) {
            openRequests.push_back(request);
            request.TypeIndex = openTypeIndex;
            return openAnswer;
        };
    }
    // Clears the lock flags and the remembered template folder, which are globals that other tests
    // read.
    ~FileCommandsTest() override {
        DesignLockFlags = 0;
        CurrentTemplateDir.clear();
    }

    TvlDesignerForm &ShowDesigner(const std::string &memoName = "Memo1") {
        // A window edits its report until it goes: the old one goes before its report does.
        form_.reset();
        TvlReport &report = MakeReport();
        auto memo = std::make_unique<TvlMemoView>();
        memo->Name = memoName;
        memo->SetBounds(20, 30, 100, 18);
        memo->Memo.Add("Hello");
        // The memo starts at left 20, top 30 with the one line "Hello", and later tests check
        // these values after a round trip.
        report.Pages().Page(0)->Add(std::move(memo));
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        return *form_;
    }

    std::string File(const std::string &name) const { return folder_.File(name); }

    vl_test::TemplateFolder folder_;
    std::unique_ptr<TvlDesignerForm> form_;
    std::vector<TvlFileDialogRequest> saveRequests;
    std::vector<TvlFileDialogRequest> openRequests;
    std::string saveAnswer;
    std::string openAnswer;
    int saveTypeIndex = 1;
    int openTypeIndex = 1;
};

std::string Title(const TvlDesignerForm &form) {
    return form.windowTitle().toStdString();
}

}  // namespace

// Save on an untitled template asks for a name. The dialog offers four types and starts from
// Untitled, and the chosen type replaces the typed extension, so letter.txt is written as
// letter.vlf. Here type 2 writes .vl3 and type 4 a .vld dictionary, and the caption shows the
// file's name.
TEST_F(FileCommandsTest, SaveOfAnUntitledTemplateAsksForANameAndTheTypeSetsTheExtension) {
    TvlDesignerForm &form = ShowDesigner();
    EXPECT_EQ(form.DocumentName(), "Untitled");
    form.SetModified(true);
    saveAnswer = File("letter.txt");
    saveTypeIndex = 1;
    form.FileBtn3Click();
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].Types.size(), 4u);
    EXPECT_EQ(saveRequests[0].Types[1].Description, "Vellora3 form");
    EXPECT_EQ(saveRequests[0].FileName, "Untitled");
    EXPECT_TRUE(form.CommandSucceeded);
    EXPECT_FALSE(form.GetModified());
    EXPECT_TRUE(std::filesystem::exists(File("letter.vlf")));
    EXPECT_EQ(form.DocumentName(), File("letter.vlf"));
    EXPECT_EQ(Title(form), "Designer - letter.vlf");

    // Save now writes to that name without a dialog.
    form.SetModified(true);
    form.FileBtn3Click();
    EXPECT_EQ(saveRequests.size(), 1u);
    EXPECT_TRUE(form.CommandSucceeded);

    // The XML export takes its own extension and the document's name.
    saveAnswer = File("letter.vlf");
    saveTypeIndex = 2;
    form.N20Click();
    EXPECT_TRUE(std::filesystem::exists(File("letter.vl3")));
    EXPECT_EQ(form.DocumentName(), File("letter.vl3"));

    // A dictionary is no saved template: the name and the modified flag stay.
    form.SetModified(true);
    saveTypeIndex = 4;
    form.N20Click();
    EXPECT_TRUE(std::filesystem::exists(File("letter.vld")));
    EXPECT_FALSE(form.CommandSucceeded);
    EXPECT_TRUE(form.GetModified());
    EXPECT_EQ(form.DocumentName(), File("letter.vl3"));

    // A cancelled dialog changes nothing.
    saveAnswer.clear();
    form.N20Click();
    EXPECT_FALSE(form.CommandSucceeded);
    EXPECT_TRUE(form.GetModified());
}

// Type 3 saves a template. runModal fills the description dialog. The file goes into the
// component's TemplateDir rather than the folder the name was typed in, and the save dialog
// started in SaveDir. The caption stays Untitled, yet the form is no longer modified, and the
// description is stored with a trailing CRLF.
TEST_F(FileCommandsTest, ATemplateWithDescriptionGoesIntoTheTemplateFolderAndKeepsTheCaption) {
    TvlDesignerForm &form = ShowDesigner();
    TvlDesigner component;
    vl_test::TemplateFolder templates("target");
    component.TemplateDir = templates.Path();
    component.SaveDir = "/somewhere/else";
    form.SetModified(true);
    saveAnswer = File("envelope.vlf");
    saveTypeIndex = 3;
    runModal = [](QDialog &dialog) {
        auto &ask = dynamic_cast<TvlTemplNewForm &>(dialog);
        ask.Memo()->setPlainText("Long envelope");
        return mrOk;
    };
    form.N20Click();
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].InitialDir, "/somewhere/else");
    EXPECT_TRUE(form.CommandSucceeded);
    EXPECT_FALSE(form.GetModified());
    EXPECT_TRUE(std::filesystem::exists(templates.File("envelope.vlt")));
    EXPECT_FALSE(std::filesystem::exists(File("envelope.vlt")));
    EXPECT_EQ(Title(form), "Designer - Untitled");
    const TvlTemplateHead head = ReadTemplateHead(templates.File("envelope.vlt"));
    EXPECT_EQ(head.Description.Text(), "Long envelope\r\n");

    // Cancel in the description dialog writes nothing.
    std::filesystem::remove(templates.File("envelope.vlt"));
    form.SetModified(true);
    runModal = [](QDialog &) { return mrCancel; };
    form.N20Click();
    EXPECT_FALSE(form.CommandSucceeded);
    EXPECT_TRUE(form.GetModified());
    EXPECT_FALSE(std::filesystem::exists(templates.File("envelope.vlt")));
}

// Yes in the question saves first; a save that fails shows why, keeps the changes and stops
// the command that asked.
TEST_F(FileCommandsTest, AFailedSaveAfterYesStopsNewOpenAndClose) {
    // The folder in the document name does not exist, so every save after Yes fails. New, Open,
    // the close query and done all stop: the open dialog never shows, the window stays visible and
    // the page keeps its memo. The four attempts show eight boxes, the first the question and the
    // second the error.
    TvlDesignerForm &form = ShowDesigner();
    form.SetDocumentName(File("missing/folder/a.vlf"));
    form.SetModified(true);
    box.answer = idYes;
    openAnswer = File("other.vlf");

    form.FileBtn1Click();
    form.FileBtn2Click();
    int result = mrOk;
    // FormCloseQuery returning false keeps the window open.
    EXPECT_FALSE(form.FormCloseQuery(result));
    form.done(mrOk);

    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(openRequests.empty());
    EXPECT_TRUE(form.GetModified());
    EXPECT_FALSE(form.CommandSucceeded);
    EXPECT_EQ(report_->Pages().Page(0)->Count(), 1);
    ASSERT_EQ(box.shown.size(), 8u);
    EXPECT_EQ(box.shown[0], "Confirm: Save changes to a.vlf?");
    EXPECT_EQ(box.shown[1].rfind("Error: ", 0), 0u) << box.shown[1];
}

// A save the atomic save refuses (a file the user protected, or, as root, whose writes pass
// every mode, another user's link in a shared sticky folder) shows why and leaves the file as
// it was and the template modified.
TEST_F(FileCommandsTest, ARefusedSaveKeepsTheFileAndTheTemplateModified) {
    TvlDesignerForm &form = ShowDesigner();
    const std::filesystem::path kept = File("kept.vlf");
    vl_test::WriteBytes(kept, "kept bytes");
    std::string target = kept.string();
    // The expected message names the target and adds the system's text for EACCES.
    std::string message =
        "Error: Cannot create file \"" + target + "\": " + std::generic_category().message(EACCES);
    // Write access as root ignores file modes, so as root the refusal comes from a symlink to
    // kept. The link sits in a world-writable sticky folder and is handed to another owner with
    // lchown. Without root, kept is made read-only instead, and the message carries the EACCES
    // text.
    if (::geteuid() == 0) {
        const std::filesystem::path shared = File("shared");
        std::filesystem::create_directory(shared);
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        target = (shared / "planted.vlf").string();
        std::filesystem::create_symlink(kept, target);
        ASSERT_EQ(::lchown(target.c_str(), 2000, 2000), 0);
        message = "Error: Cannot create file \"" + target + "\"";  // the save's own refusal, no cause
    } else {
        ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
    }
    form.SetDocumentName(target);
    form.SetModified(true);

    form.FileBtn3Click();

    EXPECT_TRUE(form.GetModified());
    EXPECT_FALSE(form.CommandSucceeded);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0], message);
    // Whichever way the save was refused, kept must still hold exactly its original bytes.
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept bytes");
}

// Cancel keeps the window open. No closes it with mrCancel as its result, though done asked for
// mrOk. Each answer follows one question, two in all.
TEST_F(FileCommandsTest, TheCloseQuestionAnswers) {
    TvlDesignerForm &form = ShowDesigner();
    form.SetModified(true);

    box.answer = idCancel;
    form.done(mrOk);
    EXPECT_TRUE(form.isVisible());

    box.answer = idNo;
    form.done(mrOk);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrCancel);
    EXPECT_EQ(box.shown.size(), 2u);

    // Nothing to lose, or a component that wants no question: closing asks nothing.
    form.show();
    form.SetModified(false);
    form.done(mrOk);
    EXPECT_EQ(form.result(), mrOk);
    form.show();
    form.SetModified(true);
    // The component only needs to exist here for the window to skip the question; the box count
    // stays at two.
    TvlDesigner component;
    component.CloseQuery = false;
    form.done(mrOk);
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(box.shown.size(), 2u);
}

// The report's first design page is copied into its prepared pages and edited there. The callback
// marks the designer modified and exits, and no box may ask to save changes.
TEST_F(FileCommandsTest, ARunOnAPreparedPageNeverAsks) {
    TvlReport &report = MakeReport();
    report.EMFPages().Insert(0, *report.Pages().Page(0));
    WhenDesignerRuns([](TvlReportDesigner &designer) {
        designer.SetModified(true);
        dynamic_cast<TvlDesignerForm &>(designer).ExitBClick();
    });
    report.EditPreparedPage(0);
    // The engine asks afterwards whether to keep the page's changes; the window asks nothing.
    for (const std::string &message : box.shown)
        EXPECT_EQ(message.find("Save changes to"), std::string::npos);
}

// A dictionary with one variable is written from another report, then opened with type 2, which
// the dialog lists as *.vld. It replaces the report's dictionary and sends one notice. The
// template is marked modified, while the document name and the page's objects stay.
TEST_F(FileCommandsTest, ADictionaryReplacesTheReportsOneAndMarksTheTemplateModified) {
    {
        TvlReport other;
        other.Dictionary().VariableList.SetValue("Total", rtl::Variant(std::string("[Amount]")));
        other.Dictionary().SaveToFile(File("names.vld"));
    }
    TvlDesignerForm &form = ShowDesigner();
    form.SetDocumentName(File("kept.vlf"));
    form.SetModified(false);
    openAnswer = File("names.vld");
    openTypeIndex = 2;
    std::vector<TvlChangeNotice> notices;
    // Listens before the command runs so that every notice it sends is caught.
    form.Document().Listen([&notices](const TvlChangeNotice &notice) { notices.push_back(notice); });
    form.FileBtn2Click();
    ASSERT_EQ(openRequests.size(), 1u);
    EXPECT_EQ(openRequests[0].Types[1].Mask, "*.vld");
    EXPECT_EQ(report_->Dictionary().VariableList.Count(), 1);
    // One notice, which sends the DB fields window to the new dictionary's names.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].Has(chDataSources));
    EXPECT_EQ(form.DocumentName(), File("kept.vlf"));
    EXPECT_TRUE(form.GetModified());
    EXPECT_EQ(report_->Pages().Page(0)->Count(), 1);
}

// A file that cannot be read leaves an empty or an older template; it must not take the
// file's name, or the next Save would overwrite the file with it.
TEST_F(FileCommandsTest, AFileThatCannotBeReadKeepsUntitled) {
    const struct {
        const char *name;
        std::string bytes;
    } files[] = {{"broken.vlf", std::string("\x19\x01\x02", 3)},
                 {"newer.vlf", std::string("\x1a\x00\x00", 3)}};
    // After the failed open the name is still Untitled and nothing is current, so a later Save has
    // to ask for a name instead of writing over the file.
    for (const auto &file : files) {
        TvlDesignerForm &form = ShowDesigner();
        vl_test::WriteBytes(File(file.name), file.bytes);
        openAnswer = File(file.name);
        form.FileBtn2Click();
        EXPECT_EQ(form.DocumentName(), "Untitled") << file.name;
        EXPECT_EQ(form.CurrentObject(), nullptr);
        form.SetModified(true);
        saveAnswer.clear();
        saveRequests.clear();
        form.FileBtn3Click();
        EXPECT_EQ(saveRequests.size(), 1u) << file.name;  // asks for a name
    }
}

// Cancel at the password prompt (the headless prompt's answer) keeps what the window showed:
// the template, its name and its changes; the engine says why the file did not open.
TEST_F(FileCommandsTest, ARefusedPasswordKeepsTheTemplateShown) {
    // A report is saved with a password and PasswordProtected set. The loop runs once with the
    // shown template unmodified and once modified, and box.answer idNo is the prompt's reply.
    const std::string locked = File("locked.vlf");
    {
        TvlReport other;
        other.Pages().Add()->Add(std::make_unique<TvlMemoView>());
        other.ReportInfo.Password = "Secret";
        other.ReportInfo.PasswordProtected = 1;
        other.SaveToFile(locked);
    }
    std::ifstream in(locked, std::ios::binary);
    const std::string onDisk{std::istreambuf_iterator<char>(in), {}};
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        TvlDesignerForm &form = ShowDesigner("Shown1");
        form.SetDocumentName(File("shown.vlf"));
        // One change to undo, and the object selected by a click.
        TvlView *shown = report_->Pages().Page(0)->Object(0);
        // A nudge of 8 from left 20 gives left 28 and one undo step. After the refused open, that
        // object must be back at 28, selected and current, and undo must still take it to 20.
        form.Document().Select({shown}, shown);
        form.NudgeSelection(8, 0, false);
        ASSERT_EQ(form.UndoCount(), 1);
        form.SetModified(modified);
        box.shown.clear();
        box.answer = idNo;
        openAnswer = locked;

        form.FileBtn2Click();

        EXPECT_EQ(form.DocumentName(), File("shown.vlf"));
        EXPECT_EQ(form.GetModified(), modified);
        ASSERT_EQ(report_->Pages().Count(), 1);
        ASSERT_EQ(report_->Pages().Page(0)->Count(), 1);
        TvlView *again = report_->Pages().Page(0)->Object(0);
        EXPECT_EQ(again->Name, "Shown1");
        EXPECT_EQ(again->Left, 28);
        EXPECT_EQ(form.CurPage(), report_->Pages().Page(0));
        // Its history and its selection came back with it.
        EXPECT_EQ(form.UndoCount(), 1);
        EXPECT_EQ(form.SelectedObjects(), std::vector<TvlView *>{again});
        EXPECT_EQ(form.CurrentObject(), again);
        form.UndoBClick();
        EXPECT_EQ(report_->Pages().Page(0)->Object(0)->Left, 20) << "the step still fits the template";
        ASSERT_FALSE(box.shown.empty());
        EXPECT_EQ(box.shown.back(), "Error: The report is protected by a password and was not opened");
    }
    // The refused open must not have rewritten the locked file.
    std::ifstream again(locked, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), onDisk);
}

// Cancel to the save question stops before the template list opens. No skips saving, opens the
// list, picks row 0 and starts an untitled report from it, keeping its folder in
// CurrentTemplateDir.
TEST_F(FileCommandsTest, NewFromATemplateAsksFirstAndStartsUntitled) {
    vl_test::TemplateFolder templates("start");
    vl_test::WriteTemplate(templates.File("a.vlt"), "Letter A", QColor(200, 0, 0));
    TvlDesignerForm &form = ShowDesigner();
    TvlDesigner component;
    component.TemplateDir = templates.Path();
    form.SetDocumentName(File("work.vlf"));
    form.SetModified(true);

    box.answer = idCancel;
    int dialogs = 0;
    runModal = [&dialogs](QDialog &dialog) {
        ++dialogs;
        auto &choose = dynamic_cast<TvlTemplForm &>(dialog);
        choose.List()->setCurrentRow(0);
        return mrOk;
    };
    form.N23Click();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(report_->Pages().Page(0)->Count(), 1);

    box.answer = idNo;
    form.N23Click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(CurrentTemplateDir, templates.Path());
    EXPECT_EQ(form.DocumentName(), "Untitled");
    ASSERT_EQ(report_->Pages().Count(), 1);
    EXPECT_EQ(report_->Pages().Page(0)->Name, "Envelope");
    EXPECT_EQ(form.CurPage(), report_->Pages().Page(0));
}

// With OnLoadReport and OnSaveReport set, neither file dialog opens, and names coming back from
// the events have their backslashes turned into slashes. The load event's report clears the
// modified flag. Save passes saveAs false with the current name; Save As passes true and takes the
// name the event sets.
TEST_F(FileCommandsTest, TheComponentsEventsReplaceTheDialogs) {
    TvlDesignerForm &form = ShowDesigner();
    TvlDesigner component;
    std::vector<std::string> calls;
    component.OnLoadReport = [&](TvlReport &report, std::string &name, bool &opened) {
        calls.push_back("load");
        report.Pages().Page(0)->Clear();
        name = "db\\forms\\7.vlf";
        opened = true;
    };
    component.OnSaveReport = [&](TvlReport &, std::string &name, bool saveAs, bool &saved) {
        calls.push_back(std::string(saveAs ? "save as " : "save ") + name);
        if (saveAs) name = "db\\forms\\8.vlf";
        saved = !saveAs || name != "refuse";
    };
    form.SetModified(true);
    box.answer = idNo;
    form.FileBtn2Click();
    EXPECT_EQ(form.DocumentName(), "db/forms/7.vlf");
    EXPECT_FALSE(form.GetModified());
    EXPECT_EQ(report_->Pages().Page(0)->Count(), 0);

    form.SetModified(true);
    form.FileBtn3Click();
    EXPECT_TRUE(form.CommandSucceeded);
    EXPECT_FALSE(form.GetModified());
    form.N20Click();
    EXPECT_EQ(form.DocumentName(), "db/forms/8.vlf");
    EXPECT_EQ(calls, (std::vector<std::string>{"load", "save db/forms/7.vlf", "save as db/forms/7.vlf"}));
    EXPECT_TRUE(openRequests.empty());
    EXPECT_TRUE(saveRequests.empty());
}

// The whole road: a template saved under a new name, a new one started, the file opened again.
TEST_F(FileCommandsTest, SaveNewOpenBringsTheSameObjectsBack) {
    // Save As writes round.vlf, and New leaves one empty page named Untitled. Open brings back the
    // memo's name, position and text, unmodified, and shows no box. Opening a name that does not
    // exist keeps the name, the modified flag and the objects.
    TvlDesignerForm &form = ShowDesigner("Greeting");
    saveAnswer = File("round.vlf");
    form.N20Click();
    ASSERT_TRUE(form.CommandSucceeded);

    form.FileBtn1Click();
    EXPECT_EQ(form.DocumentName(), "Untitled");
    ASSERT_EQ(report_->Pages().Count(), 1);
    EXPECT_EQ(report_->Pages().Page(0)->Count(), 0);

    openAnswer = File("round.vlf");
    form.FileBtn2Click();
    EXPECT_EQ(form.DocumentName(), File("round.vlf"));
    EXPECT_FALSE(form.GetModified());
    ASSERT_EQ(report_->Pages().Page(0)->Count(), 1);
    auto *memo = dynamic_cast<TvlMemoView *>(report_->Pages().Page(0)->Object(0));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Name, "Greeting");
    EXPECT_EQ(memo->Left, 20);
    EXPECT_EQ(memo->Top, 30);
    EXPECT_EQ(memo->Memo.Text(), "Hello\r\n");
    EXPECT_TRUE(box.shown.empty());

    // A name typed for a file that is not there changes nothing.
    form.SetModified(true);
    openAnswer = File("gone.vlf");
    form.FileBtn2Click();
    EXPECT_EQ(form.DocumentName(), File("round.vlf"));
    EXPECT_TRUE(form.GetModified());
    EXPECT_EQ(report_->Pages().Page(0)->Count(), 1);
}

// With the New, Open and Save locks set, every file command does nothing: no dialogs, no boxes,
// the memo stays, and closing returns mrOk without the save question.
TEST_F(FileCommandsTest, LockedCommandsDoNothing) {
    TvlDesignerForm &form = ShowDesigner();
    form.SetModified(true);
    DesignLockFlags = dlNewReport | dlOpen | dlSave;
    form.FileBtn1Click();
    form.FileBtn2Click();
    form.FileBtn3Click();
    form.N20Click();
    form.done(mrOk);  // a locked Save asks nothing on closing
    EXPECT_EQ(report_->Pages().Page(0)->Count(), 1);
    EXPECT_TRUE(saveRequests.empty());
    EXPECT_TRUE(openRequests.empty());
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(form.result(), mrOk);
}

// Preview must hand back the report's own Preview and ModalPreview, show the component once
// through OnShow and clear the selection and current object. It must keep the canvas and current
// page on page 0 and leave DocumentMode at dmDesigning. OnBeginDoc records whether the active
// designer still had a current page during the run.
TEST_F(FileCommandsTest, PreviewPutsBackThePanelAndForgetsThePagesObjects) {
    TvlDesignerForm &form = ShowDesigner();
    form.SelectByName("Memo1");
    ASSERT_EQ(form.SelectedCount(), 1);
    auto *panel = reinterpret_cast<TvlPreview *>(0x1);  // only compared, never used
    report_->Preview = panel;
    report_->ModalPreview = false;
    int shows = 0;
    TvlDesigner component;
    component.OnShow = [&shows](QWidget &) { ++shows; };
    // While the run reads the template back, the engine sees no page of the designer.
    bool pageShownInRun = true;
    report_->OnBeginDoc = [&] {
        pageShownInRun = ActiveDesigner != nullptr && ActiveDesigner->CurPage() != nullptr;
    };
    // The form is the active designer only around the preview, so the check in OnBeginDoc has a
    // designer to ask.
    ActiveDesigner = &form;
    form.FileBtn4Click();
    ActiveDesigner = nullptr;
    EXPECT_FALSE(pageShownInRun);
    EXPECT_EQ(form.PageCanvas()->Page(), report_->Pages().Page(0));
    EXPECT_EQ(report_->Preview, panel);
    EXPECT_FALSE(report_->ModalPreview);
    EXPECT_EQ(form.SelectedCount(), 0);
    EXPECT_EQ(form.CurrentObject(), nullptr);
    EXPECT_EQ(form.CurPage(), report_->Pages().Page(0));
    EXPECT_EQ(DocumentMode, dmDesigning);
    EXPECT_EQ(shows, 1);
}

// Drives commands through the window's actions and buttons by object name. N34 leads to About, N23
// to the template list, and N25 and PgB3 to the page options. Two entries reach the open dialog
// and two the save dialog, all answered empty, so no box appears.
TEST_F(FileCommandsTest, TheMenusAndButtonsRunTheCommands) {
    TvlDesignerForm &form = ShowDesigner();
    std::vector<std::string> dialogs;
    runModal = [&dialogs](QDialog &dialog) {
        if (dynamic_cast<TvlAboutForm *>(&dialog) != nullptr) dialogs.push_back("about");
        if (dynamic_cast<TvlTemplForm *>(&dialog) != nullptr) dialogs.push_back("templates");
        if (dynamic_cast<TvlPgoptForm *>(&dialog) != nullptr) dialogs.push_back("page options");
        return mrCancel;
    };
    form.Item("N34")->trigger();
    form.Item("N23")->trigger();
    form.Item("N25")->trigger();
    form.Button("PgB3")->OnClick();
    form.Item("N19")->trigger();
    form.Button("FileBtn2")->OnClick();
    form.Item("N17")->trigger();
    form.SetModified(true);
    form.Item("N20")->trigger();  // Save of an untitled template asks for a name
    EXPECT_EQ(dialogs, (std::vector<std::string>{"about", "templates", "page options", "page options"}));
    EXPECT_EQ(openRequests.size(), 2u);
    EXPECT_EQ(saveRequests.size(), 2u);
    EXPECT_TRUE(box.shown.empty());
}

// After Save As to moved.vlf, the window is dropped and the report reloaded from that file, and
// its bytes are kept. A designer run moves the memo 40 right to 60 and closes. No to the question
// returns mrCancel and puts the report back to the file's template, unmodified and byte for byte.
// A second run shows the file's name in the caption, has Save disabled and asks nothing.
TEST_F(FileCommandsTest, NoToTheCloseQuestionPutsTheTemplateBackAsItsFileHasIt) {
    TvlDesignerForm &form = ShowDesigner("Greeting");
    saveAnswer = File("moved.vlf");
    form.N20Click();
    ASSERT_TRUE(form.CommandSucceeded);
    form_.reset();
    TvlReport &report = *report_;
    ASSERT_TRUE(report.LoadFromFile(File("moved.vlf")));
    const std::vector<uint8_t> fileTemplate = TemplateBytes(report);

    box.answer = idNo;
    WhenDesignerRuns([](TvlReportDesigner &designer) {
        auto &window = dynamic_cast<TvlDesignerForm &>(designer);
        window.SelectByName("Greeting");
        window.NudgeSelection(40, 8, false);
        EXPECT_EQ(window.CurPage()->FindObject("Greeting")->Left, 60);
        EXPECT_TRUE(window.GetModified());
        window.ExitBClick();
    });
    EXPECT_EQ(report.RunDesigner(), mrCancel);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].find("Save changes to"), std::string::npos);

    // What the user declined to save is gone: the template is the file's, and unmodified.
    EXPECT_FALSE(report.Modified);
    EXPECT_EQ(report.TemplateFileName, File("moved.vlf"));
    EXPECT_EQ(report.Pages().Page(0)->FindObject("Greeting")->Left, 20);
    EXPECT_EQ(TemplateBytes(report), fileTemplate);

    std::string caption;
    bool saveEnabled = true;
    WhenDesignerRuns([&](TvlReportDesigner &designer) {
        auto &window = dynamic_cast<TvlDesignerForm &>(designer);
        caption = Title(window);
        saveEnabled = window.Button("FileBtn3")->isEnabled();
        EXPECT_EQ(window.CurPage()->FindObject("Greeting")->Left, 20);
        window.ExitBClick();
    });
    EXPECT_EQ(report.RunDesigner(), mrOk);
    EXPECT_EQ(caption, "Designer - moved.vlf");
    EXPECT_FALSE(saveEnabled);
    EXPECT_EQ(box.shown.size(), 1u);
}

// Saved after one nudge at left 28, then nudged again to 36 and closed with No: the report goes
// back to the saved 28, not 20 or 36, and is unmodified.
TEST_F(FileCommandsTest, NoAfterASaveGoesBackToWhatWasSaved) {
    TvlDesignerForm &form = ShowDesigner("Greeting");
    saveAnswer = File("saved.vlf");
    form.SelectByName("Greeting");
    form.NudgeSelection(8, 0, false);
    form.N20Click();
    ASSERT_TRUE(form.CommandSucceeded);
    form.SelectByName("Greeting");
    form.NudgeSelection(8, 0, false);
    box.answer = idNo;
    form.done(mrOk);
    form_.reset();
    EXPECT_EQ(report_->Pages().Page(0)->FindObject("Greeting")->Left, 28);
    EXPECT_FALSE(report_->Modified);
}
