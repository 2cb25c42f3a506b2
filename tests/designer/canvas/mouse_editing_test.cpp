/*
 * Tests the canvas mouse editing by feeding it scripted mouse events through MouseFixture and
 * checking what a recording host saw. Most tests are tables of rows. For each row the test
 * rebuilds the same page with MakePage, applies an optional setup to the host or page, and runs
 * the steps with Run. It then compares object bounds, selection, undo steps, open changes, cursor
 * and erased feedback against the row. Other tests cover how a drag change is closed by every
 * ending, by an exception or mid-drag, and cover hover cursors, Shift-click, double click, right
 * click, insert mode, line mode, field drops and reset.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <functional>
#include <stdexcept>

#include "designer/canvas/mouse_events.h"
#include "tests/designer/canvas/mouse_fixture.h"

using namespace vl;
using vl_test::MouseStep;

namespace {

// Short names keep the step tables readable: P, M and R are a left press, a move and a left
// release.
constexpr auto P = MouseStep::Press;
constexpr auto M = MouseStep::Move;
constexpr auto R = MouseStep::Release;
// These are typed as KeyboardModifiers so they fit directly into MouseStep's modifiers field.
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// The page of every row: a band holding one box, two boxes side by side above it and a line
// one pixel high between them. Grid 8, snapping on.
enum { kBand = 0, kA = 1, kB = 2, kThin = 3, kInBand = 4 };

// The constructor builds the shared page. The destructor clears the global DesignLockFlags, so no
// test hands a set lock on to the next.
class MouseEditingTest : public vl_test::MouseFixture {
protected:
    MouseEditingTest() { MakePage(); }
    ~MouseEditingTest() override { DesignLockFlags = 0; }

    // The objects are added in the order of the enum above: band 0, A 1, B 2, thin 3, inBand 4.
    // Reordering these calls breaks every index used in the tables.
    void MakePage() {
        page_.Clear();
        // Fresh replaces the host and the editing, so nothing from a previous row's selection,
        // counters or drag state survives.
        Fresh();
        AddBand(page_, 3, "Band1").SetBounds(0, 120, 300, 60);
        // Across the sheet, as its page keeps a band.
        page_.SpanBandsOverSheet();
        // A spans x 16 to 56 and B starts at 56, so the two touch. The splitter and proportional
        // rows rely on that shared edge.
        Add<vl_test::FilledBox>(page_, 16, 16, 40, 24, rtl::clRed);
        Add<vl_test::FilledBox>(page_, 56, 16, 40, 24, rtl::clBlue);
        // The thin line sits at y 80 with height 1, between the boxes and the band that starts at
        // 120.
        Add<vl_test::FilledBox>(page_, 16, 80, 60, 1, rtl::clGreen);
        // This box lies inside the band's 120 to 180 range, so moving the band carries it along.
        Add<vl_test::FilledBox>(page_, 16, 128, 40, 24, rtl::clYellow);
    }

    // Dereferences the page object at index without a check, so the index must be one that
    // MakePage added.
    vl::TvlView &View(int index) { return *page_.Object(index); }
};

// One table case. Only the objects listed in bounds are checked. Selected holds page indexes in
// ascending order, as SelectedIndexes returns them. UndoSteps is checked both against opened
// changes and against closed change regions.
struct Row {
    const char *name;
    std::function<void(vl_test::FakeMouseHost &, vl::TvlPage &)> setup;
    std::vector<MouseStep> steps;
    std::vector<std::pair<int, QRect>> bounds;
    std::vector<int> selected;
    int undoSteps;
    TvlCanvasCursor cursor;
};

// Setup used by rows that run on the page exactly as MakePage left it.
const auto kNoSetup = [](vl_test::FakeMouseHost &, vl::TvlPage &) {};
// Click A, then Shift-click B: both selected, B designated (its corner is the bottom-right).
const std::vector<MouseStep> kSelectAB = {{P, 20, 20}, {R, 20, 20}, {P, 60, 20, kShift}, {R, 60, 20, kShift}};

// Takes the first list by value, so shared lists such as kSelectAB stay unchanged when a row
// appends its own steps.
std::vector<MouseStep> Then(std::vector<MouseStep> first, const std::vector<MouseStep> &more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

TEST_F(MouseEditingTest, ScriptedEventsGiveBoundsSelectionUndoAndCursor) {
    const QRect a(16, 16, 40, 24);
    const QRect b(56, 16, 40, 24);
    // The band's width is the paper width, not the 300 it was given, because SpanBandsOverSheet
    // stretches it.
    const QRect band(0, 120, page_.Info.paperWidth_units, 60);
    const QRect inBand(16, 128, 40, 24);
    // Worked traces: a press at 20,20 and a release at 40,30 is a delta of 20,10, kept as whole
    // grid steps 16,8, so A lands at 32,24. A delta of 7,6 is under one step, so nothing moves.
    // Dragging A's top-left handle from 16,16 by 64,48 puts it at 80,64, past the bottom-right at
    // 56,40, so the result is normalised to 56,40 with size 24 by 24. In the proportional row the
    // group spans 16 to 96, its right edge moves to 101, and A ends at 58 exactly where B begins.
    const Row rows[] = {
        {"a move under one grid step does nothing",
         kNoSetup,
         {{P, 20, 20}, {M, 25, 23}, {M, 27, 26}, {R, 27, 26}},
         {{kA, a}},
         {kA},
         0,
         TvlCanvasCursor::Default},
        {"the undo step comes with the first full step, moves are whole steps",
         kNoSetup,
         {{P, 20, 20}, {M, 25, 20}, {M, 29, 21}, {M, 40, 30}, {R, 40, 30}},
         {{kA, {32, 24, 40, 24}}},
         {kA},
         1,
         TvlCanvasCursor::Default},
        {"Alt moves off the grid",
         kNoSetup,
         {{P, 20, 20}, {M, 23, 21, kAlt}, {R, 23, 21, kAlt}},
         {{kA, {19, 17, 40, 24}}},
         {kA},
         1,
         TvlCanvasCursor::Default},
        {"Alt snaps when the grid is off",
         [](auto &host, auto &) { host.gridAlign = false; },
         {{P, 20, 20}, {M, 25, 21, kAlt}, {R, 25, 21, kAlt}},
         {{kA, a}},
         {kA},
         0,
         TvlCanvasCursor::Default},
        // A band keeps spanning its sheet: it moves only down, as it is drawn all the while.
        {"a band takes the objects lying on it",
         kNoSetup,
         {{P, 200, 150}, {M, 216, 158}, {R, 216, 158}},
         {{kBand, band.translated(0, 8)}, {kInBand, inBand.translated(16, 8)}},
         {kBand, kInBand},
         1,
         TvlCanvasCursor::Default},
        {"Alt leaves them",
         kNoSetup,
         {{P, 200, 150}, {M, 216, 158, kAlt}, {R, 216, 158, kAlt}},
         {{kBand, band.translated(0, 8)}, {kInBand, inBand}},
         {kBand},
         1,
         TvlCanvasCursor::Default},
        {"a band sized at its corner keeps spanning the sheet",
         kNoSetup,
         {{P, 200, 150},
          {R, 200, 150},
          {M, band.right() + 1, 180},
          {P, band.right() + 1, 180},
          {M, band.right() + 17, 196},
          {R, band.right() + 17, 196}},
         {{kBand, band.adjusted(0, 0, 0, 16)}},
         {kBand},
         1,
         TvlCanvasCursor::SizeNWSE},
        {"a band that may not move takes nothing",
         [](auto &, auto &page) { page.Object(kBand)->Restrictions = rfDontMove; },
         {{P, 200, 150}, {M, 216, 158}, {R, 216, 158}},
         {{kBand, band}, {kInBand, inBand}},
         {kBand},
         1,
         TvlCanvasCursor::Default},
        {"the top-left handle dragged past the bottom-right flips and goes on",
         kNoSetup,
         {{P, 30, 30}, {R, 30, 30}, {M, 16, 16}, {P, 16, 16}, {M, 72, 56}, {M, 80, 64}, {R, 80, 64}},
         {{kA, {56, 40, 24, 24}}},
         {kA},
         1,
         TvlCanvasCursor::SizeNWSE},
        {"the right edge",
         kNoSetup,
         {{P, 30, 30}, {R, 30, 30}, {M, 56, 28}, {P, 56, 28}, {M, 72, 28}, {R, 72, 28}},
         {{kA, {16, 16, 56, 24}}},
         {kA},
         1,
         TvlCanvasCursor::SizeWE},
        {"the top edge",
         kNoSetup,
         {{P, 30, 30}, {R, 30, 30}, {M, 36, 16}, {P, 36, 16}, {M, 36, 0}, {R, 36, 0}},
         {{kA, {16, 0, 40, 40}}},
         {kA},
         1,
         TvlCanvasCursor::SizeNS},
        {"proportional rounding keeps touching objects touching",
         kNoSetup,
         Then(kSelectAB, {{M, 96, 40}, {P, 96, 40}, {M, 101, 40, kAlt}, {R, 101, 40, kAlt}}),
         {{kA, {16, 16, 42, 24}}, {kB, {58, 16, 43, 24}}},
         {kA, kB},
         1,
         TvlCanvasCursor::SizeNWSE},
        {"the splitter moves the shared edge",
         kNoSetup,
         Then(kSelectAB, {{M, 56, 20}, {P, 56, 20}, {M, 72, 20}, {R, 72, 20}}),
         {{kA, {16, 16, 56, 24}}, {kB, {72, 16, 24, 24}}},
         {kA, kB},
         1,
         TvlCanvasCursor::HSplit},
        {"the splitter stops short of an empty object",
         kNoSetup,
         Then(kSelectAB, {{M, 56, 20}, {P, 56, 20}, {M, 104, 20}, {R, 104, 20}}),
         {{kA, a}, {kB, b}},
         {kA, kB},
         1,
         TvlCanvasCursor::HSplit},
        {"the splitter leaves an object that may not move",
         [](auto &, auto &page) { page.Object(kB)->Restrictions = rfDontMove; },
         Then(kSelectAB, {{M, 56, 20}, {P, 56, 20}, {M, 72, 20}, {R, 72, 20}}),
         {{kA, a}, {kB, b}},
         {kA, kB},
         1,
         TvlCanvasCursor::HSplit},
        {"a rubber band touching only a band selects it",
         kNoSetup,
         {{P, 250, 60}, {M, 260, 130}, {R, 260, 130}},
         {},
         {kBand},
         0,
         TvlCanvasCursor::Default},
        {"a rubber band touching objects selects no band",
         kNoSetup,
         {{P, 10, 60}, {M, 30, 130}, {R, 30, 130}},
         {},
         {kThin, kInBand},
         0,
         TvlCanvasCursor::Default},
        {"Ctrl draws a rubber band over an object",
         kNoSetup,
         {{P, 20, 20, kCtrl}, {M, 100, 30, kCtrl}, {R, 100, 30, kCtrl}},
         {{kA, a}},
         {kA, kB},
         0,
         TvlCanvasCursor::Default},
        {"a thin object is hit 3 pixels away",
         kNoSetup,
         {{P, 20, 83}, {R, 20, 83}},
         {},
         {kThin},
         0,
         TvlCanvasCursor::Default},
        {"but not 4", kNoSetup, {{P, 20, 84}, {R, 20, 84}}, {}, {}, 0, TvlCanvasCursor::Default},
        {"an object that may not move stays while the other moves",
         [](auto &, auto &page) { page.Object(kA)->Restrictions = rfDontMove; },
         Then(kSelectAB, {{P, 60, 20}, {M, 76, 28}, {R, 76, 28}}),
         {{kA, a}, {kB, b.translated(16, 8)}},
         {kA, kB},
         1,
         TvlCanvasCursor::Default},
        {"the move lock holds every object",
         [](auto &host, auto &) { host.lockFlags = dlMove; },
         Then(kSelectAB, {{P, 60, 20}, {M, 76, 28}, {R, 76, 28}}),
         {{kA, a}, {kB, b}},
         {kA, kB},
         1,
         TvlCanvasCursor::Default},
        {"the resize lock holds the handles",
         [](auto &host, auto &) { host.lockFlags = dlResize; },
         {{P, 30, 30}, {R, 30, 30}, {M, 56, 28}, {P, 56, 28}, {M, 72, 28}, {R, 72, 28}},
         {{kA, a}},
         {kA},
         1,
         TvlCanvasCursor::SizeWE},
        {"an object that may not be sized keeps its size",
         [](auto &, auto &page) { page.Object(kA)->Restrictions = rfDontSize; },
         {{P, 30, 30}, {R, 30, 30}, {M, 56, 28}, {P, 56, 28}, {M, 72, 28}, {R, 72, 28}},
         {{kA, a}},
         {kA},
         1,
         TvlCanvasCursor::SizeWE},
        {"outlines only: the objects still move",
         [](auto &host, auto &) { host.selection = 0; },
         {{P, 20, 20}, {M, 36, 28}, {M, 44, 36}, {R, 44, 36}},
         {{kA, a.translated(24, 16)}},
         {kA},
         1,
         TvlCanvasCursor::Default},
    };
    // SCOPED_TRACE puts the row's name on any failure, since every row runs inside this one test.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The page is rebuilt before the setup runs, because Fresh would otherwise discard what
        // the setup changed on the host.
        MakePage();
        row.setup(host, page_);
        Run(row.steps);
        // Objects not listed in the row are left unchecked, for example the band's bounds in the
        // rubber band rows.
        for (const auto &[index, expected] : row.bounds) EXPECT_EQ(Bounds(View(index)), expected);
        EXPECT_EQ(SelectedIndexes(), row.selected);
        // The host's own count must agree too, so nothing outside the page's objects is in the
        // selection.
        EXPECT_EQ(host.selected.Count(), static_cast<int>(row.selected.size()));
        EXPECT_EQ(host.undoSteps, row.undoSteps);
        // Every drag change that was opened must be closed again once the steps end.
        EXPECT_EQ(host.openChanges, 0);
        // Each undo step produces exactly one closed change region, which ties opening and closing
        // together.
        EXPECT_EQ(host.changeRegions.size(), static_cast<size_t>(row.undoSteps));
        EXPECT_EQ(Editing().Cursor(), row.cursor);
        EXPECT_FALSE(Editing().ButtonDown());
        // Requires every XOR drawing to have been drawn an even number of times and the canvas
        // button to be up.
        EXPECT_TRUE(host.FeedbackErased());
    }
}

// Each ending starts the same drag of A and must leave A moved, the change closed and the region
// covering both positions.
TEST_F(MouseEditingTest, EveryWayADragEndsClosesItsChangeWithTheRegionItTouched) {
    // A dragged from (16, 16) by (16, 8): the change names where it was and where it is.
    const QRect before(16, 16, 40, 24);
    // After the drag A is at 32,24. The move from 20,20 to 36,28 is exactly two steps across and
    // one step down.
    const QRect after = before.translated(16, 8);
    const struct {
        const char *name;
        // Some endings ignore the editing passed in and go through Run instead, so the held
        // buttons stay consistent with the fixture.
        std::function<void(vl::TvlMouseEditing &)> end;
    } endings[] = {
        {"the release",
         [this](vl::TvlMouseEditing &) {
             Run({{R, 36, 28}});
         }},
        {"a reset (Escape, another tool, the window losing the mouse or closing)",
         [](vl::TvlMouseEditing &editing) { editing.Reset(); }},
        {"a right press",
         [this](vl::TvlMouseEditing &) {
             Run({{MouseStep::RightPress, 36, 28}});
         }},
        {"a double click",
         [this](vl::TvlMouseEditing &) {
             Run({{MouseStep::DoubleClick, 36, 28}});
         }},
    };
    for (const auto &ending : endings) {
        SCOPED_TRACE(ending.name);
        MakePage();
        // The press alone opens nothing. The change opens with the first move that covers a full
        // grid step.
        Run({{P, 20, 20}});
        EXPECT_EQ(host.openChanges, 0) << "a press changes nothing yet";
        Run({{M, 36, 28}});
        ASSERT_EQ(host.openChanges, 1);
        ASSERT_TRUE(Editing().ChangeOpen());
        ending.end(Editing());
        EXPECT_EQ(host.openChanges, 0);
        EXPECT_FALSE(Editing().ChangeOpen());
        ASSERT_EQ(host.changeRegions.size(), 1u);
        EXPECT_TRUE(host.changeRegions[0].contains(before));
        EXPECT_TRUE(host.changeRegions[0].contains(after));
        // This square lies to the right of B, which ends at 96, so a region holding the whole page
        // would fail here.
        EXPECT_FALSE(host.changeRegions[0].contains(QRect(120, 16, 8, 8))) << "only what the drag touched";
        // Every ending keeps the last position reached rather than rolling the drag back.
        EXPECT_EQ(Bounds(View(kA)), after);
        EXPECT_TRUE(host.FeedbackErased());
    }
}

// Checks that an exception thrown while drawing during a drag still closes the change and releases
// the button.
TEST_F(MouseEditingTest, AStepThatRaisesEndsTheDragAndClosesItsChange) {
    // Live feedback on a canvas that fails to draw from the second move on.
    struct FailingHost : vl_test::FakeMouseHost {
        bool fail = false;
        // Fails only once fail is set, so the first move can open the change normally.
        void DrawPage(const QRegion &region) override {
            if (fail) throw std::runtime_error("cannot draw");
            FakeMouseHost::DrawPage(region);
        }
    } failing;
    // The editing reads the page through EditedPage, so the page must be set before the editing is
    // built.
    failing.page = &page_;
    vl::TvlMouseEditing editing(failing);
    vl::TvlDesignerPage canvas;
    // Events go through the adapter as real QMouseEvents, so the exception has to pass through its
    // handlers.
    vl::TvlMouseEventAdapter events(editing, canvas);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        if (type == QEvent::MouseButtonPress) events.MousePressed(event);
        if (type == QEvent::MouseMove) events.MouseMoved(event);
    };
    send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
    send(QEvent::MouseMove, {36, 28}, Qt::LeftButton);
    ASSERT_EQ(failing.openChanges, 1);
    // Set only after the change is open, so the failure lands in the middle of a drag.
    failing.fail = true;
    // The move to 52,28 is another full step, which makes the editing draw the page and so throw.
    EXPECT_THROW(send(QEvent::MouseMove, {52, 28}, Qt::LeftButton), std::runtime_error);
    // The change is closed and both button flags are cleared even though the move raised.
    EXPECT_EQ(failing.openChanges, 0);
    EXPECT_FALSE(editing.ButtonDown());
    EXPECT_FALSE(failing.canvasButtonDown);
}

TEST_F(MouseEditingTest, AChangeClosedUnderADragLetsTheRestOfTheDragBeAChangeOfItsOwn) {
    // Another change while the button is down closes the drag's change; the drag goes on.
    Run({{P, 20, 20}, {M, 36, 28}});
    // Closing the change from outside leaves the drag running with the button still down.
    Editing().EndChange();
    EXPECT_EQ(host.openChanges, 0);
    EXPECT_TRUE(Editing().ButtonDown());
    Run({{M, 52, 28}, {R, 52, 28}});
    // The later full step opens a second change, so the drag counts as two undo steps.
    EXPECT_EQ(host.undoSteps, 2);
    EXPECT_EQ(host.openChanges, 0);
    // The whole drag from 20,20 to 52,28 is 32,8, so A moves from 16,16 to 48,24.
    EXPECT_EQ(Bounds(View(kA)), QRect(48, 24, 40, 24));
    EXPECT_TRUE(host.FeedbackErased());
}

// A over (16, 16)-(56, 40): its corners, edge middles and inside, within 2 pixels before and
// 3 after a handle.
TEST_F(MouseEditingTest, HoverCursorsFollowTheHandlesOfTheSelectedObject) {
    // A click on A selects it, so its handles are there to hover over.
    Click(30, 30);
    const struct {
        int x, y;
        TvlCanvasCursor cursor;
    } rows[] = {
        {14, 14, TvlCanvasCursor::SizeNWSE}, {59, 43, TvlCanvasCursor::SizeNWSE},
        {56, 16, TvlCanvasCursor::SizeNESW}, {16, 40, TvlCanvasCursor::SizeNESW},
        {36, 16, TvlCanvasCursor::SizeNS},   {36, 42, TvlCanvasCursor::SizeNS},
        {16, 28, TvlCanvasCursor::SizeWE},   {57, 28, TvlCanvasCursor::SizeWE},
        {30, 30, TvlCanvasCursor::Default},  {13, 16, TvlCanvasCursor::Default},
    };
    for (const auto &row : rows) {
        // A move with no button held is a hover, which only updates the cursor.
        Run({{M, row.x, row.y}});
        EXPECT_EQ(Editing().Cursor(), row.cursor) << row.x << "," << row.y;
    }
}

// After a Shift-click the current object is the one left selected, none when none is, and
// never the object just unselected; among several, none unless a click designated it. A
// rubber band designates none, so the alignment takes the topmost selected object.
TEST_F(MouseEditingTest, ShiftClickKeepsTheCurrentObjectSelected) {
    const struct {
        const char *name;
        std::vector<MouseStep> steps;
        int current;  // page index, -1 none
    } rows[] = {
        {"adding B keeps A", kSelectAB, kA},
        {"taking B away leaves A", Then(kSelectAB, {{P, 60, 20, kShift}, {R, 60, 20, kShift}}), kA},
        {"taking A away leaves B", Then(kSelectAB, {{P, 20, 20, kShift}, {R, 20, 20, kShift}}), kB},
        {"taking the only one away leaves none",
         {{P, 20, 20}, {R, 20, 20}, {P, 20, 20, kShift}, {R, 20, 20, kShift}},
         -1},
        {"taking the current one away from three leaves none",
         Then(kSelectAB,
              {{P, 30, 80, kShift}, {R, 30, 80, kShift}, {P, 20, 20, kShift}, {R, 20, 20, kShift}}),
         -1},
        {"a rubber band leaves none", {{P, 10, 5}, {M, 100, 45}, {R, 100, 45}}, -1},
        {"a click into a rubber band's selection keeps none",
         {{P, 10, 5}, {M, 100, 45}, {R, 100, 45}, {P, 60, 20}, {R, 60, 20}},
         -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MakePage();
        Run(row.steps);
        // The -1 in a row stands for no current object, which Current reports as nullptr.
        EXPECT_EQ(host.selected.Current(), row.current < 0 ? nullptr : &View(row.current));
    }
}

// Bounds of no height scale only in width: nothing divides by the height of 0.
TEST_F(MouseEditingTest, ProportionalResizeOfBoundsWithoutHeightKeepsTheHeights) {
    // A page of its own with just two zero-height boxes, at indexes 0 and 1.
    page_.Clear();
    Fresh();
    Add<vl_test::FilledBox>(page_, 100, 200, 10, 0, rtl::clRed);
    Add<vl_test::FilledBox>(page_, 120, 200, 10, 0, rtl::clBlue);
    // Both boxes are selected, then the mouse hovers at 130,200, the right end of the second box,
    // which is the group's bottom-right handle.
    Run({{P, 105, 200}, {R, 105, 200}, {P, 125, 200, kShift}, {R, 125, 200, kShift}, {M, 130, 200}});
    ASSERT_EQ(Editing().Cursor(), TvlCanvasCursor::SizeNWSE);
    // The group spans 100 to 130, width 30, and its corner is dragged to 154, width 54, a scale of
    // 1.8. Box 0 becomes width 18. Box 1 starts at 100 + 20 × 1.8 = 136 with width 18. The
    // vertical move of 16 changes no height.
    Run({{P, 130, 200}, {M, 154, 216}, {R, 154, 216}});
    EXPECT_EQ(Bounds(View(0)), QRect(100, 200, 18, 0));
    EXPECT_EQ(Bounds(View(1)), QRect(136, 200, 18, 0));
    EXPECT_EQ(host.undoSteps, 1);
    EXPECT_TRUE(host.FeedbackErased());
}

TEST_F(MouseEditingTest, DoubleClickOpensTheEditorOfWhatIsUnderIt) {
    const struct {
        const char *name;
        std::function<void(vl_test::FakeMouseHost &)> setup;
        std::vector<MouseStep> steps;
        int pageOptions, pageScripts;
        std::vector<bool> editors;
    } rows[] = {
        {"an empty report page: its options", [](auto &) {}, {{P, 250, 60}, {R, 250, 60}}, 1, 0, {}},
        {"an empty dialog page: its script",
         [](auto &host) { host.reportPage = false; },
         {{P, 250, 60}, {R, 250, 60}},
         0,
         1,
         {}},
        {"an object: its editor", [](auto &) {}, {{P, 20, 20}, {R, 20, 20}}, 0, 0, {false}},
        {"an object with Ctrl: its text",
         [](auto &) {},
         {{P, 20, 20, kCtrl}, {R, 20, 20, kCtrl}},
         0,
         0,
         {true}},
        {"two objects: nothing", [](auto &) {}, Then(kSelectAB, {{P, 60, 20}, {R, 60, 20}}), 0, 0, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MakePage();
        row.setup(host);
        Run(row.steps);
        // The double click is sent at the same point and with the same modifiers as the row's last
        // step.
        const MouseStep last = row.steps.back();
        // Recorded before the double click to check that the double click leaves the selection
        // count unchanged.
        const int selected = host.selected.Count();
        // The system sends the second press after the double click, then the release.
        Run({{MouseStep::DoubleClick, last.x, last.y, last.modifiers},
             {P, last.x, last.y, last.modifiers},
             {R, last.x, last.y, last.modifiers}});
        EXPECT_EQ(host.pageOptions, row.pageOptions);
        EXPECT_EQ(host.pageScripts, row.pageScripts);
        EXPECT_EQ(host.editors, row.editors);
        EXPECT_EQ(host.selected.Count(), selected);
        EXPECT_FALSE(Editing().ButtonDown());
        EXPECT_TRUE(host.FeedbackErased());
    }
}

TEST_F(MouseEditingTest, RightClickSelectsAndOpensThePopup) {
    // A right press on B selects only B and opens one popup without leaving a button held.
    Run({{MouseStep::RightPress, 60, 20}});
    EXPECT_EQ(host.popups, 1);
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{kB});
    EXPECT_FALSE(Editing().ButtonDown());
    EXPECT_TRUE(host.FeedbackErased());
}

TEST_F(MouseEditingTest, InsertModeShowsThePreviewAndInsertsWhereItIsDrawn) {
    const struct {
        const char *name;
        std::function<void(vl_test::FakeMouseHost &)> setup;
        std::vector<MouseStep> steps;
        rtl::TRect inserted;
    } rows[] = {
        {"a click places the preview",
         [](auto &) {},
         {{M, 33, 37}, {P, 33, 37}, {R, 33, 37}},
         {32, 32, 128, 52}},
        {"a drag draws the rectangle on the grid",
         [](auto &) {},
         {{M, 33, 37}, {P, 33, 37}, {M, 70, 90}, {R, 70, 90}},
         {32, 32, 64, 88}},
        {"dragged up and left, normalised",
         [](auto &) {},
         {{M, 70, 90}, {P, 70, 90}, {M, 33, 37}, {R, 33, 37}},
         {32, 32, 64, 88}},
        {"a band spans the canvas",
         [](auto &host) { host.insertKind = 2; },
         {{M, 33, 37}, {P, 33, 37}, {R, 33, 37}},
         {32, 32, 632, 52}},
        {"a dialog page takes the click without a preview",
         [](auto &host) { host.reportPage = false; },
         {{M, 33, 37}, {P, 33, 37}, {R, 33, 37}},
         {32, 32, 128, 52}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MakePage();
        // Reset before the setup so the band row can change it to 2.
        host.insertKind = 0;
        row.setup(host);
        // The first move alone shows the preview. A report page draws it once, and a dialog page
        // draws none.
        Run({row.steps.front()});
        EXPECT_EQ(Editing().Cursor(), TvlCanvasCursor::Cross);
        EXPECT_EQ(host.xorRects, host.reportPage ? 1 : 0);
        // The remaining steps press, possibly drag, and release to insert.
        Run(std::vector<MouseStep>(row.steps.begin() + 1, row.steps.end()));
        ASSERT_EQ(host.inserted.size(), 1u);
        EXPECT_EQ(host.inserted[0].first, row.inserted);
        // A plain insert passes no field name, unlike a field drop.
        EXPECT_EQ(host.inserted[0].second, "");
        EXPECT_TRUE(host.FeedbackErased());
    }

    // Leaving the canvas takes the preview away until the mouse comes back.
    MakePage();
    // In the rectangles here, 33,37 floors to the grid point 32,32, and the preview reaches to
    // 128,52.
    host.insertKind = 0;
    Run({{M, 33, 37}, {MouseStep::Leave}});
    // Leaving shifts the preview by 10000 in every coordinate. The second XOR draw erases it from
    // the canvas.
    EXPECT_EQ(host.dragRect, (rtl::TRect{32 - 10000, 32 - 10000, 128 - 10000, 52 - 10000}));
    EXPECT_EQ(host.xorRects, 2);
    Run({{M, 41, 37}});
    // Coming back at 41,37 floors to 40,32 and redraws a preview of the same size.
    EXPECT_EQ(host.dragRect, (rtl::TRect{40, 32, 136, 52}));
}

// In the rows here, the start 100,100 is 12.5 grid steps, which rounds to even step 12, giving 96.
// The end 60,70 is a delta of -36,-26, kept as whole steps -32,-24, giving 64,72.
TEST_F(MouseEditingTest, LineModeStartsAtACornerOrTheGridAndEndsInWholeSteps) {
    const struct {
        const char *name;
        std::function<void(vl_test::FakeMouseHost &)> setup;
        std::vector<MouseStep> steps;
        std::vector<rtl::TRect> lines;
    } rows[] = {
        {"near a corner",
         [](auto &) {},
         {{M, 18, 18}, {P, 18, 18}, {M, 60, 70}, {R, 60, 70}},
         {{16, 16, 56, 64}}},
        {"the nearest grid point, halves to even",
         [](auto &) {},
         {{M, 100, 100}, {P, 100, 100}, {M, 60, 70}, {R, 60, 70}},
         {{96, 96, 64, 72}}},
        {"without snapping where pressed",
         [](auto &host) { host.gridAlign = false; },
         {{M, 18, 18}, {P, 18, 18}, {M, 60, 70}, {R, 60, 70}},
         {{18, 18, 60, 70}}},
        {"a click draws nothing", [](auto &) {}, {{M, 100, 100}, {P, 100, 100}, {R, 100, 100}}, {}},
        {"the insert lock refuses it",
         [](auto &host) { host.lockFlags = dlInsertObjects; },
         {{M, 18, 18}, {P, 18, 18}, {M, 60, 70}, {R, 60, 70}},
         {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MakePage();
        // Line mode is set before the setup so that rows can add a grid change or a lock.
        host.insertKind = 4;
        row.setup(host);
        Run(row.steps);
        // The pencil cursor shows in every row, including those that insert no line.
        EXPECT_EQ(Editing().Cursor(), TvlCanvasCursor::Pencil);
        EXPECT_EQ(host.lines, row.lines);
        EXPECT_TRUE(host.FeedbackErased());
    }
}

TEST_F(MouseEditingTest, AFieldDraggedOverTheReportPageIsDroppedAsItsPreview) {
    // A field drag over a report page is accepted and moves the preview rectangle each time.
    EXPECT_TRUE(Editing().FieldDragOver(33, 37));
    EXPECT_EQ(host.dragRect, (rtl::TRect{28, 28, 124, 48}));
    EXPECT_TRUE(Editing().FieldDragOver(50, 50));
    EXPECT_EQ(host.dragRect, (rtl::TRect{44, 44, 140, 64}));
    // The drop inserts at the last preview together with the field's name.
    Editing().FieldDrop("Cust.Name");
    ASSERT_EQ(host.inserted.size(), 1u);
    EXPECT_EQ(host.inserted[0].first, (rtl::TRect{44, 44, 140, 64}));
    EXPECT_EQ(host.inserted[0].second, "Cust.Name");
    EXPECT_TRUE(host.FeedbackErased());

    // The insert lock refuses the drag, and so does a dialog page once the lock is cleared.
    host.lockFlags = dlInsertObjects;
    EXPECT_FALSE(Editing().FieldDragOver(33, 37));
    host.lockFlags = 0;
    host.reportPage = false;
    EXPECT_FALSE(Editing().FieldDragOver(33, 37));
    // A drop after a refused drag inserts nothing, so the count stays at the one earlier insert.
    Editing().FieldDrop("Cust.Name");
    EXPECT_EQ(host.inserted.size(), 1u);
}

TEST_F(MouseEditingTest, ResetEndsADragAndErasesItsFeedback) {
    // Outlines-only feedback, so the drag draws outlines that the reset must erase.
    host.selection = 0;
    Run({{P, 20, 20}, {M, 36, 28}});
    ASSERT_TRUE(Editing().ButtonDown());
    // Reset clears the button both in the editing and on the canvas and restores the default
    // cursor.
    Editing().Reset();
    EXPECT_FALSE(Editing().ButtonDown());
    EXPECT_FALSE(host.canvasButtonDown);
    EXPECT_EQ(Editing().Cursor(), TvlCanvasCursor::Default);
    EXPECT_TRUE(host.FeedbackErased());
}

}  // namespace
