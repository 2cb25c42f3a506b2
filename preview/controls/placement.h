#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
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
