#pragma once

#include <QRegion>
#include <Qt>
#include <string>
#include <unordered_map>
#include <vector>

#include "designer/document/selection.h"
#include "engine/view/device_box.h"
#include "platform/graphics/graphics_objects.h"

// The mouse editing of the page canvas as a plain state machine: it takes the canvas's press,
// move, release, double click and leave (and a DB field dragged over the canvas) and answers
// with the cursor, the feedback drawn through its host and the changes to the page's objects.
// The designer window is the host; tests run it on a page with a host of their own.
namespace vl {

class TvlPage;
class TvlView;

// The canvas cursors the editing chooses.
enum class TvlCanvasCursor { Default, Cross, Pencil, SizeNWSE, SizeNESW, SizeNS, SizeWE, HSplit };

// The corner or edge a single-object resize holds.
enum TvlGrabbedEdge : int {
    geNone = 0,
    geTopLeft = 1,
    geBottomRight = 2,
    geTopRight = 3,
    geBottomLeft = 4,
    geLeft = 5,
    geRight = 6,
    geTop = 7,
    geBottom = 8
};

// What the editing needs from the window it runs in.
class TvlMouseEditHost {
public:
    virtual ~TvlMouseEditHost() = default;

    // The page edited and how: grid, snapping, outline or live feedback, command locks, the
    // objects toolbar's mode (-1 select, 4 lines, anything else inserts).
    virtual TvlPage *EditedPage() = 0;
    virtual bool IsReportPage() = 0;
    virtual int GridStepX() = 0;
    virtual int GridStepY() = 0;
    virtual bool GridAlign() = 0;
    // 0: outlines only while dragging; 1: the objects redrawn at every step.
    virtual int SelectionFeedback() = 0;
    virtual uint16_t LockFlags() = 0;
    virtual int InsertKind() = 0;
    // The canvas's width: a new band's preview spans it.
    virtual int CanvasWidth() = 0;

    // The document's selection, read-only, and the calls that change it; each is told to the
    // views (the canvas draws the handles of the new selection).
    virtual const TvlSelection &Selection() = 0;
    // Exactly these objects selected; current is the object a click designated, or none.
    virtual void Select(const std::vector<TvlView *> &views, TvlView *current) = 0;
    virtual void AddToSelection(const std::vector<TvlView *> &views) = 0;
    virtual void ToggleSelected(TvlView *view) = 0;
    virtual void ClearSelection() = 0;
    int SelectedCount() { return Selection().Count(); }
    // The rubber band, insert preview or line being drawn; the status position box shows it
    // while ShowDragRect is set.
    virtual rtl::TRect &DragRect() = 0;
    virtual void SetShowDragRect(bool show) = 0;
    virtual void RepaintPositionBox() = 0;

    // Feedback on the canvas. XOR and NOT drawings erase themselves when drawn again.
    virtual void DrawXorRect(const rtl::TRect &rect) = 0;
    virtual void DrawLinePreview(const rtl::TRect &rect) = 0;
    virtual void DrawSplitLine(const rtl::TRect &rect) = 0;
    // The outlines of the selected objects.
    virtual void DrawOutlines() = 0;
    // Redraws the objects where they meet region (the whole visible part when empty).
    virtual void DrawPage(const QRegion &region) = 0;
    // While a button is down the canvas shows no handles: setting it erases them, clearing it
    // draws those of the selection again.
    virtual void SetCanvasButtonDown(bool down) = 0;
    // Scrolls the page area so that (x, y) can be seen; true when it scrolled.
    virtual bool AutoScroll(int x, int y) = 0;

    // Changes and commands.
    // A drag is one change of the selected objects: it opens at the drag's first effective
    // move, before they change (one ukModified undo step), and closes when the drag ends, with
    // the region the objects left and entered; the views follow the change from then on.
    virtual void BeginDragChange() = 0;
    virtual void EndDragChange(const QRegion &region) = 0;
    // At the end of a press or release: what stands open over the format controls (a colour or
    // line-style drop-down) goes, and the control that had the keyboard lets go of it. The
    // document's notice of a new selection already showed the selection's state.
    virtual void LeaveFormatControls() = 0;
    // Right click: fills and opens the object popup at the cursor.
    virtual void ShowPopup() = 0;
    // Double click: the selected object's editor (its text with memo), the page's options
    // (report page) or script (dialog page).
    virtual void EditSelectedObject(bool memo) = 0;
    virtual void EditPageOptions() = 0;
    virtual void EditPageScript() = 0;
    virtual void InsertObjectAt(const rtl::TRect &rect, const std::string &fieldName) = 0;
    virtual void InsertLineAt(const rtl::TRect &dragRect) = 0;
};

// One mouse event: the button that changed (press, release) or none (move), the buttons held
// and the modifier keys, at a canvas point.
struct TvlMouseInput {
    Qt::MouseButton Button = Qt::NoButton;
    Qt::MouseButtons Buttons = Qt::NoButton;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
    int X = 0;
    int Y = 0;
};

class TvlMouseEditing {
public:
    explicit TvlMouseEditing(TvlMouseEditHost &host) : host_(host) {}

    void Press(const TvlMouseInput &input);
    void Move(const TvlMouseInput &input);
    void Release(const TvlMouseInput &input);
    void DoubleClick(const TvlMouseInput &input);
    void Leave();
    // A DB field dragged over the canvas; false refuses it. The drop inserts a text object for
    // the field where the preview stands.
    bool FieldDragOver(int x, int y);
    void FieldDrop(const std::string &fieldName);
    void FieldDragLeave() { Leave(); }
    // Back to idle: no button held, no drag, the default cursor, no feedback left drawn, and
    // the drag's change closed.
    void Reset();
    // Closes the drag's change if one is open (the drag goes on: its next move opens another).
    void EndChange();
    bool ChangeOpen() const { return changeOpen_; }

    TvlCanvasCursor Cursor() const { return cursor_; }
    bool ButtonDown() const { return buttonDown_; }
    bool RubberBanding() const { return rubberBanding_; }
    int GrabbedEdge() const { return grabbedEdge_; }
    // The bounds of a proportional resize under way (DragRect as it stands, OldDragRect where
    // it started); null while there is none.
    const TvlSelectionBounds *ResizedBounds() const;

private:
    bool Snap(const TvlMouseInput &input) const;
    bool Locked(uint16_t lock) const;
    static bool MayMove(const TvlView &view);
    static bool MaySize(const TvlView &view);
    TvlView *HitTest(int x, int y) const;
    // The selection's bounds and each selected object's place as they stand at the press: a
    // proportional resize scales from them.
    void TakeBounds();
    // Feedback, each kept in step with what is drawn.
    void ShowDragRect(bool show);
    void ShowLinePreview(bool show);
    void ShowSplitLine(bool show);
    void ShowOutlines(bool show);
    void ShowInsertPreviewAt(int x, int y);

    // The parts of a move.
    void HoverSelectCursor(int x, int y);
    void HoverMultiCursor(int x, int y);
    void DragLine(const TvlMouseInput &input);
    void DragRubberBand(const TvlMouseInput &input);
    void DragSplitter(const TvlMouseInput &input);
    void ResizeSelection(const TvlMouseInput &input);
    void MoveSelection(const TvlMouseInput &input);
    void ResizeObject(const TvlMouseInput &input);
    void PickUpBandContents();
    void ScrollAfterDrag(const TvlMouseInput &input);
    // The drag's change, opened at its first effective move.
    void OpenChange();
    // The release of an edit: the drag's change closes and the views follow it; without one,
    // the region is repainted here and the format controls are left.
    void FinishEdit();
    // The mouse's move since the last applied position, cut to the grid under snap; false when
    // it is not applied yet.
    bool TakeDeltas(const TvlMouseInput &input, int &dx, int &dy, bool horizontalOnly = false) const;
    // The parts of a release.
    void ReleaseInsert();
    void ReleaseLine();
    void ReleaseRubberBand();
    void ReleaseSplitter();
    void ReleaseEdit();

    TvlMouseEditHost &host_;
    TvlCanvasCursor cursor_ = TvlCanvasCursor::Default;
    bool buttonDown_ = false;
    bool hasMoved_ = false;
    bool skipNextMouseDown_ = false;
    bool rubberBanding_ = false;
    bool ctrlAtPress_ = false;
    bool fieldDragActive_ = false;
    bool bandPickupPending_ = false;
    // No change opened since the press: nothing moved yet.
    bool moveUndoPending_ = false;
    bool changeOpen_ = false;
    // 1 select and line mode, 0 insert mode.
    int pointerMode_ = 1;
    int grabbedEdge_ = geNone;
    int lastX_ = 0;
    int lastY_ = 0;
    // The splitter between two touching objects: the shared edge at the press and the line
    // that follows the mouse.
    rtl::TRect splitLine_;
    int splitX_ = 0;
    TvlView *leftView_ = nullptr;
    TvlView *rightView_ = nullptr;
    // The preview of an insertion before the press.
    rtl::TRect oldDragRect_;
    // The selection's bounds from the press, grown by a proportional resize, and the place of
    // each selected object it scales from.
    TvlSelectionBounds bounds_;
    std::unordered_map<const TvlView *, TvlLayoutRect> startPlaces_;
    // Where the selection stood when the change opened: repainted when it closes.
    QRegion selectionRegion_;
    // What is drawn now, so every XOR drawing is erased exactly once.
    bool dragRectShown_ = false;
    bool linePreviewShown_ = false;
    bool splitLineShown_ = false;
    bool outlinesShown_ = false;
};

}  // namespace vl
