#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/objects/control.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"

// The page script and the page's part of a run: a dialog page shows its form before the
// report pages are prepared; a report page hands its set-up to the band set-up.
namespace vl {

namespace {

// Hides the progress window while a dialog form is up and gives it back its visibility.
class ProgressHidden {
public:
    ProgressHidden() {
        if (PageLinks.SetProgressVisible) wasVisible_ = PageLinks.SetProgressVisible(false);
    }
    ~ProgressHidden() {
        if (PageLinks.SetProgressVisible) PageLinks.SetProgressVisible(wasVisible_);
    }
    ProgressHidden(const ProgressHidden &) = delete;
    ProgressHidden &operator=(const ProgressHidden &) = delete;

private:
    bool wasVisible_ = false;
};

}  // namespace

void TvlPage::EditScript() {
    if (!DesignerEditorHooks.MemoEditorHook) return;
    // The memo editor edits objects; a control without a hosted control stands in for the page.
    TvlControl holder;
    holder.ScriptLines.Assign(Script);
    DesignerEditorHooks.MemoEditorHook(&holder);
    Script.Assign(holder.ScriptLines);
}

void TvlPage::RunScriptText(const rtl::TStringList &lines) {
    if (lines.Count() == 0) return;
    CurrentView = nullptr;
    if (PageLinks.RunScriptLines) PageLinks.RunScriptLines(lines);
}

void TvlPage::ExecScript() {
    try {
        RunScriptText(Script);
    } catch (const std::exception &error) {
        if (!PageLinks.ShowCalcError) throw;
        PageLinks.ShowCalcError(error);
    }
}

void TvlPage::InitReport(bool finalPassOfTwo) {
    if (PageType != ptDialog) {
        if (PageLinks.InitReportPage) PageLinks.InitReportPage(*this, finalPassOfTwo);
        return;
    }
    // The user answered the dialog in the first pass.
    if (!finalPassOfTwo) InitDialog();
}

void TvlPage::DoneReport() {
    if (PageType != ptDialog) {
        if (PageLinks.DoneReportPage) PageLinks.DoneReportPage(*this);
        return;
    }
    if (!FirstPassMode) DoneDialog();
}

void TvlPage::InitDialog() {
    CurrentPage = this;
    Form = PageFormClass ? PageFormClass() : nullptr;
    int placed = 0;
    if (Form) {
        for (const auto &view : Objects) {
            auto *control = dynamic_cast<TvlControl *>(view.get());
            // Only controls have a place on a form; other objects are not shown in a dialog.
            if (!control || !control->HostedControl) continue;
            control->PlaceOnForm(Form.get());
            control->HostedControl->SetVisible(control->Visible);
            ++placed;
        }
    }
    if (placed > 0 && Visible) {
        ProgressHidden progressHidden;
        Form->SetBorderStyle(BorderStyle);
        Form->SetCaption(Caption);
        Form->SetColor(Color);
        Form->SetBoundsPx(FormLeft_px, FormTop_px, FormWidth_px, FormHeight_px);
        Form->SetPosition(Position);
        ExecScript();
        // A script that already chose a result answers the dialog without showing it.
        const int result = Form->ModalResult() != mrNone ? Form->ModalResult() : Form->ShowModal();
        DialogCancelled = result == mrCancel;
    } else {
        RunScriptText(Script);
    }
    Initialized = true;
}

void TvlPage::DoneDialog() {
    if (!Initialized) return;
    // The controls sit on the form: the objects go first. The report puts the template back
    // from its copy after the run.
    Clear();
    Form.reset();
    Initialized = false;
}

}  // namespace vl
