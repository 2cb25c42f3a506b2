#include <algorithm>
#include <memory>
#include <vector>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/record_buffer.h"
#include "engine/prepare/run_state.h"
#include "engine/printer/geometry_limits.h"
#include "engine/view/stretcheable.h"
#include "engine/view/view_links.h"

// Writing a band's objects into the prepared page.
namespace vl {

namespace {

// Puts an object back where its band keeps it, also when writing it fails.
class PlacedForWrite {
public:
    PlacedForWrite(TvlView &view, int dxUnits, int dyUnits) : view_(view), x_(view.Left), y_(view.Top) {
        view.Left = ClampRunUnits(int64_t(view.Left) + dxUnits);
        view.Top = ClampRunUnits(int64_t(view.Top) + dyUnits);
    }
    ~PlacedForWrite() {
        view_.Left = x_;
        view_.Top = y_;
    }
    PlacedForWrite(const PlacedForWrite &) = delete;
    PlacedForWrite &operator=(const PlacedForWrite &) = delete;

private:
    TvlView &view_;
    int x_;
    int y_;
};

// A record buffer for each object record being written at once: evaluating one object's
// texts may show another band (a script's SHOWBAND), whose objects are written meanwhile.
// The buffers stay for the next records, so a record costs no allocation once they have grown.
class RecordBufferLease {
public:
    explicit RecordBufferLease(int pageIndex) {
        if (depth_ == buffers_.size()) buffers_.push_back(std::make_unique<TvlRecordBuffer>());
        buffer_ = buffers_[depth_++].get();
        buffer_->Begin([pageIndex] { return PreparedPageStream(pageIndex); });
    }
    ~RecordBufferLease() {
        buffer_->Begin(nullptr);
        --depth_;
    }
    RecordBufferLease(const RecordBufferLease &) = delete;
    RecordBufferLease &operator=(const RecordBufferLease &) = delete;

    TvlRecordBuffer &Buffer() { return *buffer_; }

private:
    TvlRecordBuffer *buffer_;
    static inline std::vector<std::unique_ptr<TvlRecordBuffer>> buffers_;
    static inline std::size_t depth_ = 0;
};

}  // namespace

void WriteViewToPreparedPage(TvlView &view, int dxUnits, int dyUnits) {
    PlacedForWrite placed(view, dxUnits, dyUnits);
    auto *stretcheable = view.AsStretcheable();
    const uint8_t stage = stretcheable ? stretcheable->OutputStage : 0;
    const int pageIndex = PageCounter;
    if (PreparedPageStream(pageIndex)) {
        // A record that fails half way leaves nothing of itself in the page.
        RecordBufferLease lease(pageIndex);
        view.WriteToPreparedPage(lease.Buffer());
        lease.Buffer().Commit();
    }
    if (view.TypeCode == otText && stage < 2) NotifyHookViews();
}

void RunViewScript(TvlView &view) {
    auto *stretcheable = view.AsStretcheable();
    if (view.TypeCode == otText && stretcheable && stretcheable->OutputStage != 0) return;
    CurrentView = &view;
    if (ViewLinks.RunScript) ViewLinks.RunScript(view);
}

bool TvlBand::DrawObjects() {
    TvlPageRun &run = Run();
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        TvlView &view = *Objects[i];
        if (view.TypeCode == otSubReport && view.Visible && view.RunBand == this) {
            const int pagesBefore = PreparedPageCount();
            const int lowerEnd = std::max(0, ClampRunUnits(int64_t(run.CurY) + CurrentHeightUnits()));
            FirstSubReport = static_cast<int>(i);
            PrepareSubReports();
            DoSubReports();
            if (PreparedPageCount() == pagesBefore && run.CurY < lowerEnd) run.CurY = lowerEnd;
            return true;
        }
        DrawObject(view);
        if (RunStopRequested()) break;
    }
    return false;
}

void TvlBand::DrawObject(TvlView &view) {
    CurrentPage = Page;
    CurrentBand = this;
    if (view.RunBand != this) return;
    TvlPageRun &run = Run();
    try {
        if (Breaked || !FirstPassMode)
            WriteViewToPreparedPage(view, ClampRunUnits(int64_t(run.XAdjust) - Page->PrintLeft()), Y);
        else
            RunViewScript(view);
    } catch (const std::exception &error) {
        CurrentView = &view;
        ReportCalcError(error);
    }
}

}  // namespace vl
