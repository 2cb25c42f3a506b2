#include <QEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "designer/window/designer_form.h"
#include "designer/window/tool_window_stack.h"
#include "engine/locale.h"
#include "platform/codepage.h"
#include "platform/settings.h"
#include "preview/controls/dock.h"
#include "preview/controls/placement.h"
#include "preview/controls/speed_button.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"

// The designer window's preferences: the setters that keep the window in step with them, and
// reading and writing them with the placements of the window, its toolbars and tool windows.
namespace vl {

namespace {

// Status panel 0 names the display units: "Pixels", "MM", "Inches".
constexpr int kUnitsTextIds[] = {55330, 55331, 55332};
static_assert(std::size(kUnitsTextIds) == duInches + 1);

// The extra-tools toolbar is never smaller than one button with its border.
constexpr int kMinToolsPanelSizePx = 26;

}  // namespace

void TvlDesignerForm::SetGridSize(int gridSize) {
    gridSize = ValidGridSize(gridSize);
    if (gridSize == prefs_.GridSize) return;
    prefs_.GridSize = gridSize;
    RepaintPage();
}

void TvlDesignerForm::SetShowGrid(bool show) {
    if (show == prefs_.GridShow) return;
    prefs_.GridShow = show;
    Button("GB1")->SetDown(show);
    RepaintPage();
}

void TvlDesignerForm::SetGridAlign(bool align) {
    if (align == prefs_.GridAlign) return;
    Button("GB2")->SetDown(align);
    prefs_.GridAlign = align;
}

void TvlDesignerForm::SetUnits(int units) {
    // Units without a conversion would name another text in the status bar.
    prefs_.Units = units >= duPixels && units <= duInches ? units : duPixels;
    statusPanels_[0]->setText(rtl::ToQString(LoadResourceText(kUnitsTextIds[prefs_.Units])));
    RefreshInspectorAndStatus();
}

void TvlDesignerForm::SetButtonsGrayed(bool grayed) {
    prefs_.GrayButtons = grayed;
    for (TvlToolBar *toolBar : toolBars_) {
        // The buttons carry no meta-object of their own, so they are told apart by their type.
        for (QWidget *child : toolBar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (auto *button = dynamic_cast<TvlSpeedButton *>(child)) {
                button->SetGrayedInactive(grayed);
                button->update();
            }
        }
    }
}

void TvlDesignerForm::ConnectGridButtons() {
    // Both buttons are down while their setting is on; the button has changed when it clicks.
    Button("GB1")->OnClick = [this] { Guarded([this] { SetShowGrid(Button("GB1")->Down()); }); };
    Button("GB2")->OnClick = [this] { Guarded([this] { SetGridAlign(Button("GB2")->Down()); }); };
    Button("GB1")->SetDown(prefs_.GridShow);
    Button("GB2")->SetDown(prefs_.GridAlign);
}

void TvlDesignerForm::LoadPrefs() {
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    if (!settings) return;
    const TvlDesignerPrefs stored = ReadDesignerPrefs(*settings);
    SetGridSize(stored.GridSize);
    SetGridAlign(stored.GridAlign);
    SetShowGrid(stored.GridShow);
    SetUnits(stored.Units);
    SetButtonsGrayed(stored.GrayButtons);
    prefs_.EditAfterInsert = stored.EditAfterInsert;
    prefs_.Selection = stored.Selection;
    prefs_.PagePosition = stored.PagePosition;
    prefs_.BandTitles = stored.BandTitles;
    prefs_.LocalizedPropNames = stored.LocalizedPropNames;
    ApplyEngineSwitches(prefs_);
    prefs_.UnlimitedHeight = stored.UnlimitedHeight;
    prefs_.DisableUndo = stored.DisableUndo;
    document_.SetDisableUndo(prefs_.DisableUndo);
    if (stored.SyntaxHighlight != prefs_.SyntaxHighlight) SwapEditorForm();
    prefs_.SyntaxHighlight = stored.SyntaxHighlight;

    toolWindowPrefs_ = ReadToolWindowPrefs(*settings);
    // Tool windows never placed before go over the page area, not over the menus, the page tabs
    // or the rulers, and follow it while the window finds its place and size on the screen.
    placeInspectorPending_ = !settings->ValueExists(InspectorPrefsSection(), "XPosition");
    placeFieldsPending_ = !settings->ValueExists(FieldsWindowPrefsSection(), "XPosition");
    inspectorPlacedAt_.reset();
    fieldsPlacedAt_.reset();
    if (inspector_ != nullptr) {
        RestoreFormPlacement(*inspector_, "TvlInspForm", *settings);
        if (placeInspectorPending_) {
            const int fittedSplit = FitInspectorToNames();
            if (!settings->ValueExists(InspectorPrefsSection(), "SplitPos"))
                toolWindowPrefs_.SplitPos = fittedSplit;
        }
        toolWindowPrefs_.SplitPos = ClampSplitPos(toolWindowPrefs_.SplitPos, inspector_->width());
    }
    // The tool windows come up when the window is on the screen (setVisible), as after a preview.
    toolWindowsPutAway_ = true;

    for (TvlToolBar *toolBar : toolBars_) RestoreToolBarPlacement(*toolBar, *settings);
    TvlToolBar &tools = *toolBars_[5];
    tools.resize(std::max(tools.width(), kMinToolsPanelSizePx),
                 std::max(tools.height(), kMinToolsPanelSizePx));
    // Fewer than two controls (the grip alone): no extra tool, whatever the placement says.
    if (tools.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size() < 2) tools.SetShown(false);

    for (TvlDock *dock : docks_) dock->ArrangeRows();
    RestoreFormPlacement(*this, "TvlDesignerForm", *settings);
    prefsLoaded_ = true;
}

void TvlDesignerForm::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // A drag whose release goes to another window would otherwise hold its change open.
    if (!isActiveWindow()) {
        Guarded([this] { MouseCaptureLost(); });
        return;
    }
    PlaceToolWindows();
}

void TvlDesignerForm::moveEvent(QMoveEvent *event) {
    QDialog::moveEvent(event);
    PlaceToolWindows();
}

namespace {

// What the window manager adds around a window; until it has framed the window, what it adds
// around `framed`, or nothing.
QMargins FrameOf(const QWidget &window, const QWidget &framed) {
    const auto margins = [](const QWidget &w) {
        const QRect frame = w.frameGeometry();
        const QRect client = w.geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom());
    };
    const QMargins own = margins(window);
    return own.isNull() ? margins(framed) : own;
}

// A tool window still about where it was placed last: a window placed before the window
// manager framed it may have its client area at the place, and the frame around it; one the
// user has dragged away stays where it is.
bool StillPlaced(const QWidget &window, const std::optional<QPoint> &placedAt) {
    constexpr int kFramingSlackPx = 40;
    if (!placedAt) return true;
    return (window.frameGeometry().topLeft() - *placedAt).manhattanLength() <= kFramingSlackPx ||
           (window.geometry().topLeft() - *placedAt).manhattanLength() <= kFramingSlackPx;
}

// Hands on the moves and resizes of a tool window, such as the window manager's framing it,
// once the event that brought them is done.
class ToolWindowWatch : public QObject {
public:
    ToolWindowWatch(QObject *parent, std::function<void()> changed)
        : QObject(parent), changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        // A window manager that frames a window where it stands moves nothing: the window's
        // first painting after it is shown tells that it is on the screen in its frame.
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { changed_(); });
        return QObject::eventFilter(watched, event);
    }

public:
    // Looks again a moment later, while a window manager has not yet framed a window placed
    // or taken the place it was given; a window manager that never does is given up on.
    void LookAgain() {
        if (retries_ >= kMaxRetries) return;
        ++retries_;
        QTimer::singleShot(kRetryMs, this, [this] { changed_(); });
    }

    // The windows stood at their places at this look: true once they did at a few looks in a
    // row, for a window manager may tell a window's frame only after it framed it.
    bool Confirmed() {
        if (++confirmations_ >= kConfirmations) return true;
        LookAgain();
        return retries_ >= kMaxRetries;
    }
    void Unconfirmed() { confirmations_ = 0; }

private:
    static constexpr int kConfirmations = 3;
    int confirmations_ = 0;
    static constexpr int kMaxRetries = 100;
    static constexpr int kRetryMs = 100;
    std::function<void()> changed_;
    int retries_ = 0;
};

// Placed by its frame, where the window manager has framed the window and taken the place.
bool Settled(const QWidget &window, const std::optional<QPoint> &placedAt) {
    return window.frameGeometry() != window.geometry() && placedAt &&
           window.frameGeometry().topLeft() == *placedAt;
}

// The page area in screen coordinates.
QRect PageAreaOnScreen(const QWidget &pageBox) {
    return QRect(pageBox.mapToGlobal(QPoint(0, 0)), pageBox.size());
}

void PlaceFrame(QWidget &window, const QRect &frame, const QMargins &margins,
                std::optional<QPoint> &placedAt) {
    const int clientHeight = frame.height() - margins.top() - margins.bottom();
    if (clientHeight < window.height()) window.resize(window.width(), std::max(clientHeight, 0));
    if (window.frameGeometry().topLeft() != frame.topLeft()) window.move(frame.topLeft());
    placedAt = frame.topLeft();
}

}  // namespace

void TvlDesignerForm::WatchToolWindow(QWidget *window) {
    if (window == nullptr) return;
    if (toolWindowWatch_ == nullptr)
        toolWindowWatch_ = new ToolWindowWatch(this, [this] { PlaceToolWindows(); });
    window->installEventFilter(toolWindowWatch_);
}

void TvlDesignerForm::PlaceToolWindows() {
    if (!isVisible() || toolWindowsPutAway_ || scrollBox1_ == nullptr) return;
    if (inspector_ != nullptr && placeInspectorPending_ && inspector_->isVisible())
        placeInspectorPending_ = StillPlaced(*inspector_, inspectorPlacedAt_);
    if (fieldsWindow_ != nullptr && placeFieldsPending_ && fieldsWindow_->isVisible())
        placeFieldsPending_ = StillPlaced(*fieldsWindow_, fieldsPlacedAt_);
    if (!placeInspectorPending_ && !placeFieldsPending_) {
        // Placed, or moved by the user: their moves and paintings need no more looks.
        if (toolWindowWatch_ != nullptr) {
            if (inspector_ != nullptr) inspector_->removeEventFilter(toolWindowWatch_);
            if (fieldsWindow_ != nullptr) fieldsWindow_->removeEventFilter(toolWindowWatch_);
        }
        return;
    }
    const QScreen *where = screen();
    if (where == nullptr) return;
    const QMargins inspectorFrame = inspector_ != nullptr ? FrameOf(*inspector_, *this) : QMargins();
    const QMargins fieldsFrame = fieldsWindow_ != nullptr ? FrameOf(*fieldsWindow_, *this) : QMargins();
    const auto framedSize = [](const QWidget *window, const QMargins &frame) {
        return window != nullptr && window->isVisible() ? (window->geometry() + frame).size() : QSize(0, 0);
    };
    const TvlToolWindowPlaces places = DefaultToolWindowPlaces(
        where->availableGeometry(), PageAreaOnScreen(*scrollBox1_), framedSize(inspector_, inspectorFrame),
        framedSize(fieldsWindow_.data(), fieldsFrame));
    if (inspector_ != nullptr && placeInspectorPending_ && inspector_->isVisible())
        PlaceFrame(*inspector_, places.Inspector, inspectorFrame, inspectorPlacedAt_);
    if (fieldsWindow_ != nullptr && placeFieldsPending_ && fieldsWindow_->isVisible())
        PlaceFrame(*fieldsWindow_, places.Fields, fieldsFrame, fieldsPlacedAt_);
    // Once the window manager has framed both windows and they stand where the page area, as
    // it is now, puts them, they are placed; until then they are looked at again.
    const bool framed = frameGeometry() != geometry();
    const auto done = [framed](const QWidget *window, const std::optional<QPoint> &placedAt) {
        return window == nullptr || !window->isVisible() || (framed && Settled(*window, placedAt));
    };
    const bool inspectorDone = !placeInspectorPending_ || done(inspector_, inspectorPlacedAt_);
    const bool fieldsDone = !placeFieldsPending_ || done(fieldsWindow_.data(), fieldsPlacedAt_);
    auto *watch = static_cast<ToolWindowWatch *>(toolWindowWatch_);
    if (watch == nullptr) return;
    if (inspectorDone && fieldsDone) {
        if (watch->Confirmed()) placeInspectorPending_ = placeFieldsPending_ = false;
    } else {
        watch->Unconfirmed();
        watch->LookAgain();
    }
}

// The tool windows are mapped after the window, never before it: a window manager shown a tool
// window before the window it is transient for takes it for a window of its own, which the window
// then covers whenever it is raised (openbox reads WM_TRANSIENT_FOR once, when it first manages
// the tool window). Once it knows them as the window's, it keeps them above the window by itself,
// whatever is clicked or typed, and puts a modal dialog of the window above them.
void TvlDesignerForm::BringBackToolWindows() {
    toolWindowsPutAway_ = false;
    // A run on a prepared page leaves the DB fields window to the designer it runs in.
    const bool showFields = FirstInstance && toolWindowPrefs_.FieldsWindowVisible;
    if (showFields && fieldsWindow_ == nullptr) MakeFieldsWindow();
    // Moved before they are shown, the window manager maps them at their places rather than
    // where it would put windows of its own choosing.
    if (screen() != nullptr && scrollBox1_ != nullptr) {
        const QMargins frame = FrameOf(*this, *this);
        const auto framedSize = [&frame](const QWidget *window) {
            return window != nullptr ? (window->geometry() + frame).size() : QSize(0, 0);
        };
        const TvlToolWindowPlaces places =
            DefaultToolWindowPlaces(screen()->availableGeometry(), PageAreaOnScreen(*scrollBox1_),
                                    framedSize(inspector_), framedSize(fieldsWindow_.data()));
        if (inspector_ != nullptr && placeInspectorPending_ && !inspectorPlacedAt_) {
            inspector_->move(places.Inspector.topLeft());
            inspectorPlacedAt_ = places.Inspector.topLeft();
        }
        if (fieldsWindow_ != nullptr && placeFieldsPending_ && !fieldsPlacedAt_) {
            fieldsWindow_->move(places.Fields.topLeft());
            fieldsPlacedAt_ = places.Fields.topLeft();
        }
    }
    if (inspector_ != nullptr && toolWindowPrefs_.InspectorVisible) inspector_->show();
    if (showFields) fieldsWindow_->show();
    // Placed when the window manager has framed them, too.
    WatchToolWindow(inspector_);
    WatchToolWindow(fieldsWindow_.data());
    PlaceToolWindows();
}

void TvlDesignerForm::RepaintAllWindows() {
    update();
    for (QWidget *window : {inspector_, fieldsWindow_.data()})
        if (window != nullptr && window->isVisible()) window->update();
}

void TvlDesignerForm::TakeToolWindowVisibility() {
    // Once put away with the window, the tool windows are hidden: what they showed was noted then.
    if (toolWindowsPutAway_) return;
    if (inspector_ != nullptr) toolWindowPrefs_.InspectorVisible = inspector_->isVisible();
    // A run on a prepared page leaves the DB fields window and its setting to the outer designer.
    if (FirstInstance)
        toolWindowPrefs_.FieldsWindowVisible = fieldsWindow_ != nullptr && fieldsWindow_->isVisible();
}

void TvlDesignerForm::SavePrefs() {
    if (!prefsLoaded_) return;
    prefsLoaded_ = false;
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    if (!settings) return;
    TakeEngineSwitches(prefs_);
    WriteDesignerPrefs(*settings, prefs_);

    TakeToolWindowVisibility();
    WriteToolWindowPrefs(*settings, toolWindowPrefs_);

    for (int i = 0; i < 6; ++i) {
        // The extra tools of a run on a prepared page are not the user's own toolbar.
        const bool toolsOfInnerRun = i == 5 && !FirstInstance;
        if (!toolsOfInnerRun) SaveToolBarPlacement(*toolBars_[i], *settings);
        toolBars_[i]->SetShown(false);
    }
    if (inspector_ != nullptr) SaveFormPlacement(*inspector_, "TvlInspForm", *settings);
    SaveFormPlacement(*this, "TvlDesignerForm", *settings);
}

}  // namespace vl
