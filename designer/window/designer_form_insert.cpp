#include <QSignalBlocker>
#include <QTabBar>

#include "designer/base/component_tag.h"
#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/canvas/page_layout.h"
#include "designer/dialogs/band_types_form.h"
#include "designer/document/selection.h"
#include "designer/editing/object_insertion.h"
#include "designer/editing/object_order.h"
#include "designer/editing/page_refs.h"
#include "designer/window/designer_form.h"
#include "engine/engine_texts.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/control.h"
#include "engine/objects/subreport_view.h"
#include "engine/page/page.h"
#include "engine/registration.h"
#include "engine/report/message_box.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/template_format.h"
#include "engine/stream_helpers.h"
#include "platform/strings.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"

// Object insertion from the objects toolbar: the toolbar's mode, and the new object made in the
// rectangle the mouse editing drew (or a DB field dropped on the page), named, sized, given
// the new-object defaults, selected and recorded for undo.
namespace vl {

namespace {

constexpr int kOnePerPageTextId = 55442;
constexpr int kErrorCaptionTextId = 55206;

void ApplyNewObjectDefaults(TvlView &view) {
    if (view.TypeCode != otAddIn) view.FrameWidth = static_cast<float>(LastFrameWidth);
    view.FrameColor = LastFrameColor;
    view.FillColor = LastFillColor;
    auto *memo = dynamic_cast<TvlMemoView *>(&view);
    if (memo == nullptr || view.TypeCode != otText) return;
    memo->FrameTyp = static_cast<uint16_t>(LastFrameLines);
    memo->Font.SetName(LastFontName);
    memo->Font.SetSize(LastFontSize);
    memo->Font.SetColor(LastFontColor);
    memo->Font.SetStyle(FontStylesFromInt(LastFontStyle));
    memo->Font.SetCharset(LastCharset);
    memo->Alignment = LastAlignment;
}

// False, after the error message, when the add-in class allows one object per page and the page
// has one.
bool CanInsertAddIn(const TvlPage &page, const std::string &className) {
    for (const auto &view : page.Objects) {
        if (view->ClassName() == className && (view->Flags & flOnePerPage) != 0) {
            ShowMessageBox(rtl::Format(LoadResourceText(kOnePerPageTextId), {className}),
                           LoadResourceText(kErrorCaptionTextId), mbOk | mbIconError);
            return false;
        }
    }
    return true;
}

}  // namespace

void TvlDesignerForm::ConnectInsertCommands() {
    for (QObject *child : toolBars_[3]->children()) {
        auto *button = dynamic_cast<TvlSpeedButton *>(child);
        if (button == nullptr || button->GroupIndex() != 1) continue;
        // Shift held at the press keeps the mode after each insertion; any press ends what the
        // mouse was doing on the canvas.
        button->OnMouseDown = [this, button](Qt::KeyboardModifiers modifiers) {
            StickyInsert = Tag(button) != kInsertSelect && (modifiers & Qt::ShiftModifier) != 0;
            ResetMouseState();
        };
    }
}

int TvlDesignerForm::InsertKind() const {
    if (toolBars_[3] == nullptr) return kInsertSelect;
    for (QObject *child : toolBars_[3]->children()) {
        const auto *button = dynamic_cast<const TvlSpeedButton *>(child);
        if (button != nullptr && button->GroupIndex() == 1 && button->Down()) return Tag(button);
    }
    return kInsertSelect;
}

void TvlDesignerForm::SelectMode() {
    StickyInsert = false;
    PressButton(*Button("OB1"));
    ResetMouseState();
}

TvlView *TvlDesignerForm::InsertObjectAt(const rtl::TRect &rect, const std::string &fieldName) {
    // A dropped field is always a text object.
    if (!fieldName.empty()) PressButton(*Button("OB2"));
    TvlView *inserted = nullptr;
    Guarded([&] { inserted = InsertNewObject(rect, fieldName); });
    if (!StickyInsert) SelectMode();
    return inserted;
}

std::unique_ptr<TvlView> TvlDesignerForm::MakeInsertedObject(int kind, int &bandType) {
    switch (kind) {
        case kInsertText:
        case kInsertPicture:
            return NewReportObject(static_cast<uint8_t>(kind), {});
        case kInsertBand: {
            const std::optional<int> chosen =
                ChooseBandType(this, *CurPage(), IsSubreportPage(Report()->Pages(), document_.PageIndex()));
            if (!chosen) return nullptr;
            std::unique_ptr<TvlView> view = NewReportObject(otBand, {});
            auto &band = static_cast<TvlBandView &>(*view);
            band.SetBandType(*chosen);
            band.NameStem = BandBaseName(BandName(*chosen));
            bandType = *chosen;
            return view;
        }
        case kInsertSubReport: {
            // The subreport shows a page of its own, appended after the last one.
            CheckTemplatePageCount(Report()->Pages().Count() + 1);
            std::unique_ptr<TvlView> view = NewReportObject(otSubReport, {});
            TvlPages &pages = Report()->Pages();
            static_cast<TvlSubReportView &>(*view).PageIndex = pages.Count();
            pages.Add()->MakeUniqueName();
            return view;
        }
        default:
            break;
    }
    const int row = kind - kInsertAddInBase;
    if (row < 0 || row >= AddInObjects.Count()) return nullptr;
    const std::string className = AddInObjects[row].ClassName;
    if (!CanInsertAddIn(*CurPage(), className)) return nullptr;
    return NewReportObject(otAddIn, className);
}

TvlView *TvlDesignerForm::InsertNewObject(const rtl::TRect &rect, const std::string &fieldName) {
    if (CurPage() == nullptr || Report() == nullptr || canvas_ == nullptr) return nullptr;
    if ((DesignLockFlags & dlInsertObjects) != 0) return nullptr;
    const int kind = fieldName.empty() ? InsertKind() : kInsertText;
    if (kind == kInsertSelect || kind == kInsertLine) return nullptr;
    int bandType = -1;
    std::unique_ptr<TvlView> made = MakeInsertedObject(kind, bandType);
    if (made == nullptr) return nullptr;

    made->MakeUniqueName();
    TvlInsertPlace place;
    place.DialogPage = CurPage()->PageType == ptDialog;
    place.TextObject = kind == kInsertText;
    place.BandType = bandType;
    place.GridStep = prefs_.GridSize;
    place.FontSize = LastFontSize;
    place.CanvasWidth = canvas_->width();
    place.OwnWidth = made->Width;
    place.OwnHeight = made->Height;
    const TvlLayoutRect bounds = NewObjectBounds(rect, place);
    // A band spans the sheet once the page takes it (TvlPage::Insert), wherever it was clicked.
    made->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    ApplyNewObjectDefaults(*made);
    if (!fieldName.empty()) {
        made->Memo.Clear();
        made->Memo.Add("[" + fieldName + "]");
    }
    // A band is sorted into place, which may move the objects already there; anything else is
    // added on top and moves nothing.
    TvlPage &page = *CurPage();
    const bool sorted = kind == kInsertBand;
    const TvlPageOrder orderBefore = sorted ? PageOrder(page) : TvlPageOrder{};
    TvlView *view = page.Add(std::move(made));
    if (sorted) SortPageObjects(page.Objects);
    ShowInsertedObject(view, sorted ? &orderBefore : nullptr);
    // The editor's OK is a step of its own: the first undo leaves the object as inserted,
    // the second takes it away.
    if (prefs_.EditAfterInsert && fieldName.empty() && dynamic_cast<TvlControl *>(view) == nullptr)
        EditSelectedObject();
    return view;
}

void TvlDesignerForm::ShowInsertedObject(TvlView *view, const TvlPageOrder *orderBefore) {
    // The notice shows the new selection's state.
    LeaveFormatControls();
    // The object exists now: its step is recorded as the change opens.
    TvlDocumentChange change(Document(), ukInserted, {view}, orderBefore);
    // A new subreport's page gets a tab, which shows the subreport's name.
    if (view->TypeCode == otSubReport) change.Notice().Parts |= chPages;
    change.Notice().Region = view->CoverRegion(true).boundingRect();
    change.Notice().HasRegion = true;
    document_.Select({view});
}

TvlView *TvlDesignerForm::InsertLineAt(const rtl::TRect &dragRect) {
    TvlView *inserted = nullptr;
    Guarded([&] {
        if (CurPage() == nullptr || canvas_ == nullptr || (DesignLockFlags & dlInsertObjects) != 0) return;
        if (dragRect.Left == dragRect.Right && dragRect.Top == dragRect.Bottom) return;
        std::unique_ptr<TvlView> made = NewReportObject(otLine, {});
        made->MakeUniqueName();
        const TvlLayoutRect bounds = LineBounds(dragRect);
        made->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
        made->FrameWidth = static_cast<float>(LastLineWidth);
        made->FrameColor = LastFrameColor;
        TvlView *view = CurPage()->Add(std::move(made));
        ShowInsertedObject(view);
        inserted = view;
    });
    return inserted;
}

}  // namespace vl
