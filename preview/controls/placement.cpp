/*
 * Saves and restores where forms and toolbars sit, in settings sections named after the form class
 * or the toolbar's object name. Reading checks each stored value and keeps the current one for a
 * missing or implausible entry. Positions and sizes are then fitted onto a screen's available area
 * in 64-bit arithmetic, so no edge sum overflows an int. Forms keep their normal bounds and
 * maximized flag; toolbars keep float state, visibility, position, size and dock name, and are
 * floated again at a clamped spot or docked into the dock of that name on their form. The
 * overloads without a settings argument open settings under RegistryRootPath.
 */
#include "preview/controls/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/codepage.h"
#include "preview/controls/dock.h"
#include "preview/controls/float_window.h"
#include "preview/controls/toolbar.h"

namespace vl {

// Root path that the overloads without a settings argument open; every section lies below it.
std::string RegistryRootPath = "Software\\Vellora";

namespace {

// No screen reaches this far; a saved value beyond it is damage, and left as it is it would
// overflow the arithmetic of the window's edges.
constexpr int kFarthestCoordinate_px = 1'000'000;

// A size must lie in 1..kFarthestCoordinate_px; zero, negative or larger values keep `current`,
// which is also the default for a missing entry.
int ReadSize(const rtl::TSettings &settings, const std::string &section, const char *ident, int current) {
    const int value = settings.ReadInteger(section, ident, current);
    return value >= 1 && value <= kFarthestCoordinate_px ? value : current;
}

// Positions may be negative, for screens left of or above the origin, but no farther than that
// bound either way.
int ReadPosition(const rtl::TSettings &settings, const std::string &section, const char *ident, int current) {
    const int value = settings.ReadInteger(section, ident, current);
    return std::abs(value) <= kFarthestCoordinate_px ? value : current;
}

// Sums of a place and a size need 33 bits: they are made in 64 and brought back into int.
int SaturatedInt(int64_t value) {
    // For example, INT_MAX + 10 becomes INT_MAX rather than wrapping to a negative value.
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Where a window `outerLength` long, its frame included, starts on one axis of the span
// `spanLength` long from `spanStart`: at `start` moved inside the span, and at the span's start
// when the window is longer than the span.
int StartWithin(int64_t start, int64_t outerLength, int64_t spanStart, int64_t spanLength) {
    // Example: span 0..1920, a window 500 long starting at 1600 gives min(1600, 1420) = 1420,
    // ending on the span's edge; a window 2000 long gives min(1600, -80) = -80, then max with 0 =
    // 0.
    return SaturatedInt(std::max(spanStart, std::min(start, spanStart + spanLength - outerLength)));
}

// The client's length on one axis: at least 1, and no more than the span leaves beside the
// frame's two sides.
int ClientLength(int64_t stored, int64_t frame, int64_t span) {
    // Example: stored 5000, frame 2, span 1080 gives 1078; stored 0 gives 1; a frame wider than
    // the span still leaves 1.
    return SaturatedInt(std::clamp<int64_t>(stored, 1, std::max<int64_t>(1, span - frame)));
}

// A frame side the window system reports below zero is none.
int64_t FrameWidth(const QMargins &frame) {
    // Summed in 64 bits like the other edge arithmetic in this file.
    return int64_t{std::max(frame.left(), 0)} + std::max(frame.right(), 0);
}
int64_t FrameHeight(const QMargins &frame) {
    return int64_t{std::max(frame.top(), 0)} + std::max(frame.bottom(), 0);
}

QRect AreaOrNoScreen(const QRect &area) {
    // An empty area means no screen was found; bounds are then fitted into a kNoScreenWidth_px by
    // kNoScreenHeight_px rectangle at the origin.
    return area.isEmpty() ? QRect(0, 0, kNoScreenWidth_px, kNoScreenHeight_px) : area;
}

// The form the toolbar belongs to, also while it floats in its own window.
QWidget *ToolBarOwner(TvlToolBar &toolBar) {
    // The float window's recorded owner is preferred whenever there is one.
    if (toolBar.FloatWindow() != nullptr && toolBar.FloatWindow()->Owner() != nullptr)
        return toolBar.FloatWindow()->Owner();
    QWidget *form = toolBar.window();
    // A toolbar that is its own top-level window has no form.
    return form == &toolBar ? nullptr : form;
}

}  // namespace

std::string FormSection(const std::string &formClassName) {
    return "Form\\" + formClassName;
}
std::string ToolBarSection(const std::string &toolBarName) {
    return "ToolBar\\" + toolBarName;
}

// Writes the bounds and the maximized flag under the form's section.
void WriteFormPlacement(rtl::TSettings &settings, const std::string &formClassName,
                        const FormPlacement &placement) {
    const std::string section = FormSection(formClassName);
    settings.WriteInteger(section, "XPosition", placement.bounds.x());
    settings.WriteInteger(section, "YPosition", placement.bounds.y());
    settings.WriteInteger(section, "Width", placement.bounds.width());
    settings.WriteInteger(section, "Height", placement.bounds.height());
    settings.WriteBool(section, "Maximized", placement.maximized);
}

FormPlacement ReadFormPlacement(const rtl::TSettings &settings, const std::string &formClassName,
                                const FormPlacement &current) {
    const std::string section = FormSection(formClassName);
    FormPlacement placement;
    placement.bounds = QRect(ReadPosition(settings, section, "XPosition", current.bounds.x()),
                             ReadPosition(settings, section, "YPosition", current.bounds.y()),
                             ReadSize(settings, section, "Width", current.bounds.width()),
                             ReadSize(settings, section, "Height", current.bounds.height()));
    // A missing Maximized entry reads as true; current's maximized flag is not consulted.
    placement.maximized = settings.ReadBool(section, "Maximized", true);
    return placement;
}

void WriteToolBarPlacement(rtl::TSettings &settings, const std::string &toolBarName,
                           const ToolBarPlacement &placement) {
    const std::string section = ToolBarSection(toolBarName);
    settings.WriteBool(section, "isFloat", placement.isFloat);
    settings.WriteBool(section, "isVisible", placement.isVisible);
    settings.WriteInteger(section, "XPosition", placement.pos.x());
    settings.WriteInteger(section, "YPosition", placement.pos.y());
    settings.WriteInteger(section, "Width", placement.size.width());
    settings.WriteInteger(section, "Height", placement.size.height());
    // An empty dock name is not written, so a name stored earlier stays in the section.
    if (!placement.dockName.empty()) settings.WriteString(section, "DockName", placement.dockName);
}

ToolBarPlacement ReadToolBarPlacement(const rtl::TSettings &settings, const std::string &toolBarName,
                                      const ToolBarPlacement &current) {
    const std::string section = ToolBarSection(toolBarName);
    ToolBarPlacement placement;
    // A missing isFloat reads as docked and a missing isVisible as shown; position, size and dock
    // name fall back to `current`.
    placement.isFloat = settings.ReadBool(section, "isFloat", false);
    placement.isVisible = settings.ReadBool(section, "isVisible", true);
    placement.pos = QPoint(ReadPosition(settings, section, "XPosition", current.pos.x()),
                           ReadPosition(settings, section, "YPosition", current.pos.y()));
    placement.size = QSize(ReadSize(settings, section, "Width", current.size.width()),
                           ReadSize(settings, section, "Height", current.size.height()));
    placement.dockName = settings.ReadString(section, "DockName", current.dockName);
    return placement;
}

QRect ClampToScreen(const QRect &bounds, const QRect &available) {
    // An invalid area, such as the empty one AvailableScreenAreaAt returns without any screen,
    // leaves the bounds untouched.
    if (!available.isValid()) return bounds;
    // Shrinking first gives StartWithin room: 2500x900 at (-100,50) on (0,0,1920,1040) becomes
    // 1920x900 at (0,50).
    const int width = std::min(bounds.width(), available.width());
    const int height = std::min(bounds.height(), available.height());
    return {StartWithin(bounds.x(), width, available.x(), available.width()),
            StartWithin(bounds.y(), height, available.y(), available.height()), width, height};
}

QPoint FormCentre(const TvlFormBounds &stored) {
    // Example: Left 100, Width 801 gives x = 100 + 400 = 500; the 64-bit sum cannot overflow.
    return {SaturatedInt(int64_t{stored.Left_px} + stored.Width_px / 2),
            SaturatedInt(int64_t{stored.Top_px} + stored.Height_px / 2)};
}

QRect ShownFormBounds(const TvlFormBounds &stored, const QMargins &frame, const QRect &area) {
    const QRect within = AreaOrNoScreen(area);
    // The client size is fitted first, then the whole window with its frame is moved inside. With
    // frame 1,20,1,5 on (0,0,1920,1080), stored (10,10,1920,1080) gives a client of 1918x1055 with
    // its frame's corner at (0,0).
    const int width = ClientLength(stored.Width_px, FrameWidth(frame), within.width());
    const int height = ClientLength(stored.Height_px, FrameHeight(frame), within.height());
    return {StartWithin(stored.Left_px, width + FrameWidth(frame), within.x(), within.width()),
            StartWithin(stored.Top_px, height + FrameHeight(frame), within.y(), within.height()), width,
            height};
}

QRect CentredFormBounds(const TvlFormBounds &stored, const QMargins &frame, const QRect &area) {
    const QRect within = AreaOrNoScreen(area);
    const QSize size = ShownFormBounds(stored, frame, within).size();
    // (area - window) / 2 from the area's edge, so a form as large as the screen fills it.
    const int64_t left = within.x() + (within.width() - size.width() - FrameWidth(frame)) / 2;
    const int64_t top = within.y() + (within.height() - size.height() - FrameHeight(frame)) / 2;
    // Example: area 1920 wide, client 1000, frame 2 gives left = (1920-1000-2)/2 = 459; the max
    // keeps a window wider than the area at the area's start.
    return {SaturatedInt(std::max<int64_t>(left, within.x())),
            SaturatedInt(std::max<int64_t>(top, within.y())), size.width(), size.height()};
}

QMargins FrameMargins(const QWidget &window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // Each side is the distance between the frame and client rectangles; the inclusive right and
    // bottom of QRect cancel in the differences.
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QRect AvailableScreenArea(const QRect &bounds) {
    return AvailableScreenAreaAt(bounds.center());
}

QRect AvailableScreenAreaAt(const QPoint &point) {
    QScreen *screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void SaveFormPlacement(QWidget &form, const std::string &formClassName, rtl::TSettings &settings) {
    FormPlacement placement;
    placement.maximized = form.windowState().testFlag(Qt::WindowMaximized);
    // A maximized window keeps its normal bounds, so it comes back there once restored.
    const QRect normal = form.normalGeometry();
    // A normal window stores its frame position with its client size, the pair that move and
    // resize take back on restore.
    placement.bounds = placement.maximized && normal.isValid() ? normal : QRect(form.pos(), form.size());
    WriteFormPlacement(settings, formClassName, placement);
}

void RestoreFormPlacement(QWidget &form, const std::string &formClassName, const rtl::TSettings &settings) {
    const bool wasMaximized = form.windowState().testFlag(Qt::WindowMaximized);
    const FormPlacement placement =
        ReadFormPlacement(settings, formClassName, {QRect(form.pos(), form.size()), wasMaximized});
    // Maximized is dropped before moving, so resize and move act on the normal bounds; it is set
    // again only when the form was maximized on entry and the settings say so too.
    if (!placement.maximized && wasMaximized) form.setWindowState(form.windowState() & ~Qt::WindowMaximized);
    const QRect bounds = ClampToScreen(placement.bounds, AvailableScreenArea(placement.bounds));
    form.resize(bounds.size());
    form.move(bounds.topLeft());
    if (placement.maximized && wasMaximized) form.setWindowState(form.windowState() | Qt::WindowMaximized);
}

void SaveToolBarPlacement(TvlToolBar &toolBar, rtl::TSettings &settings) {
    ToolBarPlacement placement;
    placement.isFloat = toolBar.IsFloating();
    placement.isVisible = toolBar.IsShown();
    // A floating toolbar's position is that of its float window; the size is always the toolbar's
    // own.
    placement.pos =
        placement.isFloat && toolBar.FloatWindow() != nullptr ? toolBar.FloatWindow()->pos() : toolBar.pos();
    placement.size = toolBar.size();
    if (toolBar.Dock() != nullptr) placement.dockName = rtl::FromQString(toolBar.Dock()->objectName());
    WriteToolBarPlacement(settings, rtl::FromQString(toolBar.objectName()), placement);
}

void RestoreToolBarPlacement(TvlToolBar &toolBar, const rtl::TSettings &settings) {
    // Hidden while it is resized, floated or docked, then shown by the saved visibility at the
    // end.
    toolBar.SetShown(false);
    ToolBarPlacement current;
    current.pos = toolBar.IsFloating() && toolBar.FloatWindow() != nullptr ? toolBar.FloatWindow()->pos()
                                                                           : toolBar.pos();
    current.size = toolBar.size();
    // The current parent's name is the default, so a missing entry keeps the toolbar in the dock
    // it sits in.
    if (toolBar.parentWidget() != nullptr)
        current.dockName = rtl::FromQString(toolBar.parentWidget()->objectName());
    const ToolBarPlacement placement =
        ReadToolBarPlacement(settings, rtl::FromQString(toolBar.objectName()), current);
    toolBar.resize(placement.size);

    if (placement.isFloat) {
        // The float window's outer size: the grip width is removed and the caption added, so a
        // toolbar of 200x30 becomes (200 - kGripSizePx) x 44 and clamping covers the whole window.
        const QRect window(placement.pos, QSize(placement.size.width() - TvlToolBar::kGripSizePx,
                                                placement.size.height() + TvlFloatWindow::kCaptionHeightPx));
        const QPoint pos = ClampToScreen(window, AvailableScreenArea(window)).topLeft();
        toolBar.FloatAt(pos.x(), pos.y());
    } else {
        // A floating toolbar keeps its place in its float window; only DockTo below takes it out.
        if (!toolBar.IsFloating()) toolBar.move(placement.pos);
        // A name that finds no dock of the form (none, or a control of another kind) leaves
        // the toolbar where it is.
        QWidget *owner = ToolBarOwner(toolBar);
        TvlDock *dock = nullptr;
        if (owner != nullptr && !placement.dockName.empty()) {
            // Several objects may carry the name; the first one that is a TvlDock is taken.
            for (QObject *object : owner->findChildren<QObject *>(rtl::ToQString(placement.dockName))) {
                if ((dock = dynamic_cast<TvlDock *>(object)) != nullptr) break;
            }
        }
        if (dock != nullptr && dock != toolBar.parentWidget())
            toolBar.DockTo(dock, placement.pos.x(), placement.pos.y());
        // Fitted to its content only once it is docked.
        if (!toolBar.IsFloating()) toolBar.FitToContent();
    }
    toolBar.SetShown(placement.isVisible);
}

// These four overloads open the settings under RegistryRootPath for each call and pass them to the
// overloads above.
void SaveFormPlacement(QWidget &form, const std::string &formClassName) {
    auto settings = rtl::OpenSettings(RegistryRootPath);
    SaveFormPlacement(form, formClassName, *settings);
}

void RestoreFormPlacement(QWidget &form, const std::string &formClassName) {
    auto settings = rtl::OpenSettings(RegistryRootPath);
    RestoreFormPlacement(form, formClassName, *settings);
}

void SaveToolBarPlacement(TvlToolBar &toolBar) {
    auto settings = rtl::OpenSettings(RegistryRootPath);
    SaveToolBarPlacement(toolBar, *settings);
}

void RestoreToolBarPlacement(TvlToolBar &toolBar) {
    auto settings = rtl::OpenSettings(RegistryRootPath);
    RestoreToolBarPlacement(toolBar, *settings);
}

}  // namespace vl
