#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <string>

#include "platform/settings.h"

class QWidget;

// Windows and toolbars come back where the user left them: their placement is kept in the
// settings below RegistryRootPath, in the section "Form\<class name>" for a window and
// "ToolBar\<component name>" for a toolbar.
namespace vl {

class TvlToolBar;

// The settings key below which all of the program's settings lie. Set to "Software\Vellora"
// at start-up; the designer's start-up appends the application title.
extern std::string RegistryRootPath;

struct FormPlacement {
    QRect bounds;
    bool maximized = false;
};

struct ToolBarPlacement {
    bool isFloat = false;
    bool isVisible = true;
    // Floating: the floating window's screen position; docked: the position in the dock.
    QPoint pos;
    QSize size;
    // Written only while docked; empty when there is none to write.
    std::string dockName;
};

std::string FormSection(const std::string &formClassName);
std::string ToolBarSection(const std::string &toolBarName);

// Readers take the caller's current placement as the default of every entry; a width or
// height below 1 cannot be a window's and is read as the default too.
void WriteFormPlacement(rtl::TSettings &settings, const std::string &formClassName,
                        const FormPlacement &placement);
FormPlacement ReadFormPlacement(const rtl::TSettings &settings, const std::string &formClassName,
                                const FormPlacement &current);
void WriteToolBarPlacement(rtl::TSettings &settings, const std::string &toolBarName,
                           const ToolBarPlacement &placement);
ToolBarPlacement ReadToolBarPlacement(const rtl::TSettings &settings, const std::string &toolBarName,
                                      const ToolBarPlacement &current);

// Keeps a window on the visible screen: no larger than the available area and moved inside
// it, so a placement saved on a larger or since removed screen stays reachable.
QRect ClampToScreen(const QRect &bounds, const QRect &available);

// A dialog form's place and size as its page stores them, in screen pixels: the place is the
// frame's top-left corner and the size the client area's, as QWidget::pos() and size() give
// them and as a form placement is saved. A template may claim any of them (a form of 20,000 x
// 20,000 pixels, a place near INT_MAX): four ints, as a QRect would overflow its right edge. The
// page keeps the values as read, so the template saves back unchanged; only the window shown for
// them is kept on the screen, by the rule below that the designer and a run both use.
struct TvlFormBounds {
    int32_t Left_px = 0;
    int32_t Top_px = 0;
    int32_t Width_px = 0;
    int32_t Height_px = 0;

    friend bool operator==(const TvlFormBounds &, const TvlFormBounds &) = default;
};

// With no screen to show on (an empty area), a form is kept within one of this size.
inline constexpr int kNoScreenWidth_px = 1024;
inline constexpr int kNoScreenHeight_px = 768;

// The centre of the stored form, kept within int whatever the values: it picks the screen
// the form is shown on.
QPoint FormCentre(const TvlFormBounds &stored);

// The window shown for the stored bounds on the available screen area `area`, as pos() and
// size(): the client at least 1 x 1 (a stored zero or negative size would hide it), and the
// whole window, the window manager's `frame` round it included, no larger than the area and
// moved inside it, as ClampToScreen moves a placement restored from the settings. A window
// whose frame runs off the screen is one the window manager may move, and the move would edit
// the page. Nothing overflows, whatever the stored values.
QRect ShownFormBounds(const TvlFormBounds &stored, const QMargins &frame, const QRect &area);
// The same window centred on the area instead of placed at the stored place.
QRect CentredFormBounds(const TvlFormBounds &stored, const QMargins &frame, const QRect &area);

// The frame the window system puts round a shown window, as Qt reports it: frameGeometry()
// against geometry(). None before the window system has framed it.
QMargins FrameMargins(const QWidget &window);

// The available area of the screen that holds the centre of bounds (else the primary one).
QRect AvailableScreenArea(const QRect &bounds);
// The available area of the screen that holds the point (else the primary one).
QRect AvailableScreenAreaAt(const QPoint &point);

// The form's class name names its section ("TvlPreviewForm").
void SaveFormPlacement(QWidget &form, const std::string &formClassName, rtl::TSettings &settings);
void RestoreFormPlacement(QWidget &form, const std::string &formClassName, const rtl::TSettings &settings);
void SaveToolBarPlacement(TvlToolBar &toolBar, rtl::TSettings &settings);
void RestoreToolBarPlacement(TvlToolBar &toolBar, const rtl::TSettings &settings);

// The same, each opening the settings at RegistryRootPath for the one call.
void SaveFormPlacement(QWidget &form, const std::string &formClassName);
void RestoreFormPlacement(QWidget &form, const std::string &formClassName);
void SaveToolBarPlacement(TvlToolBar &toolBar);
void RestoreToolBarPlacement(TvlToolBar &toolBar);

}  // namespace vl
