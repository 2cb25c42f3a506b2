#include "engine/xml/xml_script.h"

#include "engine/page/page.h"
#include "engine/report/pages.h"

namespace vl {

std::string XmlPageName(int pageIndex) {
    return "Page" + std::to_string(pageIndex + 1);
}

std::string XmlEventHandlerName(const std::string &ownerName) {
    return ownerName + "OnBeforePrint";
}

// A script that is already a "begin ... end" block (the first line exactly "begin", as the
// editors write it) keeps its own block: only its last line gets the ";" that ends the
// procedure. Any other script is wrapped in a block of its own.
void AppendProcedureBlock(const rtl::TStringList &script, const std::string &ownerName,
                          rtl::TStringList &lines) {
    const int count = script.Count();
    if (count == 0) return;
    lines.Add("procedure " + XmlEventHandlerName(ownerName) + "(Sender: TvlComponent);");
    lines.Add("begin");
    lines.Add("  with " + ownerName + ", Engine do");
    lines.Add("  begin");
    const bool ownBlock = script[0] == "begin";
    if (!ownBlock) lines.Add(script[0]);
    for (int i = 1; i < count - 1; ++i) lines.Add(script[i]);
    if (ownBlock) {
        lines.Add("  end");
        lines.Add(script[count - 1] + ";");
    } else {
        if (count > 1) lines.Add(script[count - 1]);
        lines.Add("  end");
        lines.Add("end;");
    }
    lines.Add("");
}

std::string XmlScriptText(const TvlPages &pages) {
    rtl::TStringList lines;
    for (int i = 0; i < pages.Count(); ++i) {
        const TvlPage &page = *pages.Page(i);
        AppendProcedureBlock(page.Script, XmlPageName(i), lines);
        for (const auto &view : page.Objects) AppendProcedureBlock(view->ScriptLines, view->Name, lines);
    }
    lines.Add("begin");
    lines.Add("");
    lines.Add("end.");
    return lines.Text();
}

}  // namespace vl
