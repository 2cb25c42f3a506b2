#pragma once

#include <string>

#include "platform/string_list.h"

// The script text of the XML template export. The exported format keeps one script per report,
// so the scripts of pages and objects become procedures named after their owners, each run
// through its owner's event attribute, followed by an empty main block.
namespace vl {

class TvlPages;

// "Page" + the 1-based page number: the name the export gives template page index (0-based).
std::string XmlPageName(int pageIndex);
// The procedure name an owner's event attribute refers to.
std::string XmlEventHandlerName(const std::string &ownerName);

// Adds the procedure block of a script under the owner's name; nothing for an empty script.
void AppendProcedureBlock(const rtl::TStringList &script, const std::string &ownerName,
                          rtl::TStringList &lines);

// Every page's and every object's procedure block, then "begin", "" and "end.", each line
// ended by CR LF (unescaped).
std::string XmlScriptText(const TvlPages &pages);

}  // namespace vl
