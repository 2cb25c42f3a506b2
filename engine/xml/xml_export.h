#pragma once

#include <cstdint>
#include <string>

#include "platform/stream.h"

// The XML template export (".vl3"): the template written in the element and attribute
// vocabulary of another report format, one way only (nothing reads it back). TvlReport writes
// it through ReportLinks.WriteXmlTemplate while XmlExportMode is set; LinkXmlExport puts it
// there.
//
//   <?xml version="1.0"?>
//   <TvlReport ScriptLanguage="PascalScript" ScriptText.text=... Propdata=... ReportOptions.*>
//   <TvlReportPage Name="Page1" ...>           or <TvlDialogPage ...>; "/>" for a page
//   <TvlMemoView Name="Memo1" Left=... />         without objects, which has no end tag
//   </TvlReportPage>
//   </TvlReport>
//
// Page sizes and margins are whole millimetres; object positions stay in layout units, the
// left one taken from the left print limit on report pages. Every text from the template is
// escaped; control characters XML cannot hold are left out (xml_writer.h).
namespace vl {

class TvlReport;

// The exported format checks the password against its own stored form: each byte lowered by
// this amount modulo 256. Half the byte range moves printable ASCII clear of the control
// characters, which XML cannot carry; the bytes at or above 128 that result are written as
// character references (&#225; for "a"), so the value is the same in any code page. This is
// an obfuscation the format demands, not protection, as in the template file itself.
inline constexpr uint8_t kXmlPasswordShift = 128;

// The password as the ReportOptions.Password attribute value.
std::string XmlPasswordText(const std::string &password);

// Writes the whole document for the report's template pages, information and dictionary.
void ExportXmlTemplate(TvlReport &report, rtl::TStream &stream);

// Sets ReportLinks.WriteXmlTemplate to ExportXmlTemplate. Called once at start-up.
void LinkXmlExport();

}  // namespace vl
