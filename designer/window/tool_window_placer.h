#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

// Places the tool windows a new user never placed (no stored place) at the top left of the
// designer's page area, one above the other (DefaultToolWindowPlaces), and keeps them there while
// the designer window finds its place and size and the window manager frames them. It only
// decides: the designer's watch (tool_window_watch.h) looks at the windows and carries out what
// it asks.
//
// Pending: nothing placed yet. Placed: the windows were put at their places and are looked at
// again, on their events and at retries a moment apart, until they stand framed at their places
// at a few retries in a row (settled) or the retries run out (given up), as they do where the
// window manager draws no frames. Either way that first placement is the only one. A window the
// user moves or sizes meanwhile is left as the user made it from then on: one found away from
// its place, by however little, or at another size is left alone, and is the user's when two
// retries in a row find it so.
namespace vl {

enum class TvlPlacing { Pending, Placed, Settled, GivenUp };

// The windows placed, as the arrays below index them.
enum TvlPlacedWindow { pwInspector = 0, pwFields = 1 };
inline constexpr int kPlacedWindows = 2;

// A window as a look finds it on the screen. Without a frame from the window manager (not yet,
// or none at all) its frame is its client rectangle.
struct TvlWindowSeen {
    bool Visible = false;
    QRect Frame;
    QRect Client;
};

struct TvlPlacerLook {
    QRect Available;  // the screen's available area
    QRect PageArea;   // the designer's page area on the screen
    TvlWindowSeen Designer;
    std::array<TvlWindowSeen, kPlacedWindows> Windows;
    // A look at a retry, a moment after the one before; the others follow the windows' events.
    bool Retry = false;
};

// What a look asks of one window: its frame moved there, its client area made this small.
struct TvlPlacerMove {
    std::optional<QPoint> FrameTo;
    std::optional<QSize> ClientSize;

    friend bool operator==(const TvlPlacerMove &, const TvlPlacerMove &) = default;
};

using TvlPlacerMoves = std::array<TvlPlacerMove, kPlacedWindows>;

class TvlToolWindowPlacer {
public:
    // Settled after this many retries in a row that found the windows framed at their places: a
    // window manager may tell a window's frame only a while after it framed it.
    static constexpr int kConfirmations = 3;
    // Given up at this retry.
    static constexpr int kMaxRetries = 100;

    // Nothing to place: settled from the start.
    TvlToolWindowPlacer() = default;
    // A designer run that places the windows with no stored place.
    TvlToolWindowPlacer(bool placeInspector, bool placeFields);

    // Before the windows are first shown: where to move the frames of those still to place, so
    // that the window manager maps them there rather than at places of its own choosing.
    // `clientSizes` are the sizes they will show with (empty: no such window); the designer's
    // frame, where it has one yet, is the guess of theirs.
    std::array<std::optional<QPoint>, kPlacedWindows> PlaceBeforeShow(
        const QRect &available, const QRect &pageArea, const TvlWindowSeen &designer,
        const std::array<QSize, kPlacedWindows> &clientSizes);
    // What to change after a look at the windows.
    TvlPlacerMoves Look(const TvlPlacerLook &look);

    TvlPlacing State() const { return state_; }
    // Settled or given up: no look changes anything any more.
    bool Done() const { return state_ == TvlPlacing::Settled || state_ == TvlPlacing::GivenUp; }
    // Still placed: it has no stored place, placing has not ended and the user has not moved
    // or sized it.
    bool Follows(TvlPlacedWindow window) const { return windows_[window].Follows; }

private:
    struct Window {
        bool Follows = false;
        // The frame position it was given last.
        std::optional<QPoint> PlacedAt;
        // The client size it should have now: what it had at the last look, or was given then.
        std::optional<QSize> Size;
        // A look found it framed at its place: from then on only its frame tells where it stands.
        bool StoodFramed = false;
        // A retry found it away from its place or at another size, and no look since found it
        // back. A window manager may tell such a passing state for a moment (the client's
        // place in a frame it is putting around it, a size from before the last it was given);
        // found so again at the next retry, it is the user's doing.
        bool StrayedAtRetry = false;
    };
    // Places the shown windows but those that strayed; true when each stood framed at its
    // place, as did the designer.
    bool Place(const TvlPlacerLook &look, const std::array<bool, kPlacedWindows> &strayed,
               TvlPlacerMoves &moves);
    void Finish(TvlPlacing state);

    std::array<Window, kPlacedWindows> windows_;
    TvlPlacing state_ = TvlPlacing::Settled;
    int retries_ = 0;
    int confirmations_ = 0;
};

}  // namespace vl
