#include "designer/window/tool_window_placer.h"

#include <algorithm>

#include "designer/window/tool_window_stack.h"

namespace vl {

namespace {

bool Framed(const TvlWindowSeen &window) {
    return window.Frame != window.Client;
}

QMargins FrameMargins(const TvlWindowSeen &window) {
    return QMargins(window.Client.left() - window.Frame.left(), window.Client.top() - window.Frame.top(),
                    window.Frame.right() - window.Client.right(),
                    window.Frame.bottom() - window.Client.bottom());
}

// A window stands where it was placed when its frame does. A window manager that frames a window
// placed before it had a frame may instead put the frame around the client area where it stands,
// also where a move asked before the frame came is carried out only after it: until a look has
// found the window framed at its place, its client area there counts too. Any other place, by
// however little, is not the placer's doing.
bool StillPlaced(const TvlWindowSeen &window, const QPoint &placedAt, bool stoodFramed) {
    return window.Frame.topLeft() == placedAt ||
           (!stoodFramed && Framed(window) && window.Client.topLeft() == placedAt);
}

}  // namespace

TvlToolWindowPlacer::TvlToolWindowPlacer(bool placeInspector, bool placeFields) {
    windows_[pwInspector].Follows = placeInspector;
    windows_[pwFields].Follows = placeFields;
    if (placeInspector || placeFields) state_ = TvlPlacing::Pending;
}

std::array<std::optional<QPoint>, kPlacedWindows> TvlToolWindowPlacer::PlaceBeforeShow(
    const QRect &available, const QRect &pageArea, const TvlWindowSeen &designer,
    const std::array<QSize, kPlacedWindows> &clientSizes) {
    std::array<std::optional<QPoint>, kPlacedWindows> at;
    if (Done()) return at;
    const QMargins frame = FrameMargins(designer);
    const auto framed = [&frame](const QSize &size) {
        return size.isEmpty() ? QSize(0, 0) : size.grownBy(frame);
    };
    const TvlToolWindowPlaces places = DefaultToolWindowPlaces(
        available, pageArea, framed(clientSizes[pwInspector]), framed(clientSizes[pwFields]));
    const QRect targets[kPlacedWindows] = {places.Inspector, places.Fields};
    for (int i = 0; i < kPlacedWindows; ++i) {
        Window &window = windows_[i];
        if (!window.Follows || window.PlacedAt || clientSizes[i].isEmpty()) continue;
        at[i] = targets[i].topLeft();
        window.PlacedAt = at[i];
        state_ = TvlPlacing::Placed;
    }
    return at;
}

TvlPlacerMoves TvlToolWindowPlacer::Look(const TvlPlacerLook &look) {
    if (Done()) return {};
    if (look.Retry && ++retries_ >= kMaxRetries) {
        Finish(TvlPlacing::GivenUp);
        return {};
    }
    // A window the user dragged away or sized is the user's from then on.
    std::array<bool, kPlacedWindows> strayed{};
    for (int i = 0; i < kPlacedWindows; ++i) {
        Window &window = windows_[i];
        const TvlWindowSeen &seen = look.Windows[i];
        if (!window.Follows || !seen.Visible) continue;
        strayed[i] = (window.PlacedAt && !StillPlaced(seen, *window.PlacedAt, window.StoodFramed)) ||
                     (window.Size && seen.Client.size() != *window.Size);
        if (window.PlacedAt && Framed(seen) && seen.Frame.topLeft() == *window.PlacedAt)
            window.StoodFramed = true;
        if (!strayed[i]) {
            window.StrayedAtRetry = false;
        } else if (look.Retry) {
            if (window.StrayedAtRetry) window.Follows = false;
            window.StrayedAtRetry = true;
        }
    }
    if (std::none_of(windows_.begin(), windows_.end(), [](const Window &window) { return window.Follows; })) {
        Finish(TvlPlacing::Settled);
        return {};
    }
    TvlPlacerMoves moves;
    if (!look.Designer.Visible || !Place(look, strayed, moves)) {
        confirmations_ = 0;
    } else if (look.Retry && ++confirmations_ >= kConfirmations) {
        Finish(TvlPlacing::Settled);
    }
    return moves;
}

bool TvlToolWindowPlacer::Place(const TvlPlacerLook &look, const std::array<bool, kPlacedWindows> &strayed,
                                TvlPlacerMoves &moves) {
    // Until the window manager has framed a window, the designer's frame stands for its own.
    std::array<QMargins, kPlacedWindows> frames;
    std::array<QSize, kPlacedWindows> framedSizes;
    for (int i = 0; i < kPlacedWindows; ++i) {
        const TvlWindowSeen &seen = look.Windows[i];
        frames[i] = FrameMargins(Framed(seen) ? seen : look.Designer);
        framedSizes[i] = seen.Visible ? seen.Client.size().grownBy(frames[i]) : QSize(0, 0);
    }
    const TvlToolWindowPlaces places = DefaultToolWindowPlaces(
        look.Available, look.PageArea, framedSizes[pwInspector], framedSizes[pwFields]);
    const QRect targets[kPlacedWindows] = {places.Inspector, places.Fields};
    bool shown = false;
    bool standing = Framed(look.Designer);
    for (int i = 0; i < kPlacedWindows; ++i) {
        Window &window = windows_[i];
        const TvlWindowSeen &seen = look.Windows[i];
        if (!window.Follows || !seen.Visible) continue;
        shown = true;
        if (strayed[i]) {
            standing = false;
            continue;
        }
        TvlPlacerMove &move = moves[i];
        window.Size = seen.Client.size();
        // Only ever lower, where the page area has no room for the window as it is.
        const int clientHeight = std::max(1, targets[i].height() - frames[i].top() - frames[i].bottom());
        if (clientHeight < seen.Client.height()) {
            move.ClientSize = QSize(seen.Client.width(), clientHeight);
            window.Size = move.ClientSize;
        }
        if (seen.Frame.topLeft() != targets[i].topLeft()) move.FrameTo = targets[i].topLeft();
        window.PlacedAt = targets[i].topLeft();
        standing = standing && Framed(seen) && move == TvlPlacerMove{};
    }
    if (shown) state_ = TvlPlacing::Placed;
    return shown && standing;
}

void TvlToolWindowPlacer::Finish(TvlPlacing state) {
    state_ = state;
    for (Window &window : windows_) window.Follows = false;
}

}  // namespace vl
