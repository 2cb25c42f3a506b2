#include <QAction>
#include <QLabel>
#include <QTabBar>

#include "designer/base/designer_globals.h"
#include "designer/dialogs/page_options.h"
#include "designer/document/band_refs.h"
#include "designer/document/selection.h"
#include "designer/inspector/insp_form.h"
#include "designer/inspector/inspector_binding.h"
#include "designer/window/designer_form.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/objects/control.h"
#include "engine/page/page.h"
#include "engine/report/message_box.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"

// The designer's side of the object inspector: filling it from the selection, applying what
// the user commits, and the object combo's list.
namespace vl {

namespace {

// "This will delete all objects on this page.", "Warning".
constexpr int kTypeChangeTextId = 55436;
constexpr int kTypeChangeCaptionId = 55437;
// Rows in view of an inspector opened for the first time: a text object's rows, nearly.
constexpr int kFittedInspectorRows = 20;

// Clears a flag when the scope ends, also on an exception.
class TvlFlagScope {
public:
    TvlFlagScope(bool &flag, bool value) : flag_(flag) { flag_ = value; }
    ~TvlFlagScope() { flag_ = false; }
    TvlFlagScope(const TvlFlagScope &) = delete;
    TvlFlagScope &operator=(const TvlFlagScope &) = delete;

private:
    bool &flag_;
};

// False when an object of the report, or for a dialog control a component of the dialog form,
// already has the name.
bool NameIsFree(const TvlReport *report, TvlView &view, const std::string &name) {
    if (report != nullptr && report->FindObject(name) != nullptr) return false;
    return dynamic_cast<TvlControl *>(&view) == nullptr || DialogForm == nullptr ||
           !DialogForm->HasComponent(name);
}

// The object combo's list: the objects of the page shown, then every page as "Page<n>".
void ListObjects(const TvlPage *page, const TvlReport *report, std::vector<std::string> &names) {
    names.clear();
    if (page != nullptr)
        for (int i = 0; i < page->Count(); ++i) names.push_back(page->Object(i)->Name);
    if (report == nullptr) return;
    for (int i = 0; i < report->Pages().Count(); ++i) names.push_back("Page" + std::to_string(i + 1));
}

}  // namespace

TvlInspForm *TvlDesignerForm::InspForm() const {
    return static_cast<TvlInspForm *>(inspector_);
}

void TvlDesignerForm::CreateInspector() {
    if (inspector_ != nullptr) return;
    auto *inspector = new TvlInspForm(this);
    inspector_ = inspector;
    inspector->hide();
    inspector->OnValueChanged = [this](int rowIndex) { ApplyInspectorEdit(rowIndex); };
    inspector->OnObjectPicked = [this](const std::string &name) {
        // Showing the picked object or page refills the inspector.
        Guarded([this, name] { SelectByName(name); });
    };
    inspector->OnListObjects = [this](std::vector<std::string> &names) {
        ListObjects(CurPage(), Report(), names);
    };
    inspector->OnCollapseToggled = [this] { StackToolWindows(); };
    inspector->OnSplitMoved = [this](int splitX) { toolWindowPrefs_.SplitPos = splitX; };

    // F11 works from the designer window and from the inspector itself.
    auto *showAction = new QAction(this);
    showAction->setObjectName("ShowInspectorAction");
    showAction->setShortcut(QKeySequence(Qt::Key_F11));
    showAction->setShortcutContext(Qt::WindowShortcut);
    addAction(showAction);
    inspector->addAction(showAction);
    QObject::connect(showAction, &QAction::triggered, this, [this] { Guarded([this] { ShowInspector(); }); });
    Remember(showAction, "ShowInspectorAction");
}

void TvlDesignerForm::AttachInspectorPrefs() {
    if (TvlInspForm *inspector = InspForm()) inspector->SetSplitX(toolWindowPrefs_.SplitPos);
    RefillInspector();
}

int TvlDesignerForm::FitInspectorToNames() {
    TvlInspForm *inspector = InspForm();
    if (inspector == nullptr) return toolWindowPrefs_.SplitPos;
    // The names every kind of object and the page show; a colour name is a typical long value.
    std::vector<std::string> names;
    for (const uint8_t kind : {otText, otPicture, otBand, otLine}) {
        const std::unique_ptr<TvlView> view = NewReportObject(kind, {});
        view->FillPropList();
        for (std::string &name : CollectPropertyNames(*view)) names.push_back(std::move(name));
    }
    if (CurPage() != nullptr) {
        CurPage()->FillPropList();
        for (std::string &name : CollectPropertyNames(*CurPage())) names.push_back(std::move(name));
    }
    std::string valueSample;
    for (const std::string &colour : InspDropDownItems(pfColor, {}))
        if (colour.size() > valueSample.size()) valueSample = colour;
    return inspector->FitToText(names, valueSample, kFittedInspectorRows);
}

void TvlDesignerForm::DestroyInspector() {
    // The inspector goes before the window's own parts, so nothing it fires reaches them.
    delete inspector_;
    inspector_ = nullptr;
}

void TvlDesignerForm::ShowInspector() {
    if (TvlInspForm *inspector = InspForm()) inspector->ShowInspector();
}

void TvlDesignerForm::RefillInspector() {
    TvlInspForm *inspector = InspForm();
    if (inspector == nullptr) return;
    // Rows as the page or the selection shows them now; the inspector keeps the rows it shows
    // when the names are the same and repaints only the values that changed.
    inspector->ShowContent(CurPage() != nullptr ? BuildInspectorContent(*CurPage(), document_.PageIndex(),
                                                                        SelectedObjects(), prefs_.Units)
                                                : TvlInspectorContent{});
}

void TvlDesignerForm::ApplyInspectorEdit(int rowIndex) {
    TvlInspForm *inspector = InspForm();
    if (inspector == nullptr || CurPage() == nullptr || rowIndex < 0 || rowIndex >= inspector->Rows().Count())
        return;
    try {
        const std::string name = inspector->Rows().Row(rowIndex).Name;
        // A text that cannot be read raises here, before anything changes or an undo step
        // is recorded.
        const rtl::Variant value = inspector->GetRowValue(rowIndex);
        const std::vector<TvlView *> selected = SelectedObjects();
        if (selected.empty())
            ApplyPageEdit(name, value);
        else
            ApplyObjectRows(selected, name, value);
    } catch (const std::exception &error) {
        ShowErrorBox(error.what());
        // Refused: nothing changed, and the row shows the old value again.
        RefillInspector();
    }
}

// An edit applied has the notice refresh the views; a locked or declined one changes nothing,
// and the inspector shows the old value again.
void TvlDesignerForm::ApplyPageEdit(const std::string &name, const rtl::Variant &value) {
    if (DesignLockFlags & dlPageOptions) {
        RefillInspector();
        return;
    }
    TvlPage &page = *CurPage();
    page.FillPropList();
    const TvlPropRec *record = page.FindProp(name);
    const rtl::Variant layoutValue = LayoutValue(value, record != nullptr ? record->PropFlags : 0,
                                                 prefs_.Units, page.PageType == ptReport);
    // Refused before anything changes: the page keeps its paper and its row shows it again.
    if (IsSizeRow(name)) {
        const double length = rtl::VarToDouble(layoutValue);
        const std::string typed = rtl::VarToStr(value);
        const std::optional<std::string> refused = page.PageType == ptReport
                                                       ? RefusedPaperSize(name, length, typed, prefs_.Units)
                                                       : RefusedObjectSize(name, length, typed);
        if (refused) throw rtl::Exception(*refused);
    }
    if (name == "Type" && page.Count() > 0) {
        const int answer = ShowMessageBox(LoadResourceText(kTypeChangeTextId),
                                          LoadResourceText(kTypeChangeCaptionId), mbYesNo | mbIconWarning);
        if (answer != idYes) {
            RefillInspector();
            return;
        }
        // The page's objects go: nothing may keep pointing at them, undo steps included.
        document_.ForgetObjects();
        page.Clear();
    }
    // No undo step; the page tabs follow a new page name or type.
    TvlDocumentChange change(Document(), std::nullopt, {});
    change.Notice().Parts = chPage | chPages;
    page.SetProperty(name, layoutValue);
    if (page.PageType == ptReport && page.PaperSize == kCustomPaperSize) {
        // A custom sheet lies as its orientation says: a side typed stays as typed and the
        // orientation follows the sheet's new shape; a new orientation turns the sheet.
        if (IsSizeRow(name))
            page.Orientation = static_cast<uint8_t>(
                OrientationOfSheet(page.PaperWidth_mm10, page.PaperHeight_mm10, page.Orientation));
        else if (name == "Orientation")
            LaySheet(page.Orientation, page.PaperWidth_mm10, page.PaperHeight_mm10);
    }
    page.SetPaper(page.PaperSize, page.PaperWidth_mm10, page.PaperHeight_mm10, page.PaperBin,
                  page.Orientation);
    // The notice refills the rows once the change is done.
    ShowPage(CurPageIndex());
}

void TvlDesignerForm::ApplyObjectRows(const std::vector<TvlView *> &selected, const std::string &name,
                                      const rtl::Variant &value) {
    if (DesignLockFlags & dlChangeProperties) {
        RefillInspector();
        return;
    }
    // A refused size raises before the undo step is recorded, so the step list stays as it was.
    if (IsSizeRow(name)) {
        const TvlPropRec *record = selected.back()->FindProp(name);
        const rtl::Variant layoutValue = LayoutValue(value, record != nullptr ? record->PropFlags : 0,
                                                     prefs_.Units, CurPage()->PageType == ptReport);
        if (std::optional<std::string> refused =
                RefusedObjectSize(name, rtl::VarToDouble(layoutValue), rtl::VarToStr(value)))
            throw rtl::Exception(*refused);
    }
    // A rename changes the bands that name the renamed band: the step holds them too.
    TvlDocumentChange change(Document(), ukModified, selected);
    change.Notice().Parts |= chDataSources;
    // A subreport's name is the caption of the tab of the page it shows.
    if (name == "Name") change.Notice().Parts |= chPages;
    TvlObjectEditRules rules;
    rules.Units = prefs_.Units;
    rules.ReportPage = CurPage()->PageType == ptReport;
    rules.Locks = DesignLockFlags;
    rules.NameIsFree = [this](TvlView &view, const std::string &newName) {
        return NameIsFree(Report(), view, newName);
    };
    rules.RenameRefs = [this](const std::string &oldName, const std::string &newName) {
        RenameBandRefs(*CurPage(), oldName, newName);
    };
    ApplyObjectEdit(selected, name, value, rules);
}

}  // namespace vl
