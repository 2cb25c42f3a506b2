#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "platform/string_list.h"

// The template files with a description (".vlt") of the template folder, and the head of one
// read without its body. Plain logic under the template dialogs, tested without windows.
namespace vl {

// One template of the folder: its caption (the name without the extension) and the file's
// full name as it stands on disk, so "B.VLT" is opened as "B.VLT".
struct TvlTemplateEntry {
    std::string Caption;
    std::string FileName;
};

// The folder the templates are listed from: `templateDir` (CurrentTemplateDir) as a native
// path, or the program's own folder when it is empty.
std::string ResolveTemplateFolder(const std::string &templateDir);

// The files of `folder` whose extension is ".vlt" in any case, sorted by caption without
// regard to case; folders are skipped. A missing folder gives an empty list.
std::vector<TvlTemplateEntry> ListTemplateFiles(const std::string &folder);

// The description and the picture of a template, or why they could not be read.
struct TvlTemplateHead {
    bool Read = false;
    std::string Error;
    rtl::TStringList Description;
    QImage Picture;
};

// Reads the head of a ".vlt" file through the report's template reader; never raises.
TvlTemplateHead ReadTemplateHead(const std::string &fileName);

}  // namespace vl
