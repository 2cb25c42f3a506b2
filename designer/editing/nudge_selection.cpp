/*
 * Carries out the arrow-key edits on the selection. NudgeViews shifts or grows views by (h, v)
 * within the lock flags and restrictions. WalkScore rates how near a candidate lies on one side of
 * the selected rectangle, and NearestObjectIndex keeps the lowest score among unselected objects
 * that are not bands. TouchPosition gives where the selected rectangle lands when moved up against
 * that object. The walk functions only read rectangles; the caller applies what they return.
 */
#include "designer/editing/nudge_selection.h"

#include <algorithm>

#include "designer/base/designer_globals.h"
#include "designer/document/selection.h"
#include "engine/view/view.h"

namespace vl {

void NudgeViews(const std::vector<TvlView *> &views, int h, int v, bool resize, uint16_t lockFlags) {
    const bool sizeLocked = (lockFlags & dlResize) != 0;
    const bool moveLocked = (lockFlags & dlMove) != 0;
    for (TvlView *view : views) {
        // When resizing is refused by the lock or the restriction, the else branch runs, so the
        // view moves instead. Example: width 5 with h = -8 gives max(0, -3) = 0.
        if (resize && !sizeLocked && (view->Restrictions & rfDontSize) == 0) {
            view->Width = std::max(0, view->Width + h);
            view->Height = std::max(0, view->Height + v);
        } else if (!moveLocked && (view->Restrictions & rfDontMove) == 0) {
            // A move has no lower bound, so Left or Top may become negative.
            view->Left += h;
            view->Top += v;
        }
    }
}

namespace {

// The gap across the direction: 0 when the candidate spans the selected object's whole
// extent, else how far its near edge lies from the selected object's.
int CrossGap(int selLow, int selHigh, int low, int high) {
    // A candidate wholly before the selected extent counts its far edge: selected 100..150 against
    // 20..60 gives 100 - 60 = 40.
    if (high < selLow) return selLow - high;
    if (low > selHigh) return low - selHigh;
    // A candidate covering the whole extent scores 0; a partial overlap returns low - selLow,
    // which is negative when the candidate starts first: 90..120 against 100..150 gives -10.
    if (low <= selLow && high >= selHigh) return 0;
    return low - selLow;
}

}  // namespace

// An object that does not lie on that side scores kNoWalkScore outright: adding its (negative)
// distance to the gap would bring it below the limit, and the walk would jump the wrong way.
int WalkScore(const TvlLayoutRect &s, const TvlLayoutRect &c, TvlWalkDirection direction) {
    // Right and bottom are one past the last pixel: Left + Width and Top + Height.
    const int L = s.Left, T = s.Top, R = s.Left + s.Width, B = s.Top + s.Height;
    const int cl = c.Left, ct = c.Top, cr = c.Left + c.Width, cb = c.Top + c.Height;
    switch (direction) {
        case TvlWalkDirection::Right: {
            // Example: selected at Left 0, Width 100 (R 100), candidate level with it (gap 0):
            // starting at 130 scores 30 from R; starting at 50 it overlaps and scores 50 from L.
            if (cl <= L) return kNoWalkScore;
            const int g = CrossGap(T, B, ct, cb);
            return cl >= R ? g + (cl - R) : g + (cl - L);
        }
        case TvlWalkDirection::Left: {
            if (cr >= R) return kNoWalkScore;
            const int g = CrossGap(T, B, ct, cb);
            return cr <= L ? g + (L - cr) : g + (R - cr);
        }
        case TvlWalkDirection::Down: {
            if (ct <= T) return kNoWalkScore;
            const int g = CrossGap(L, R, cl, cr);
            return ct >= B ? g + (ct - B) : g + (ct - T);
        }
        case TvlWalkDirection::Up: {
            if (cb >= B) return kNoWalkScore;
            const int g = CrossGap(L, R, cl, cr);
            return cb <= T ? g + (T - cb) : g + (B - cb);
        }
    }
    return kNoWalkScore;
}

int NearestObjectIndex(const std::vector<TvlView *> &objects, const TvlView &selected,
                       const TvlSelection &selection, TvlWalkDirection direction) {
    const TvlLayoutRect s{selected.Left, selected.Top, selected.Width, selected.Height};
    int best = -1;
    // Starting at kNoWalkScore means only scores below it can be picked, so off-side candidates
    // never win.
    int bestScore = kNoWalkScore;
    for (size_t i = 0; i < objects.size(); ++i) {
        const TvlView *c = objects[i];
        // Bands and other selected objects are never walk targets.
        if (c->TypeCode == otBand || selection.Contains(c)) continue;
        const int score = WalkScore(s, {c->Left, c->Top, c->Width, c->Height}, direction);
        // The strict comparison keeps the earliest object in list order among equal scores.
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

TvlLayoutRect TouchPosition(const TvlLayoutRect &s, const TvlLayoutRect &c, TvlWalkDirection direction) {
    TvlLayoutRect moved = s;
    switch (direction) {
        case TvlWalkDirection::Right:
            // Only moves when the selected object ends at or before the target's left edge; its
            // right edge is then placed on that edge.
            if (s.Left + s.Width <= c.Left) moved.Left = c.Left - s.Width;
            break;
        case TvlWalkDirection::Down:
            if (s.Top + s.Height < c.Top) moved.Top = c.Top - s.Height;
            break;
        case TvlWalkDirection::Left:
            // Its left edge goes onto the target's right edge, only when the target lies wholly to
            // the left.
            if (c.Left + c.Width <= s.Left) moved.Left = c.Left + c.Width;
            break;
        case TvlWalkDirection::Up:
            if (c.Top + c.Height <= s.Top) moved.Top = c.Top + c.Height;
            break;
    }
    return moved;
}

}  // namespace vl
