#pragma once

#include <vector>

// The alignment palette's ten commands as plans over the page's objects: which objects move
// where. The window records the undo step for exactly the objects a plan moves, then applies it.
namespace vl {

// One object of the current page, in the page's list order.
struct TvlAlignObject {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Selected = false;
    bool IsBand = false;
    // Restricted against moving: it keeps its place.
    bool NoMove = false;
};

struct TvlAlignFrame {
    // The index of the window's current object; used only while it is selected.
    int Reference = -1;
    // The page canvas, for centring in the window.
    int CanvasWidth = 0;
    int CanvasHeight = 0;
    // The page's print edges, for the band mode.
    int PrintLeft = 0;
    int PrintRight = 0;
};

struct TvlAlignMove {
    int Index = 0;
    int Left = 0;
    int Top = 0;

    bool operator==(const TvlAlignMove &) const = default;
};

struct TvlAlignPlan {
    // False when the selection is too small for the command: nothing happens at all.
    bool Runs = false;
    // Left and right edges worked on a selected band's content.
    bool BandMode = false;
    std::vector<TvlAlignMove> Moves;
};

// Command 1..10 as the buttons Align1..Align10 number them.
TvlAlignPlan PlanAlignment(int command, const std::vector<TvlAlignObject> &objects, const TvlAlignFrame &frame);

// The reference of the edge commands: the current object while it is selected, else the
// topmost selected one; -1 when nothing is selected.
int AlignReferenceObject(const std::vector<TvlAlignObject> &objects, int currentObject);

// The selected object with the extreme edge. The topmost selected object is taken first and
// only a strictly more extreme edge replaces it, so it wins a tie; -1 when none is selected.
int LeftmostSelected(const std::vector<TvlAlignObject> &objects);
int RightmostSelected(const std::vector<TvlAlignObject> &objects);
int TopmostSelected(const std::vector<TvlAlignObject> &objects);
int BottommostSelected(const std::vector<TvlAlignObject> &objects);

}  // namespace vl
