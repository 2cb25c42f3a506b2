#pragma once

// The designer's start-up and end. InstallDesigner registers the designer window with the
// engine (DesignerFormClass), creates the object clipboard, sets the new-object defaults and
// moves the settings root below the application's name. UninstallDesigner undoes all of it.
// The program calls them after InstallMessageBox and before StopEngine.
namespace vl {

void InstallDesigner();
void UninstallDesigner();

}  // namespace vl
