#pragma once

#include <QString>
#include <vector>

// Where the launcher's envelope templates live. The build writes the six shipped templates
// into "Vlf" beside the program, where every build may write them again; the user's own copies
// live in the user's data folder ("~/.local/share/Vellora/Vlf"), where the designer saves an
// edited envelope. A shipped template is copied there only when the user has no file of that
// name, so an edited envelope is never overwritten.
namespace vl {

// "<program folder>/Vlf".
QString ShippedTemplateFolder();
// The user's data folder of the program ("~/.local/share/Vellora"), which holds "Vlf".
QString UserDataFolder();

// Copies every shipped "N.vlf" (N = 1 .. kLauncherTemplateCount) and every shipped template
// with a description (".vlt", which the designer's File > New... lists) that is missing from
// the user's template folder, creating the folder when needed; an existing file is left as it
// is. Returns the names of the files copied.
std::vector<QString> InstallShippedTemplates(const QString &shippedFolder, const QString &userTemplateFolder);

// At start-up: copies the missing templates into the user's data folder and makes it the
// current folder, so the launcher's relative names ("Vlf\1.vlf") and the designer's "Vlf"
// folder resolve there whatever folder the program was started from. When the data folder
// cannot be made, the current folder stays and a missing template is reported when asked for.
void PrepareUserTemplates(const QString &shippedFolder = ShippedTemplateFolder());

}  // namespace vl
