#include <gtest/gtest.h>

#include <string>

#include "designer/window/tool_window_placer.h"
#include "designer/window/tool_window_stack.h"

// The tool-window placer's decisions on a screen of its own: window managers that frame the
// windows (at once or late, keeping the frame or the client area where it was asked to go) or
// draw no frames at all (tiling or undecorated), a designer that finds its place, and a user
// who moves or sizes a window.
using namespace vl;

namespace {

const QRect kScreen(0, 0, 1024, 768);
const QMargins kFrame(4, 22, 4, 4);
// The designer maximized: its page area below the menus, toolbars, tabs and rulers.
const QRect kDesigner(kScreen.marginsRemoved(kFrame));
const QRect kPageArea(40, 170, 940, 560);

// How the window manager frames a window: not at all, with the frame where the window was asked
// to go, or around the client area where it stands.
enum class Framing { None, WhereAsked, AroundClient };

struct FakeWindow {
    QRect Client;
    bool Visible = true;
    bool Framed = false;

    TvlWindowSeen Seen() const { return {Visible, Framed ? Client.marginsAdded(kFrame) : Client, Client}; }
    QRect FrameRect() const { return Seen().Frame; }
    // As the window system carries a request out: the frame goes where it was asked to.
    void Apply(const TvlPlacerMove &move) {
        if (move.ClientSize) Client.setSize(*move.ClientSize);
        if (move.FrameTo)
            Client.moveTopLeft(*move.FrameTo + (Framed ? QPoint(kFrame.left(), kFrame.top()) : QPoint()));
    }
    void Frame(Framing framing) {
        Framed = true;
        if (framing == Framing::WhereAsked) Client.translate(kFrame.left(), kFrame.top());
    }
};

// A designer run of a new user with both tool windows to place; the window manager frames them
// at the retry `framedAtRetry`.
struct Desk {
    explicit Desk(Framing framing, int framedAtRetry = 0) : framing(framing), framedAtRetry(framedAtRetry) {
        designer.Client = kDesigner;
        designer.Framed = framing != Framing::None;
    }

    // As the designer shows its tool windows: moved before they are shown, looked at after.
    void Show() {
        const auto at = placer.PlaceBeforeShow(kScreen, pageArea, designer.Seen(),
                                               {inspector.Client.size(), fields.Client.size()});
        if (at[pwInspector]) inspector.Client.moveTopLeft(*at[pwInspector]);
        if (at[pwFields]) fields.Client.moveTopLeft(*at[pwFields]);
        Look(false);
    }
    // One look; true when it asked for a change.
    bool Look(bool retry = true) {
        if (retry) ++retries;
        for (FakeWindow *window : {&inspector, &fields})
            if (framing != Framing::None && retries >= framedAtRetry && window->Visible && !window->Framed)
                window->Frame(framing);
        TvlPlacerLook look;
        look.Available = kScreen;
        look.PageArea = pageArea;
        look.Designer = designer.Seen();
        look.Windows = {inspector.Seen(), fields.Seen()};
        look.Retry = retry;
        const TvlPlacerMoves moves = placer.Look(look);
        inspector.Apply(moves[pwInspector]);
        fields.Apply(moves[pwFields]);
        return moves != TvlPlacerMoves{};
    }
    // Retry looks until the placer is done; the number of looks that asked for a change.
    int LookUntilDone() {
        int changes = 0;
        for (int retry = 0; retry <= TvlToolWindowPlacer::kMaxRetries && !placer.Done(); ++retry)
            changes += Look() ? 1 : 0;
        return changes;
    }
    // Where the windows belong as they are now.
    TvlToolWindowPlaces Places() const {
        return DefaultToolWindowPlaces(kScreen, pageArea, inspector.FrameRect().size(),
                                       fields.FrameRect().size());
    }

    Framing framing;
    int framedAtRetry;
    int retries = 0;
    TvlToolWindowPlacer placer{true, true};
    QRect pageArea = kPageArea;
    FakeWindow designer;
    FakeWindow inspector{QRect(0, 0, 200, 400)};
    FakeWindow fields{QRect(0, 0, 220, 240)};
};

std::string Kind(Framing framing) {
    return framing == Framing::None ? "no frames" : "frames";
}

}  // namespace

// The windows go to the top left of the page area, one above the other, before they are shown.
// Placing settles a few retries after the window manager has framed them where they belong
// (a frame put around the client area where it stands is moved there first), and never on a
// burst of events alone; where no frame ever comes, it is given up after the retries. Either
// way nothing is moved or sized after that first placement.
TEST(ToolWindowPlacer, TheFirstPlacementIsTheOnlyOneWithOrWithoutFrames) {
    constexpr int kLate = 10;
    struct Case {
        const char *name;
        Framing framing;
        int framedAtRetry;
        TvlPlacing ends;
        int changes;  // looks that asked for a change after the windows were shown
    };
    const Case cases[] = {
        {"no frames", Framing::None, 0, TvlPlacing::GivenUp, 0},
        {"framed where asked", Framing::WhereAsked, 0, TvlPlacing::Settled, 0},
        {"framed around the client", Framing::AroundClient, 0, TvlPlacing::Settled, 0},
        {"framed late where asked", Framing::WhereAsked, kLate, TvlPlacing::Settled, 0},
        {"framed late around the client", Framing::AroundClient, kLate, TvlPlacing::Settled, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk(c.framing, c.framedAtRetry);
        EXPECT_EQ(desk.placer.State(), TvlPlacing::Pending);
        desk.Show();
        EXPECT_EQ(desk.placer.State(), TvlPlacing::Placed);
        int changes = 0;
        for (int event = 0; event < 2 * TvlToolWindowPlacer::kConfirmations; ++event)
            changes += desk.Look(false) ? 1 : 0;
        EXPECT_FALSE(desk.placer.Done());

        changes += desk.LookUntilDone();
        EXPECT_EQ(desk.placer.State(), c.ends);
        EXPECT_EQ(changes, c.changes);
        if (c.framing == Framing::None)
            EXPECT_EQ(desk.retries, TvlToolWindowPlacer::kMaxRetries);
        else
            EXPECT_LE(desk.retries, c.framedAtRetry + TvlToolWindowPlacer::kConfirmations + 1);
        EXPECT_EQ(desk.inspector.FrameRect().topLeft(), desk.Places().Inspector.topLeft());
        EXPECT_EQ(desk.fields.FrameRect().topLeft(), desk.Places().Fields.topLeft());
        EXPECT_TRUE(kPageArea.contains(desk.inspector.FrameRect()));
        EXPECT_FALSE(desk.inspector.FrameRect().intersects(desk.fields.FrameRect()));
        EXPECT_FALSE(desk.placer.Follows(pwInspector) || desk.placer.Follows(pwFields));

        // Done: the designer moving on changes nothing any more, a look in between or not.
        desk.pageArea.translate(0, 60);
        EXPECT_FALSE(desk.Look(false));
        EXPECT_FALSE(desk.Look());
    }
}

// While the designer still finds its place (here its page area moves down and gets lower), the
// windows follow it, and are made lower where the page area has no room for them.
TEST(ToolWindowPlacer, TheWindowsFollowThePageAreaUntilPlacingEnds) {
    for (const Framing framing : {Framing::WhereAsked, Framing::None}) {
        SCOPED_TRACE(Kind(framing));
        Desk desk(framing);
        desk.Show();
        desk.pageArea = QRect(40, 260, 940, 500);
        EXPECT_TRUE(desk.Look(false));
        const TvlToolWindowPlaces places = desk.Places();
        EXPECT_EQ(desk.inspector.FrameRect(), places.Inspector);
        EXPECT_EQ(desk.fields.FrameRect(), places.Fields);
        EXPECT_LT(desk.inspector.Client.height() + desk.fields.Client.height(), 400 + 240);
        EXPECT_TRUE(desk.pageArea.contains(desk.fields.FrameRect()));
        EXPECT_EQ(desk.LookUntilDone(), 0);
        EXPECT_EQ(desk.placer.State(), framing == Framing::None ? TvlPlacing::GivenUp : TvlPlacing::Settled);
    }
}

// The user sizes a window without moving it, while placing has not ended: its size stays the
// user's, whatever room the page area has, also where the window manager draws no frames. The
// other window is still placed.
TEST(ToolWindowPlacer, ASizeTheUserGaveIsKept) {
    struct Case {
        const char *what;
        int height;
    };
    for (const Framing framing : {Framing::WhereAsked, Framing::None}) {
        for (const Case &c : {Case{"taller than the room", 700}, Case{"lower", 150},
                              Case{"back to the height before it was made lower", 400}}) {
            SCOPED_TRACE(Kind(framing) + ", " + c.what);
            Desk desk(framing);
            desk.pageArea = QRect(40, 260, 940, 500);
            desk.Show();
            ASSERT_LT(desk.inspector.Client.height(), 400);
            desk.Look();
            desk.inspector.Client.setHeight(c.height);
            const QRect userGave = desk.inspector.Client;
            desk.Look(false);
            desk.Look();
            desk.Look();
            EXPECT_FALSE(desk.placer.Follows(pwInspector));
            EXPECT_TRUE(desk.placer.Follows(pwFields));
            desk.pageArea = kPageArea;
            desk.LookUntilDone();
            EXPECT_EQ(desk.inspector.Client, userGave);
            EXPECT_EQ(desk.fields.FrameRect().topLeft(), desk.Places().Fields.topLeft());
        }
    }
}

// A window manager may tell a passing state of a window for a moment: the height it had before
// it was made lower, or the client's place in the frame it is putting around it (at the
// screen's corner). Told at one retry, and gone at the next, that is no doing of the user's: the
// window is still placed, and follows the page area.
TEST(ToolWindowPlacer, APassingStateToldByTheWindowManagerIsNoDoingOfTheUsers) {
    struct Case {
        const char *what;
        QRect told;
    };
    for (const Case &c :
         {Case{"an old height", QRect(0, 0, 0, 400)}, Case{"a place at the corner", QRect()}}) {
        SCOPED_TRACE(c.what);
        Desk desk(Framing::WhereAsked);
        desk.pageArea = QRect(40, 260, 940, 500);
        desk.Show();
        desk.Look();
        const QRect placed = desk.inspector.Client;
        ASSERT_LT(placed.height(), 400);
        if (c.told.height() > 0)
            desk.inspector.Client.setHeight(c.told.height());
        else
            desk.inspector.Client.moveTopLeft(QPoint(0, 0));
        EXPECT_FALSE(desk.Look(false));
        EXPECT_FALSE(desk.Look());
        EXPECT_TRUE(desk.placer.Follows(pwInspector));
        desk.inspector.Client = placed;
        desk.pageArea.translate(0, -60);
        EXPECT_GT(desk.LookUntilDone(), 0);
        EXPECT_EQ(desk.placer.State(), TvlPlacing::Settled);
        EXPECT_EQ(desk.inspector.FrameRect().topLeft(), desk.Places().Inspector.topLeft());
        EXPECT_EQ(desk.inspector.Client.height(), placed.height());
    }
}

// A move asked while the window manager was still framing a window (the designer found its
// place meanwhile) may reach the window only after its frame came at the old place: the frame
// is then put around the client area at the new one. That is the placer's own move, not the
// user's: the window is moved into its frame's place and still follows.
TEST(ToolWindowPlacer, AMoveCarriedOutAfterTheFrameCameIsThePlacers) {
    Desk desk(Framing::WhereAsked, TvlToolWindowPlacer::kMaxRetries);
    desk.Show();
    const QPoint oldPlaces[] = {desk.inspector.Client.topLeft(), desk.fields.Client.topLeft()};
    desk.pageArea.translate(0, 60);
    ASSERT_TRUE(desk.Look(false));
    const QPoint newPlaces[] = {desk.inspector.Client.topLeft(), desk.fields.Client.topLeft()};
    ASSERT_NE(newPlaces[pwFields], oldPlaces[pwFields]);

    // Framed where they stood before the move.
    FakeWindow *windows[] = {&desk.inspector, &desk.fields};
    for (int i = 0; i < kPlacedWindows; ++i) {
        windows[i]->Client.moveTopLeft(oldPlaces[i]);
        windows[i]->Frame(Framing::WhereAsked);
    }
    EXPECT_FALSE(desk.Look(false));
    EXPECT_FALSE(desk.Look());
    // The move arrives: each client area goes to its new place, inside its frame.
    for (int i = 0; i < kPlacedWindows; ++i) windows[i]->Client.moveTopLeft(newPlaces[i]);
    EXPECT_TRUE(desk.Look());
    EXPECT_TRUE(desk.placer.Follows(pwInspector) && desk.placer.Follows(pwFields));
    EXPECT_EQ(desk.inspector.FrameRect().topLeft(), desk.Places().Inspector.topLeft());
    EXPECT_EQ(desk.fields.FrameRect().topLeft(), desk.Places().Fields.topLeft());

    // Once it stood framed at its place, its frame alone tells: a drag by just the frame's
    // offset is the user's.
    EXPECT_FALSE(desk.Look());
    desk.fields.Client.translate(-kFrame.left(), -kFrame.top());
    const QRect userPut = desk.fields.Client;
    desk.LookUntilDone();
    EXPECT_EQ(desk.placer.State(), TvlPlacing::Settled);
    EXPECT_EQ(desk.fields.Client, userPut);
    EXPECT_EQ(desk.inspector.FrameRect().topLeft(), desk.Places().Inspector.topLeft());
}

// A window the user drags or sizes is the user's, however little it changed: it is not moved
// back, neither at once nor when the designer moves on, under every kind of window manager and
// whether it framed the windows at once or late. That holds for a drag by just the frame's
// offset too, either way: the window manager had framed the window before.
TEST(ToolWindowPlacer, AMoveOrSizeOfTheUsersEndsFollowing) {
    constexpr int kLate = 10;
    struct Manager {
        const char *name;
        Framing framing;
        int framedAtRetry;
    };
    const Manager managers[] = {
        {"no frames", Framing::None, 0},
        {"framed where asked", Framing::WhereAsked, 0},
        {"framed around the client", Framing::AroundClient, 0},
        {"framed late where asked", Framing::WhereAsked, kLate},
        {"framed late around the client", Framing::AroundClient, kLate},
    };
    struct Change {
        const char *what;
        QPoint by;
        int wider;
    };
    const Change changes[] = {
        {"dragged far right", {300, 0}, 0},
        {"dragged up", {0, -120}, 0},
        {"dragged 10 right", {10, 0}, 0},
        {"dragged 1 down", {0, 1}, 0},
        {"dragged by the frame's offset", {kFrame.left(), kFrame.top()}, 0},
        {"dragged back by the frame's offset", {-kFrame.left(), -kFrame.top()}, 0},
        {"made 1 wider", {}, 1},
    };
    for (const Manager &manager : managers) {
        for (const Change &change : changes) {
            SCOPED_TRACE(std::string(manager.name) + ", " + change.what);
            Desk desk(manager.framing, manager.framedAtRetry);
            desk.Show();
            while (desk.retries <= manager.framedAtRetry) desk.Look();
            ASSERT_FALSE(desk.placer.Done());
            ASSERT_EQ(desk.fields.Framed, manager.framing != Framing::None);
            ASSERT_EQ(desk.fields.FrameRect().topLeft(), desk.Places().Fields.topLeft());

            desk.fields.Client.translate(change.by);
            desk.fields.Client.setWidth(desk.fields.Client.width() + change.wider);
            const QRect userPut = desk.fields.Client;
            EXPECT_FALSE(desk.Look(false));
            EXPECT_FALSE(desk.Look());
            EXPECT_FALSE(desk.Look());
            EXPECT_FALSE(desk.placer.Follows(pwFields));
            EXPECT_TRUE(desk.placer.Follows(pwInspector));
            desk.pageArea.translate(30, 40);
            desk.LookUntilDone();
            EXPECT_EQ(desk.fields.Client, userPut);
            EXPECT_EQ(desk.inspector.FrameRect().topLeft(), desk.Places().Inspector.topLeft());
            EXPECT_EQ(desk.placer.State(),
                      manager.framing == Framing::None ? TvlPlacing::GivenUp : TvlPlacing::Settled);
        }
    }
}

// Only the windows without a stored place are placed; with both stored, placing has ended
// before it began. A window not shown is left alone.
TEST(ToolWindowPlacer, StoredAndHiddenWindowsAreLeftAlone) {
    EXPECT_TRUE(TvlToolWindowPlacer().Done());
    EXPECT_TRUE(TvlToolWindowPlacer(false, false).Done());

    Desk desk(Framing::WhereAsked);
    desk.placer = TvlToolWindowPlacer(false, true);
    desk.inspector.Client.moveTopLeft(QPoint(700, 300));
    desk.inspector.Frame(Framing::WhereAsked);
    desk.fields.Visible = false;
    const QRect inspectorAt = desk.inspector.Client;
    const QRect fieldsAt = desk.fields.Client;
    EXPECT_EQ(desk.LookUntilDone(), 0);
    EXPECT_EQ(desk.inspector.Client, inspectorAt);
    EXPECT_EQ(desk.fields.Client, fieldsAt);
    EXPECT_TRUE(desk.placer.Done());
}

// A designer moved (almost) off the screen: the windows go to the top left of the screen, each
// with a height, never one of no size.
TEST(ToolWindowPlacer, APageAreaOffTheScreenGivesWindowsAHeight) {
    for (const QRect pageArea : {QRect(1100, 170, 940, 560), QRect(40, -700, 940, 560),
                                 QRect(-930, 170, 940, 560), QRect(40, 740, 940, 560)}) {
        SCOPED_TRACE(std::to_string(pageArea.left()) + ", " + std::to_string(pageArea.top()));
        Desk desk(Framing::WhereAsked);
        desk.pageArea = pageArea;
        desk.Show();
        desk.Look();
        for (const FakeWindow *window : {&desk.inspector, &desk.fields}) {
            EXPECT_GT(window->Client.height(), 0);
            EXPECT_TRUE(kScreen.contains(window->FrameRect()));
        }
        EXPECT_EQ(desk.inspector.FrameRect().topLeft(), QPoint(kToolWindowGapPx, kToolWindowGapPx));
    }
}
