#include <QAction>
#include <QCoreApplication>
#include <algorithm>

#include "designer/base/designer_dialogs.h"
#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/document/design_document.h"
#include "designer/files/about_form.h"
#include "designer/files/file_names.h"
#include "designer/files/template_forms.h"
#include "designer/inspector/insp_form.h"
#include "designer/window/designer_component.h"
#include "designer/window/designer_form.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/stream.h"
#include "preview/controls/toolbar_items.h"

// The designer's file commands: new, new from a template, open, save, save as, preview, the
// about box and the question asked before unsaved changes would be lost.
namespace vl {

namespace {

constexpr int kConfirmTextId = 55006;

// Puts a value back when the scope ends, also when the command raised.
template <typename T>
class Restore {
public:
    explicit Restore(T &place) : place_(place), value_(place) {}
    ~Restore() { place_ = value_; }
    Restore(const Restore &) = delete;
    Restore &operator=(const Restore &) = delete;

private:
    T &place_;
    T value_;
};

// Reading a template frees the pages it replaces, and the reader may show a message box while
// it reads (a password, missing classes): the window and its canvas let go of the old pages
// first, so nothing draws a page that is gone. ShowReplacedTemplate takes up the new ones.
void LetGoOfTemplatePages(TvlDesignerForm &form) {
    // The objects go with the pages: showing none, nothing stays selected on them.
    form.ShowPage(-1);
}

// The objects of every page by ID, in page order: a template read back with these is the same
// template to whatever holds its objects by ID.
std::vector<TvlPageOrder> PageOrders(TvlReport &report) {
    std::vector<TvlPageOrder> pages;
    for (int i = 0; i < report.Pages().Count(); ++i) pages.push_back(PageOrder(*report.Pages().Page(i)));
    return pages;
}

}  // namespace

// The File menu's items are connected from the menu table.
void TvlDesignerForm::ConnectFileCommands() {
    const auto press = [this](const char *button, void (TvlDesignerForm::*command)()) {
        Button(button)->OnClick = [this, command] { Guarded([this, command] { (this->*command)(); }); };
    };
    press("FileBtn1", &TvlDesignerForm::FileBtn1Click);
    press("FileBtn2", &TvlDesignerForm::FileBtn2Click);
    press("FileBtn3", &TvlDesignerForm::FileBtn3Click);
    press("FileBtn4", &TvlDesignerForm::FileBtn4Click);
    press("PgB3", &TvlDesignerForm::PgB3Click);
}

bool TvlDesignerForm::SaveChangesIfAsked() {
    if (!GetModified()) return true;
    const int answer = ShowMessageBox(SaveChangesQuestion(documentName_), LoadResourceText(kConfirmTextId),
                                      mbYesNoCancel | mbIconQuestion);
    switch (SaveChangesStepFor(answer)) {
        case TvlSaveChangesStep::Proceed:
            return true;
        case TvlSaveChangesStep::SaveFirst:
            FileBtn3Click();
            return CommandSucceeded;
        case TvlSaveChangesStep::Stop:
            break;
    }
    return false;
}

void TvlDesignerForm::ShowReplacedTemplate(const std::string &documentName) {
    LetGoOfTemplatePages(*this);
    // A template may hold no page at all (the reader keeps it so, and it saves back so); the
    // designer edits at least one, as when it starts on a report without pages.
    if (Report()->Pages().Count() == 0) Report()->Pages().Add()->MakeUniqueName();
    // Undo steps, the selection and the current object named objects of the old template.
    document_.ForgetObjects();
    ShowPage(0);
    SetDocumentName(documentName);
    // No change of the template, nothing to undo: the views take it in as a whole.
    TvlChangeNotice notice;
    notice.PageIndex = document_.PageIndex();
    notice.Parts = chPages | chPage | chDataSources;
    document_.Notify(notice);
}

TvlDesignerForm::TvlShownTemplate TvlDesignerForm::NoteShownTemplate() const {
    TvlShownTemplate shown;
    shown.PageIndex = document_.PageIndex();
    shown.Pages = PageOrders(*Report());
    for (const TvlView *view : document_.SelectedObjects()) shown.Selected.push_back(view->ID);
    if (const TvlView *current = document_.Selection().Current()) shown.Current = current->ID;
    return shown;
}

void TvlDesignerForm::ShowTemplateAgain(const TvlShownTemplate &shown, const std::string &documentName) {
    // The template read back holds the same objects under the same IDs: the undo steps, the
    // page and the selection still fit it. Anything else (no copy could be kept, and an empty
    // page stands instead) is a template of its own.
    if (PageOrders(*Report()) != shown.Pages || shown.PageIndex < 0 ||
        shown.PageIndex >= Report()->Pages().Count()) {
        ShowReplacedTemplate(documentName);
        return;
    }
    ShowPage(shown.PageIndex);
    std::vector<TvlView *> selected;
    TvlView *current = nullptr;
    for (const auto &view : CurPage()->Objects) {
        if (std::find(shown.Selected.begin(), shown.Selected.end(), view->ID) != shown.Selected.end())
            selected.push_back(view.get());
        if (shown.Current == view->ID) current = view.get();
    }
    document_.Select(selected, current);
    SetDocumentName(documentName);
    TvlChangeNotice notice;
    notice.PageIndex = document_.PageIndex();
    notice.Parts = chPages | chPage | chDataSources | chHistory;
    document_.Notify(notice);
}

void TvlDesignerForm::FileBtn1Click() {
    if ((DesignLockFlags & dlNewReport) != 0 || Report() == nullptr) return;
    if (!SaveChangesIfAsked()) return;
    LetGoOfTemplatePages(*this);
    Report()->Clear();
    Report()->Pages().Add()->MakeUniqueName();
    ShowReplacedTemplate(UntitledName());
    SetModified(false);
}

void TvlDesignerForm::N23Click() {
    if (DesignerComponent != nullptr) CurrentTemplateDir = DesignerComponent->TemplateDir;
    if ((DesignLockFlags & dlNewReport) != 0 || Report() == nullptr) return;
    // Starting from a template replaces the pages as New does, so unsaved work is asked for.
    if (!SaveChangesIfAsked()) return;
    const std::string fileName = ChooseTemplateFile(this);
    if (fileName.empty()) return;
    rtl::TStringList description;
    QImage picture;
    LetGoOfTemplatePages(*this);
    try {
        Report()->LoadTemplateFile(fileName, description, true, picture);
    } catch (...) {
        // The pages may be half read: the window lets go of the old ones before the error shows.
        ShowReplacedTemplate(UntitledName());
        throw;
    }
    ShowReplacedTemplate(UntitledName());
}

void TvlDesignerForm::FileBtn2Click() {
    if ((DesignLockFlags & dlOpen) != 0 || Report() == nullptr) return;
    if (!SaveChangesIfAsked()) return;
    std::string name;
    bool opened = true;
    bool loaded = true;
    if (DesignerComponent != nullptr && DesignerComponent->OnLoadReport) {
        LetGoOfTemplatePages(*this);
        DesignerComponent->OnLoadReport(*Report(), name, opened);
        name = rtl::NativePath(name);
    } else {
        TvlFileDialogRequest request;
        request.Types = OpenFileTypes();
        if (DesignerComponent != nullptr) request.InitialDir = DesignerComponent->OpenDir;
        name = rtl::NativePath(DesignerDialogs().OpenFile ? DesignerDialogs().OpenFile(this, request) : "");
        opened = !name.empty();
        if (opened && request.TypeIndex == 2) {
            // The dictionary is read whole before it replaces the report's; the template now
            // differs from its file, so closing asks.
            Report()->Dictionary().LoadFromFile(name);
            // The DB fields window lists what the new dictionary names.
            Document().Changed(chDataSources);
            opened = false;
        } else if (opened) {
            // A name typed for a file that is not there changes nothing, not even the name.
            if (!rtl::FileExists(name)) return;
            const std::string shownName = documentName_;
            const bool shownModified = GetModified();
            const TvlShownTemplate shown = NoteShownTemplate();
            LetGoOfTemplatePages(*this);
            try {
                loaded = Report()->LoadFromFile(name);
            } catch (...) {
                ShowReplacedTemplate(UntitledName());
                throw;
            }
            // A refused password put back the template shown before (the engine said why):
            // it is shown again under its own name, as changed as it was, with its undo steps,
            // its page and its selection.
            if (!loaded && Report()->PasswordRefused) {
                ShowTemplateAgain(shown, shownName);
                SetModified(shownModified);
                return;
            }
        }
    }
    if (!opened) return;
    // A file that could not be read left an empty or an older template: it keeps no name, so
    // Save asks for one instead of overwriting the file with it.
    ShowReplacedTemplate(loaded ? name : UntitledName());
    SetModified(false);
}

void TvlDesignerForm::FileBtn3Click() {
    if ((DesignLockFlags & dlSave) != 0 || Report() == nullptr) return;
    CommandSucceeded = false;
    if (documentName_ == UntitledName()) {
        N20Click();
        return;
    }
    if (DesignerComponent != nullptr && DesignerComponent->OnSaveReport) {
        bool saved = true;
        std::string name = documentName_;
        DesignerComponent->OnSaveReport(*Report(), name, false, saved);
        CommandSucceeded = saved;
        if (saved) SetModified(false);
        return;
    }
    try {
        Report()->SaveToFile(documentName_);
    } catch (const std::exception &error) {
        // The template stays modified and whoever asked for the save stops.
        ShowErrorBox(error.what());
        return;
    }
    CommandSucceeded = true;
    SetModified(false);
}

void TvlDesignerForm::N20Click() {
    if ((DesignLockFlags & dlSave) != 0 || Report() == nullptr) return;
    CommandSucceeded = false;
    if (DesignerComponent != nullptr && DesignerComponent->OnSaveReport) {
        bool saved = true;
        std::string name = documentName_;
        DesignerComponent->OnSaveReport(*Report(), name, true, saved);
        if (saved) {
            SetDocumentName(rtl::NativePath(name));
            CommandSucceeded = true;
            SetModified(false);
        }
        return;
    }
    TvlFileDialogRequest request;
    request.Types = SaveAsFileTypes();
    if (DesignerComponent != nullptr) request.InitialDir = DesignerComponent->SaveDir;
    request.FileName = documentName_;
    request.TypeIndex = 1;
    const std::string chosen =
        rtl::NativePath(DesignerDialogs().SaveFile ? DesignerDialogs().SaveFile(this, request) : "");
    if (chosen.empty()) return;
    const TvlSaveAsKind kind = SaveAsKindOf(request.TypeIndex);
    std::string name = ChangeFileExtension(chosen, SaveAsExtension(kind));
    try {
        switch (kind) {
            case TvlSaveAsKind::Template:
                Report()->SaveToFile(name);
                SetDocumentName(name);
                CommandSucceeded = true;
                break;
            case TvlSaveAsKind::Xml:
                Report()->SaveToVl3File(name);
                SetDocumentName(name);
                CommandSucceeded = true;
                break;
            case TvlSaveAsKind::TemplateWithDescription: {
                if (DesignerComponent != nullptr) CurrentTemplateDir = DesignerComponent->TemplateDir;
                name = TemplateFileTarget(name, CurrentTemplateDir);
                rtl::TStringList description;
                QImage picture;
                if (!AskTemplateDescription(this, description, picture)) return;
                Report()->SaveTemplateFile(name, description, picture);
                CommandSucceeded = true;
                break;
            }
            case TvlSaveAsKind::Dictionary:
                Report()->Dictionary().SaveToFile(name);
                break;
        }
    } catch (const std::exception &error) {
        ShowErrorBox(error.what());
        return;
    }
    if (CommandSucceeded) SetModified(false);
}

void TvlDesignerForm::FileBtn4Click() {
    if ((DesignLockFlags & dlPreview) != 0 || Report() == nullptr) return;
    TvlReport &report = *Report();
    // A report shown in a preview panel previews in a window here and gets its panel back.
    const Restore<bool> modalPreview(report.ModalPreview);
    const Restore<TvlPreview *> preview(report.Preview);
    QCoreApplication::processEvents();
    report.ModalPreview = true;
    // The run reads the template back, so the window shows no page while it runs: the engine
    // then sees no page of the designer, and nothing draws objects that are going. Nothing
    // stays selected; the undo steps, which name their objects by ID, stay.
    const int shown = CurPageIndex();
    const std::vector<TvlPageOrder> objectsBefore = PageOrders(report);
    ShowPage(-1);
    // The inspector's rows name objects the run replaces.
    if (InspForm() != nullptr) InspForm()->SetRowsHidden(true);
    // Only the page stops painting. The window itself keeps painting: the preview is a window
    // of its own over it, and what the window system exposes of the designer while the preview
    // closes must be painted then, or it goes on showing the preview's picture.
    if (canvas_ != nullptr) canvas_->setUpdatesEnabled(false);
    // Runs also when preparing raised; it must not raise itself while that error is on its way.
    struct AfterPreview {
        TvlDesignerForm &form;
        int shown;
        const std::vector<TvlPageOrder> &objectsBefore;
        ~AfterPreview() {
            try {
                if (form.canvas_ != nullptr) form.canvas_->setUpdatesEnabled(true);
                if (form.InspForm() != nullptr) form.InspForm()->SetRowsHidden(false);
                // Showing the prepared pages left the engine in printing mode.
                DocumentMode = dmDesigning;
                form.activateWindow();
                // The run read the template back: every object is a new instance now, under the
                // ID of the one saved at its place, so the undo and redo steps still find theirs.
                // A template that did not come back object for object is another one to them.
                // Showing the page again repaints it and refills the inspector and the status bar.
                if (PageOrders(*form.Report()) != objectsBefore) form.Document().ForgetObjects();
                form.ShowPage(form.Report()->Pages().Count() > shown ? shown : 0);
                form.RegisterEditorHooks();
                form.RepaintAllWindows();
                if (DesignerComponent != nullptr && DesignerComponent->OnShow)
                    DesignerComponent->OnShow(form);
            } catch (const std::exception &error) {
                ShowErrorBox(error.what());
            }
        }
    } afterPreview{*this, shown, objectsBefore};
    report.PrepareReport();
    report.Preview = nullptr;
    report.ShowPreview();
}

void TvlDesignerForm::N34Click() {
    ShowAboutBox(this);
}

bool TvlDesignerForm::FormCloseQuery(int &result) {
    if (Report() == nullptr || !GetModified() || !FirstInstance || (DesignLockFlags & dlSave) != 0)
        return true;
    if (DesignerComponent != nullptr && !DesignerComponent->CloseQuery) return true;
    const int answer = ShowMessageBox(SaveChangesQuestion(documentName_), LoadResourceText(kConfirmTextId),
                                      mbYesNoCancel | mbIconQuestion);
    switch (SaveChangesStepFor(answer)) {
        case TvlSaveChangesStep::Proceed:
            result = mrCancel;
            discardChanges_ = true;
            return true;
        case TvlSaveChangesStep::SaveFirst:
            FileBtn3Click();
            return CommandSucceeded;
        case TvlSaveChangesStep::Stop:
            break;
    }
    return false;
}

void TvlDesignerForm::done(int result) {
    // A question that failed keeps the window open: closing then could lose the changes.
    bool canClose = false;
    // A drag under way ends first, so that the question sees what it changed.
    Guarded([&] {
        ResetMouseState();
        canClose = FormCloseQuery(result);
    });
    if (canClose) QDialog::done(result);
}

}  // namespace vl
