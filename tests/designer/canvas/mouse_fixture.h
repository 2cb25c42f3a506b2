#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "designer/base/designer_globals.h"
#include "designer/canvas/mouse_editing.h"
#include "tests/designer/canvas/canvas_fixture.h"

// The mouse editing run on a page of its own, with a host that records what the window would
// do: undo steps, inserted rectangles, opened editors, and how often each feedback was drawn,
// so a test can tell that every XOR drawing was erased again.
namespace vl_test {

class FakeMouseHost : public vl::TvlMouseEditHost {
public:
    vl::TvlPage *page = nullptr;
    bool reportPage = true;
    int gridStep = 8;
    bool gridAlign = true;
    int selection = 1;
    uint16_t lockFlags = 0;
    int insertKind = -1;
    vl::TvlSelection selected;
    rtl::TRect dragRect;
    // The canvas shows no handles while it is set.
    bool canvasButtonDown = false;

    int undoSteps = 0;
    // Drag changes opened and not yet closed.
    int openChanges = 0;
    // The region each closed change named, in order.
    std::vector<QRegion> changeRegions;
    int popups = 0;
    int pageOptions = 0;
    int pageScripts = 0;
    std::vector<bool> editors;  // true: the memo editor
    std::vector<std::pair<rtl::TRect, std::string>> inserted;
    std::vector<rtl::TRect> lines;
    // Drawings of each feedback: an even count leaves the canvas as it was.
    int xorRects = 0;
    int linePreviews = 0;
    int splitLines = 0;
    int outlines = 0;
    int redraws = 0;

    vl::TvlPage *EditedPage() override { return page; }
    bool IsReportPage() override { return reportPage; }
    int GridStepX() override { return gridStep; }
    int GridStepY() override { return gridStep; }
    bool GridAlign() override { return gridAlign; }
    int SelectionFeedback() override { return selection; }
    uint16_t LockFlags() override { return lockFlags; }
    int InsertKind() override { return insertKind; }
    int CanvasWidth() override { return 600; }
    const vl::TvlSelection &Selection() override { return selected; }
    void Select(const std::vector<vl::TvlView *> &views, vl::TvlView *current) override {
        selected.Select(views, current);
    }
    void AddToSelection(const std::vector<vl::TvlView *> &views) override { selected.Add(views); }
    void ToggleSelected(vl::TvlView *view) override { selected.Toggle(view); }
    void ClearSelection() override { selected.Clear(); }
    rtl::TRect &DragRect() override { return dragRect; }
    void SetShowDragRect(bool) override {}
    void RepaintPositionBox() override {}
    void DrawXorRect(const rtl::TRect &) override { ++xorRects; }
    void DrawLinePreview(const rtl::TRect &) override { ++linePreviews; }
    void DrawSplitLine(const rtl::TRect &) override { ++splitLines; }
    void DrawOutlines() override { ++outlines; }
    void DrawPage(const QRegion &) override { ++redraws; }
    void SetCanvasButtonDown(bool down) override { canvasButtonDown = down; }
    bool AutoScroll(int, int) override { return false; }
    void BeginDragChange() override {
        ++undoSteps;
        ++openChanges;
    }
    // The window's notice repaints the region the change names.
    void EndDragChange(const QRegion &region) override {
        --openChanges;
        changeRegions.push_back(region);
        DrawPage(region);
    }
    void LeaveFormatControls() override {}
    void ShowPopup() override { ++popups; }
    void EditSelectedObject(bool memo) override { editors.push_back(memo); }
    void EditPageOptions() override { ++pageOptions; }
    void EditPageScript() override { ++pageScripts; }
    void InsertObjectAt(const rtl::TRect &rect, const std::string &fieldName) override {
        inserted.emplace_back(rect, fieldName);
    }
    void InsertLineAt(const rtl::TRect &rect) override { lines.push_back(rect); }

    // Every XOR drawing erased, and the button up: the canvas shows its handles again.
    bool FeedbackErased() const {
        return xorRects % 2 == 0 && linePreviews % 2 == 0 && splitLines % 2 == 0 && outlines % 2 == 0 &&
               !canvasButtonDown;
    }
};

// One scripted mouse event.
struct MouseStep {
    enum Kind { Press, Move, Release, RightPress, DoubleClick, Leave } kind;
    int x = 0;
    int y = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class MouseFixture : public CanvasFixture {
protected:
    MouseFixture() : page_(Page()) { Fresh(); }

    // A new host and editing on the same page, for the next row of a table.
    void Fresh() {
        editing_.reset();
        host = FakeMouseHost();
        host.page = &page_;
        editing_ = std::make_unique<vl::TvlMouseEditing>(host);
        held_ = Qt::NoButton;
    }
    vl::TvlMouseEditing &Editing() { return *editing_; }

    // Runs the events in order, keeping the held buttons as a real mouse would.
    void Run(const std::vector<MouseStep> &steps) {
        for (const MouseStep &step : steps) {
            vl::TvlMouseInput input{Qt::NoButton, held_, step.modifiers, step.x, step.y};
            switch (step.kind) {
                case MouseStep::Press:
                    held_ |= Qt::LeftButton;
                    input.Button = Qt::LeftButton;
                    input.Buttons = held_;
                    editing_->Press(input);
                    break;
                case MouseStep::RightPress:
                    input.Button = Qt::RightButton;
                    input.Buttons = held_ | Qt::RightButton;
                    editing_->Press(input);
                    break;
                case MouseStep::Move:
                    editing_->Move(input);
                    break;
                case MouseStep::Release:
                    held_ &= ~Qt::LeftButton;
                    input.Button = Qt::LeftButton;
                    input.Buttons = held_;
                    editing_->Release(input);
                    break;
                case MouseStep::DoubleClick:
                    input.Button = Qt::LeftButton;
                    editing_->DoubleClick(input);
                    break;
                case MouseStep::Leave:
                    editing_->Leave();
                    break;
            }
        }
    }
    // A click: press and release at one point.
    void Click(int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Run({{MouseStep::Press, x, y, modifiers}, {MouseStep::Release, x, y, modifiers}});
    }

    std::vector<int> SelectedIndexes() const {
        std::vector<int> indexes;
        for (int i = 0; i < page_.Count(); ++i)
            if (host.selected.Contains(page_.Object(i))) indexes.push_back(i);
        return indexes;
    }
    static QRect Bounds(const vl::TvlView &view) {
        return QRect(view.Left, view.Top, view.Width, view.Height);
    }

    FakeMouseHost host;
    vl::TvlPage &page_;

private:
    std::unique_ptr<vl::TvlMouseEditing> editing_;
    Qt::MouseButtons held_ = Qt::NoButton;
};

}  // namespace vl_test
