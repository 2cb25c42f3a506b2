#include <QMimeData>
#include <memory>

#include "designer/base/designer_dialogs.h"
#include "designer/base/designer_globals.h"
#include "designer/canvas/page_layout.h"
#include "designer/dictionary/dataset_names.h"
#include "designer/dictionary/dict_form.h"
#include "designer/dictionary/fields_window.h"
#include "designer/dictionary/insert_fields_form.h"
#include "designer/dictionary/insert_fields_layout.h"
#include "designer/document/design_document.h"
#include "designer/document/selection.h"
#include "designer/editing/object_order.h"
#include "designer/window/designer_form.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/data/dataset.h"
#include "platform/graphics/font_metrics.h"

// The window's data commands: the data dictionary dialog, the DB fields window and the
// insert-fields tool.
namespace vl {

namespace {

rtl::TFont NewObjectFont(bool bold) {
    rtl::TFont font;
    font.SetName(LastFontName);
    font.SetSize(LastFontSize);
    rtl::TFontStyles style;
    style.Bold = bold;
    font.SetStyle(style);
    return font;
}

std::vector<TvlInsertFieldInfo> FieldInfos(const TvlDataDictionary &dictionary, rtl::TDataSet &dataSet,
                                           const std::vector<std::string> &fields) {
    std::vector<TvlInsertFieldInfo> infos;
    for (const std::string &name : fields) {
        const rtl::TField *field = nullptr;
        try {
            field = dataSet.FindField(dictionary.RealFieldNameOf(name));
        } catch (const std::exception &) {
            field = nullptr;
        }
        if (field != nullptr) {
            infos.push_back({field->FieldName(), FieldDisplayWidth(field->DataType())});
        } else {
            infos.push_back({name, 0});
        }
    }
    return infos;
}

}  // namespace

void TvlDesignerForm::N42Click() {
    if (Report() == nullptr) return;
    TvlDictForm form(*Report(), this);
    form.OnPickExpression = [this](const std::string &) { return PickExpression(); };
    if (RunDesignerModal(form) != mrOk) return;
    // No undo step; the notice refills the DB fields lists.
    TvlDocumentChange change(Document(), std::nullopt, {});
    change.Notice().Parts = chDataSources;
    form.ApplyToReport();
}

void TvlDesignerForm::RefreshFieldLists() {
    if (vl::FieldsWindow != nullptr) vl::FieldsWindow->RefreshLists();
}

TvlInsFieldsForm *TvlDesignerForm::MakeFieldsWindow() {
    auto *window = new TvlInsFieldsForm(Report(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->OnCollapseToggled = [this] { StackToolWindows(); };
    fieldsWindow_ = window;
    return window;
}

void TvlDesignerForm::ShowFieldsWindow(bool show) {
    if (!show) {
        // Only the designer on the template owns the window; one on a prepared page leaves it.
        if (FirstInstance && fieldsWindow_ != nullptr) {
            // Hidden first, so the window keeps its placement and splitter for the next run.
            fieldsWindow_->hide();
            delete fieldsWindow_;
            fieldsWindow_ = nullptr;
        }
        return;
    }
    auto *window = dynamic_cast<TvlInsFieldsForm *>(fieldsWindow_.data());
    if (window == nullptr) {
        window = MakeFieldsWindow();
    } else if (window->Collapsed()) {
        window->RestoreFromCollapse();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void TvlDesignerForm::InsertDbFields() {
    if (CurPage() == nullptr || CurPage()->PageType == ptDialog || Report() == nullptr) return;
    TvlInsertFieldsForm form(Report(), this);
    if (RunDesignerModal(form) != mrOk) return;
    rtl::TDataSet *dataSet = form.DataSetComponent();
    const TvlInsertFieldsChoice choice = form.Choice();
    if (dataSet == nullptr || choice.Fields.empty()) return;

    TvlInsertFieldsPage page;
    page.PrintLeft = CurPage()->PrintLeft();
    page.PrintTop = CurPage()->PrintTop();
    page.PrintRight = CurPage()->PrintRight();
    page.GridStepX = prefs_.GridSize;
    page.GridStepY = prefs_.GridSize;
    page.FontSize = LastFontSize;
    page.HasPageHeader = PageHasBandType(*CurPage(), btPageHeader);
    const rtl::TFont plain = NewObjectFont(false);
    const rtl::TFont bold = NewObjectFont(true);
    const TvlInsertFieldsPlan plan =
        PlanInsertFields(choice, FieldInfos(Report()->Dictionary(), *dataSet, choice.Fields), page,
                         [&](const std::string &text, bool isBold) {
                             return rtl::MeasureTextWidth(isBold ? bold : plain, 0, rtl::ToQString(text));
                         });

    const TvlPageOrder orderBefore = PageOrder(*CurPage());
    std::vector<TvlView *> added;
    const auto addText = [&](const TvlPlannedText &text) {
        std::unique_ptr<TvlView> view = NewReportObject(otText, {});
        auto *memo = dynamic_cast<TvlMemoView *>(view.get());
        if (memo == nullptr) return;
        memo->MakeUniqueName();
        memo->SetBounds(text.Left, text.Top, text.Width, text.Height);
        memo->Font = text.Bold ? bold : plain;
        memo->Memo.Add(text.Memo);
        added.push_back(CurPage()->Add(std::move(view)));
    };
    // Header and data object of each field in turn, as the objects of a row were made.
    for (size_t i = 0; i < plan.Data.size(); ++i) {
        if (i < plan.Headers.size()) addText(plan.Headers[i]);
        addText(plan.Data[i]);
    }
    const std::string dataSource = FindDataSetName(dataSet, Report());
    for (const TvlPlannedBand &planned : plan.Bands) {
        std::unique_ptr<TvlView> view = NewReportObject(otBand, {});
        auto *band = dynamic_cast<TvlBandView *>(view.get());
        if (band == nullptr) continue;
        band->MakeUniqueName();
        band->SetBounds(0, planned.Top, CurPage()->PrintRight(), planned.Height);
        band->SetBandType(planned.BandType);
        // A data band keeps the name of its data source in FormatText.
        if (planned.HasDataSource) band->FormatText = dataSource;
        added.push_back(CurPage()->Add(std::move(view)));
    }
    // The bands go below the texts they hold, and the new objects are one selection with its
    // bounds, resize corner and position box at once.
    SortPageObjects(CurPage()->Objects);
    // The objects exist now: their step is recorded as the change opens. No click designated
    // any of them: the alignment takes the topmost selected object, the last text.
    TvlDocumentChange change(Document(), ukInserted, added, &orderBefore);
    document_.Select(added);
}

}  // namespace vl
