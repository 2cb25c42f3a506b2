#pragma once

#include <string>

#include "platform/variant.h"

// What the report's values, built-in procedures and script binding read and change in the
// page being formed: the system values LINE#, LINETHROUGH#, COLUMN#, CURRENT#, CURY,
// FREESPACE and PAGEHEIGHT, the NEWPAGE, NEWCOLUMN and SHOWBAND procedures, and the CURY
// assignment. All act on CurrentPage and CurrentBand; outside a run they give 0 and do
// nothing.
namespace vl {

// LINE# and LINETHROUGH# of LineCounterBand().
int CurrentLineNumber();
int CurrentLineThroughNumber();
// COLUMN# and CURRENT# of the current page.
int CurrentColumnNumber();
int CurrentRecordNumber();
// The current page's print position and bottom limit, layout units.
int CurrentPrintY();
int CurrentBottomLimit();
// The value of one of the names above ("LINE#", "CURY", ...); false for any other name.
bool GetPageRunValue(const std::string &name, rtl::Variant &value);

// NEWPAGE and NEWCOLUMN: counted on the current band, made after its script.
void RequestNewPage();
void RequestNewColumn();
// SHOWBAND: prints the current page's band of that name; false when there is none.
bool ShowBandNamed(const std::string &name);

// The script binding's side of "begin NewPage; CurY := 100 end".
bool BandHasPendingBreaks();
void KeepCurYAfterBreaks();
void SetCurrentPrintY(int yUnits);

}  // namespace vl
