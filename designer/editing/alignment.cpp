/*
 * Turns an alignment command and a snapshot of the page's objects into a plan of new positions,
 * without changing the page. PlanAlignment handles the band case first, then checks the minimum
 * selection and picks a reference object. It hands the command to MoveSelected with a placement
 * rule, to SpaceEqually or to PackBand. The edge helpers feed ExtremeSelected, SortByEdge and the
 * placement rules. Every index in a plan is a position in the objects vector as given.
 */
#include "designer/editing/alignment.h"

#include <algorithm>
#include <functional>

namespace vl {

namespace {

using Edge = std::function<int(const TvlAlignObject &)>;

// Right and bottom edges are exclusive: an object at Left 10 with Width 5 has RightOf 15.
int LeftOf(const TvlAlignObject &o) {
    return o.Left;
}
int RightOf(const TvlAlignObject &o) {
    return o.Left + o.Width;
}
int TopOf(const TvlAlignObject &o) {
    return o.Top;
}
int BottomOf(const TvlAlignObject &o) {
    return o.Top + o.Height;
}

// The last selected object in list order is the topmost one.
int TopSelectedIndex(const std::vector<TvlAlignObject> &objects) {
    // Counting down from the end makes the first selected object found the last one in list order.
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i)
        if (objects[i].Selected) return i;
    return -1;
}

// Starting from TopSelectedIndex gives -1 for an empty selection and also settles ties, because
// only a strict comparison replaces best.
int ExtremeSelected(const std::vector<TvlAlignObject> &objects, const Edge &edge, bool smallest) {
    int best = TopSelectedIndex(objects);
    if (best < 0) return best;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        if (!objects[i].Selected) continue;
        const int value = edge(objects[i]);
        const int bestValue = edge(objects[best]);
        if (smallest ? value < bestValue : value > bestValue) best = i;
    }
    return best;
}

int SelectedCount(const std::vector<TvlAlignObject> &objects) {
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [](const auto &o) { return o.Selected; }));
}

// The first selected band in list order; with several bands selected only that one's content is
// packed.
int FindSelectedBand(const std::vector<TvlAlignObject> &objects) {
    for (int i = 0; i < static_cast<int>(objects.size()); ++i)
        if (objects[i].Selected && objects[i].IsBand) return i;
    return -1;
}

// Ordered by the edge as a number; of equal edges the later object in the page comes first.
void SortByEdge(std::vector<int> &indices, const std::vector<TvlAlignObject> &objects, const Edge &edge) {
    std::sort(indices.begin(), indices.end(), [&](int a, int b) {
        const int ea = edge(objects[a]), eb = edge(objects[b]);
        return ea != eb ? ea < eb : a > b;
    });
}

// Every selected object that may move, placed by `place` (from the object, its new position).
TvlAlignPlan MoveSelected(const std::vector<TvlAlignObject> &objects,
                          const std::function<TvlAlignMove(int, const TvlAlignObject &)> &place) {
    // Runs is set even when every selected object is NoMove, so the command still counts as done
    // with an empty Moves list.
    TvlAlignPlan plan;
    plan.Runs = true;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i)
        if (objects[i].Selected && !objects[i].NoMove) plan.Moves.push_back(place(i, objects[i]));
    return plan;
}

TvlAlignPlan SpaceEqually(const std::vector<TvlAlignObject> &objects, bool horizontal) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i)
        if (objects[i].Selected) order.push_back(i);
    const Edge edge = horizontal ? Edge(LeftOf) : Edge(TopOf);
    SortByEdge(order, objects, edge);
    TvlAlignPlan plan;
    plan.Runs = true;
    const int count = static_cast<int>(order.size());
    // The first and last objects in edge order stay put and fix the span. Commands 4 and 9 need at
    // least three selected objects, so the divisor is never zero. Integer division drops the
    // remainder: edges 0 and 11 with three objects give a step of 5.
    const int step = (edge(objects[order.back()]) - edge(objects[order.front()])) / (count - 1);
    // Each object is placed from the one before it as that one now stands.
    int previous = edge(objects[order.front()]);
    // Only the inner objects move. For example, edges 0, 7, 12 and 30, with the object at 7
    // NoMove, give a step of 10. The NoMove object resets previous to 7, the next object lands at
    // 17, and the last stays at 30.
    for (int k = 1; k < count - 1; ++k) {
        const TvlAlignObject &o = objects[order[k]];
        if (o.NoMove) {
            previous = edge(o);
            continue;
        }
        previous += step;
        plan.Moves.push_back(horizontal ? TvlAlignMove{order[k], previous, o.Top}
                                        : TvlAlignMove{order[k], o.Left, previous});
    }
    return plan;
}

// Left or right edges with a band selected: the objects lying in the band are packed into a
// row from the page's print edge.
TvlAlignPlan PackBand(const std::vector<TvlAlignObject> &objects, int band, const TvlAlignFrame &frame,
                      bool fromLeft) {
    const TvlAlignObject &b = objects[band];
    std::vector<int> row;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        const TvlAlignObject &o = objects[i];
        // The row takes every non-band object lying vertically within the band, selected or not.
        if (!o.IsBand && o.Top >= b.Top && BottomOf(o) <= BottomOf(b)) row.push_back(i);
    }
    SortByEdge(row, objects, LeftOf);
    TvlAlignPlan plan;
    plan.Runs = true;
    plan.BandMode = true;
    if (fromLeft) {
        // Every packed object gets the top of the leftmost selected object, which may be the band
        // itself.
        const int y = objects[LeftmostSelected(objects)].Top;
        int x = frame.PrintLeft;
        for (int index : row) {
            const TvlAlignObject &o = objects[index];
            // A NoMove object keeps its place, but its width still advances x. With PrintLeft 20
            // and widths 30 and 40, the objects go to 20 and 50.
            if (!o.NoMove) plan.Moves.push_back({index, x, y});
            x += o.Width;
        }
    } else {
        const int y = objects[RightmostSelected(objects)].Top;
        // The row is walked backwards and each object's right edge is set at x: PrintRight 500
        // with widths 40 (last) and 30 gives lefts 460 and 430.
        int x = frame.PrintRight;
        for (auto it = row.rbegin(); it != row.rend(); ++it) {
            const TvlAlignObject &o = objects[*it];
            if (!o.NoMove) plan.Moves.push_back({*it, x - o.Width, y});
            x -= o.Width;
        }
    }
    return plan;
}

}  // namespace

int AlignReferenceObject(const std::vector<TvlAlignObject> &objects, int currentObject) {
    if (currentObject >= 0 && currentObject < static_cast<int>(objects.size()) && objects[currentObject].Selected)
        return currentObject;
    return TopSelectedIndex(objects);
}

int LeftmostSelected(const std::vector<TvlAlignObject> &objects) {
    return ExtremeSelected(objects, LeftOf, true);
}
int RightmostSelected(const std::vector<TvlAlignObject> &objects) {
    return ExtremeSelected(objects, RightOf, false);
}
int TopmostSelected(const std::vector<TvlAlignObject> &objects) {
    return ExtremeSelected(objects, TopOf, true);
}
int BottommostSelected(const std::vector<TvlAlignObject> &objects) {
    return ExtremeSelected(objects, BottomOf, false);
}

TvlAlignPlan PlanAlignment(int command, const std::vector<TvlAlignObject> &objects, const TvlAlignFrame &frame) {
    const int selected = SelectedCount(objects);
    // The band check comes before the minimum-selection check, so one selected band is enough to
    // pack its content.
    if (command == 1 || command == 5) {
        const int band = FindSelectedBand(objects);
        if (band >= 0) return PackBand(objects, band, frame, command == 1);
    }
    // Indexed by command; entry 0 is never read because commands below 1 fail first. Every command
    // needs at least one selected object, so ref below is never -1 when a plan is made.
    static constexpr int kMinimumSelection[] = {0, 2, 2, 1, 3, 2, 2, 2, 1, 3, 2};
    if (command < 1 || command > 10 || selected < kMinimumSelection[command]) return {};

    const int ref = AlignReferenceObject(objects, frame.Reference);
    const TvlAlignObject r = ref >= 0 ? objects[ref] : TvlAlignObject{};
    switch (command) {
    case 1:
        return MoveSelected(objects, [&](int i, const TvlAlignObject &o) { return TvlAlignMove{i, r.Left, o.Top}; });
    case 5:
        return MoveSelected(objects, [&](int i, const TvlAlignObject &o) {
            return TvlAlignMove{i, r.Left + r.Width - o.Width, o.Top};
        });
    case 2:
        return MoveSelected(objects, [&](int i, const TvlAlignObject &o) {
            // Centres on the reference with halves truncated: a reference at Left 100 with Width
            // 50 and an object of width 20 give Left 115.
            return TvlAlignMove{i, r.Left + r.Width / 2 - o.Width / 2, o.Top};
        });
    case 6:
        return MoveSelected(objects, [&](int i, const TvlAlignObject &o) { return TvlAlignMove{i, o.Left, r.Top}; });
    case 10:
        return MoveSelected(objects, [&](int i, const TvlAlignObject &o) {
            return TvlAlignMove{i, o.Left, r.Top + r.Height - o.Height};
        });
    case 7:
        return MoveSelected(objects, [&](int i, const TvlAlignObject &o) {
            return TvlAlignMove{i, o.Left, r.Top + r.Height / 2 - o.Height / 2};
        });
    case 3: {
        const int left = LeftOf(objects[LeftmostSelected(objects)]);
        const int right = RightOf(objects[RightmostSelected(objects)]);
        // Moves the selection's bounding box to the middle of the canvas. With left 100, right 300
        // and a canvas 1000 wide, shift is 100 + (200 - 1000) / 2 = -300, so the box then spans
        // 400 to 600.
        const int shift = left + (right - left - frame.CanvasWidth) / 2;
        return MoveSelected(objects,
                            [&](int i, const TvlAlignObject &o) { return TvlAlignMove{i, o.Left - shift, o.Top}; });
    }
    case 8: {
        const int top = TopOf(objects[TopmostSelected(objects)]);
        const int bottom = BottomOf(objects[BottommostSelected(objects)]);
        const int shift = top + (bottom - top - frame.CanvasHeight) / 2;
        return MoveSelected(objects,
                            [&](int i, const TvlAlignObject &o) { return TvlAlignMove{i, o.Left, o.Top - shift}; });
    }
    case 4:
        return SpaceEqually(objects, true);
    case 9:
        return SpaceEqually(objects, false);
    }
    return {};
}

}  // namespace vl
