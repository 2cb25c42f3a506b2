#pragma once

#include <string>
#include <vector>

#include "preview/window/preview_dialogs.h"

// The names, filters and questions of the designer's file commands, kept out of the window so
// they are tested as plain functions.
namespace vl {

// The file types of the Open dialog: templates (".vlf") and dictionaries (".vld").
std::vector<TvlFileType> OpenFileTypes();
// The file types of the Save-as dialog, in the order of TvlSaveAsKind.
std::vector<TvlFileType> SaveAsFileTypes();

// What Save as writes, by the 1-based type index the dialog gives back.
enum class TvlSaveAsKind { Template = 1, Xml = 2, TemplateWithDescription = 3, Dictionary = 4 };
// An index outside the list counts as a template, the dialog's first type.
TvlSaveAsKind SaveAsKindOf(int typeIndex);
// ".vlf", ".vl3", ".vlt" or ".vld".
const char *SaveAsExtension(TvlSaveAsKind kind);

// The name with its extension replaced (or added): the extension follows the chosen type, not
// what was typed. Only the last dot of the file part counts, so "a.b/c" gains one.
std::string ChangeFileExtension(const std::string &fileName, const std::string &extension);
// The file part of a name: "/t/Letters/a.vlf" gives "a.vlf"; "\" separates too.
std::string FilePart(const std::string &fileName);
// Where a template with description goes: into `templateDir` when it is set, whatever folder
// the dialog showed; otherwise where the dialog put it.
std::string TemplateFileTarget(const std::string &fileName, const std::string &templateDir);

// "Save changes to <file>?": the question New, Open and closing ask of a modified template.
std::string SaveChangesQuestion(const std::string &documentName);
std::string UntitledName();

// What a command that asked the question does next.
enum class TvlSaveChangesStep { Proceed, SaveFirst, Stop };
// Yes saves first, No goes on, anything else (Cancel, the window's close box) stops.
TvlSaveChangesStep SaveChangesStepFor(int answer);

}  // namespace vl
