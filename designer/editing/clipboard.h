#pragma once

#include <QPoint>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/designer_globals.h"
#include "platform/stream.h"

// The designer's object clipboard: one stream per copied object, in page order, private to
// the program (the system clipboard never sees it). A record is
//
//   type code     1 byte     the object's TypeCode
//   class name    string     16-bit length, the name, a byte 0 (WriteString)
//   object        rest       the object's template record (SaveToStream), stream version 25
//
// Paste reads the streams and leaves them, so a copy can be pasted many times, also into
// another template or a later designer run.
namespace vl {

class TvlSelection;
class TvlPage;
class TvlReport;
class TvlView;

void WriteClipboardRecord(rtl::TStream &stream, TvlView &view);
// Reads the head of a record: its type code and class name.
struct TvlClipboardHead {
    uint8_t TypeCode = 0;
    std::string ClassName;
};
TvlClipboardHead ReadClipboardHead(rtl::TStream &stream);
// Makes the object the head names and reads its record; raises for a type or class this
// program cannot make, and for a record that cannot be read.
std::unique_ptr<TvlView> ReadClipboardObject(rtl::TStream &stream, const TvlClipboardHead &head);

void ClearObjectClipboard(TvlObjectClipboard &clipboard);
// The clipboard := one record per selected object, in list order.
void CopyToClipboard(const TvlPage &page, const TvlSelection &selection, TvlObjectClipboard &clipboard);

// False when an object of the page with that type code and class name is one of a kind per
// page (Flags 0x2000): a second one is not pasted.
bool CanPasteAddIn(const TvlPage &page, uint8_t typeCode, const std::string &className);

// Whether a band of that type may be on a page more than once: the master, detail and
// subdetail bands with their headers and footers, and the group headers and footers.
bool BandTypeRepeats(int bandType);

// How far a pasted group moves along one axis: its smallest coordinate goes to the first grid
// line at or before the start of the visible part of the page (visibleStart, 0 when the page
// is not scrolled).
int32_t PasteShift(int32_t minCoordinate, int32_t visibleStart, int gridStep);

struct TvlPasteRequest {
    // The page point at the top-left of the visible part of the page area.
    QPoint VisibleOrigin;
    int GridStep = 4;
    // The report the page belongs to, whose objects' names a pasted name must not repeat;
    // without one only the page's names count.
    const TvlReport *Report = nullptr;
};

struct TvlPasteResult {
    // The objects added to the page, in the order they were added (on top).
    std::vector<TvlView *> Pasted;
    // What is selected after the paste, in page order: the pasted objects, and the bands that
    // were selected besides the target band.
    std::vector<TvlView *> Selected;
};

// Pastes the clipboard onto the page. Every record is read before any object is added, so a
// record that cannot be read leaves the page as it was. Then, one by one: a name another
// object of the report has is made unique, a band whose type the page may hold once and
// already holds is dropped, the object is placed (with a selected band as the target, at the
// band's top) and added on top. The first selected band is the target and leaves the selection;
// other objects that are not bands do too.
TvlPasteResult PasteFromClipboard(TvlPage &page, const TvlSelection &selection,
                                  const TvlObjectClipboard &clipboard, const TvlPasteRequest &request);

}  // namespace vl
