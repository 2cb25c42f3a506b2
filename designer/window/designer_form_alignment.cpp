#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/document/design_document.h"
#include "designer/editing/alignment.h"
#include "designer/window/designer_form.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "preview/controls/toolbar_items.h"

// The alignment palette of the designer window: each button plans its moves over the current
// page, records the undo step for the objects it moves, and moves them.
namespace vl {

namespace {

constexpr uint16_t kNoMoveRestriction = 0x20;

}  // namespace

void TvlDesignerForm::ConnectAlignmentCommands() {
    for (int command = 1; command <= 10; ++command)
        Button(QStringLiteral("Align%1").arg(command))->OnClick = [this, command] {
            Guarded([this, command] { AlignSelection(command); });
        };
}

void TvlDesignerForm::AlignSelection(int command) {
    if (CurPage() == nullptr || (DesignLockFlags & dlMove) != 0) return;
    std::vector<TvlAlignObject> objects;
    objects.reserve(static_cast<std::size_t>(CurPage()->Count()));
    TvlAlignFrame frame;
    for (int i = 0; i < CurPage()->Count(); ++i) {
        const TvlView &view = *CurPage()->Object(i);
        objects.push_back({view.Left, view.Top, view.Width, view.Height,
                           document_.Selection().Contains(&view), view.TypeCode == otBand,
                           (view.Restrictions & kNoMoveRestriction) != 0});
        if (&view == document_.Selection().Current()) frame.Reference = i;
    }
    const QSize canvas = canvas_->size();
    frame.CanvasWidth = canvas.width();
    frame.CanvasHeight = canvas.height();
    frame.PrintLeft = CurPage()->PrintLeft();
    frame.PrintRight = CurPage()->PrintRight();

    const TvlAlignPlan plan = PlanAlignment(command, objects, frame);
    if (!plan.Runs) return;
    // The band mode moves objects that are not selected: the step holds exactly what moves.
    std::vector<TvlView *> moved;
    if (plan.BandMode) {
        for (const TvlAlignMove &move : plan.Moves) moved.push_back(CurPage()->Object(move.Index));
    } else {
        moved = SelectedObjects();
    }
    TvlDocumentChange change(Document(), ukModified, moved);
    change.Notice().PlacesOnly = true;
    for (const TvlAlignMove &move : plan.Moves) {
        TvlView &view = *CurPage()->Object(move.Index);
        view.Left = move.Left;
        view.Top = move.Top;
    }
}

}  // namespace vl
