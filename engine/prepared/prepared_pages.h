#pragma once

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prepared/kept_objects.h"
#include "engine/printer/page_info.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/stream.h"

namespace rtl {
class TCanvas;
}

// The prepared pages of a report: one record per page with the paper and margins it was
// formed on and a memory stream of its evaluated objects. The objects are not kept alive:
// a page object is rebuilt from the stream only while the page is shown, hit-tested or
// edited, so a report of thousands of pages costs little more than its streams. A page drawn
// once (printed, searched) is read from its stream into objects kept from page to page.
//
// Draw is the one way a prepared page is painted: the preview, the thumbnails, printing and
// the text search all go through it, onto whatever canvas they hold.
namespace vl {

class TvlPage;
class TvlReport;
class TvlView;

// One prepared page. Sizes of the paper are tenths of a millimetre, margins layout units.
struct PreparedPageRec {
    PreparedPageRec();
    ~PreparedPageRec();
    PreparedPageRec(const PreparedPageRec &) = delete;
    PreparedPageRec &operator=(const PreparedPageRec &) = delete;

    rtl::TRect LayoutRect;  // the page's place in the preview's layout (the preview's own)
    int32_t PaperSize = 0;  // a printer-layer paper code, 256 custom; 16 bits in files
    int32_t PaperWidth_mm10 = 0;
    int32_t PaperHeight_mm10 = 0;
    uint8_t Orientation = 0;  // 0 portrait, 1 landscape
    int32_t PaperBin = -1;    // -1: the printer's default
    bool UseMargins = false;  // the template page's margins-used flag
    int32_t LeftMargin_units = 0;
    int32_t TopMargin_units = 0;
    int32_t RightMargin_units = 0;
    int32_t BottomMargin_units = 0;
    PageInfo Info;         // the page on the printer current when it was made or loaded
    bool Visible = false;  // set while the page is shown, printed or searched
    // The format version byte, then per object its type code (and class name for add-ins)
    // and its record in prepared mode.
    rtl::TMemoryStream Objects;
    std::unique_ptr<TvlPage> Page;  // rebuilt from Objects on demand
    // Why the last rebuild stopped before the end of Objects; empty when it read them all.
    // The objects read before the fault are kept, so a damaged page still shows its start.
    std::string BuildError;
};

// Opens a web or mail link with the desktop; only links SafeLinkUrl accepts get here. Unset,
// a click on a link object opens nothing; the program sets it to OpenLinkWithDesktop.
extern std::function<void(const std::string &url)> OpenLinkHook;

// The URL a clicked link object's Tag may open, or "" when it is refused: http, https and
// mailto links only ("www." alone is taken as a web page). A prepared report can come from anyone,
// and handing any other text to the desktop would start local programs and open local files.
std::string SafeLinkUrl(const std::string &tag);
// Opens the URL with the desktop's browser or mail program.
void OpenLinkWithDesktop(const std::string &url);

class TvlEMFPages {
public:
    // The version byte written in front of every page stream and prepared-report file.
    static constexpr uint8_t kPageStreamVersion = 25;

    explicit TvlEMFPages(TvlReport *parent);
    ~TvlEMFPages();
    TvlEMFPages(const TvlEMFPages &) = delete;
    TvlEMFPages &operator=(const TvlEMFPages &) = delete;

    TvlReport *Parent() const { return parent_; }
    int Count() const { return static_cast<int>(pages_.size()); }
    // EListError for an index outside the pages.
    PreparedPageRec &PageRec(int index);
    const PreparedPageRec &PageRec(int index) const;

    void Clear();
    // Appends a page made for the template page, then fires OnBeginPage of MasterReport with
    // PageCounter, and of CurrentReport when that is another report.
    void Add(const TvlPage &templatePage);
    // A new empty page (only the version byte in its stream) with the template page's paper,
    // margins and PageInfo, at index (appended when index is not below Count).
    void Insert(int index, const TvlPage &templatePage);
    void Delete(int index);

    // Paints page index stretched into rect (device pixels of the canvas). toPrinter: the
    // canvas is the running print job's, so every object is drawn and pictures take the
    // printer path. On other canvases objects outside the clip region (10 pixels of slack)
    // are skipped, except on a recording canvas, which keeps everything. A page whose Visible
    // flag is clear is not drawn: its page object is freed instead. A page without a page
    // object drawn onto the printer or a recording canvas is drawn from its stream without
    // keeping one; on other canvases its page object is rebuilt and kept.
    void Draw(int index, rtl::TCanvas &canvas, const rtl::TRect &rect, bool toPrinter = false);
    // The topmost object under point_units (layout units of the page): a click fires
    // OnObjectClick and follows "URL..." objects; a pointer over them fires OnMouseOverObject
    // and offers the hand cursor and the link. True when handled.
    bool HitTest(int index, QPoint point_units, bool click, Qt::CursorShape &cursor, std::string &link);

    // Rebuilds the page object from the stream when there is none (see BuildError).
    void BuildPage(int index);
    // Frees the page object; the stream stays.
    void FreePage(int index);
    // Writes the page object, edited in the designer, back into the page's stream.
    void SavePageObjects(int index);
    // Hands every object of the page to the active export filter.
    void ExportPage(int index);

    // The prepared-report file (vlp_format.cpp). Loading clears the pages first; a damaged
    // file raises EReadError naming the fault and its place, and keeps the pages before it.
    // TvlPreparedLoad reads it a page at a time.
    void LoadFromStream(rtl::TStream &stream);
    void SaveToStream(rtl::TStream &stream);
    // Loading raises EFOpenError for a missing file, and for anything but a regular file. Saving writes a
    // temporary file beside the target and then replaces it, so a failed save leaves the old file whole.
    void LoadFromFile(const std::string &fileName);
    void SaveToFile(const std::string &fileName);

private:
    friend class TvlPreparedLoad;

    void WritePicturePage(PreparedPageRec &page, rtl::TStream &metafile);
    // Asks the printer for the page's paper and takes its PageInfo.
    void ApplyPaper(PreparedPageRec &page);

    // The page's objects read from its records into objects kept from the pages drawn before;
    // the caller gives them back when the page is drawn.
    std::unique_ptr<TvlPage> ReadPageForDrawing(PreparedPageRec &rec);

    TvlReport *parent_;
    std::vector<std::unique_ptr<PreparedPageRec>> pages_;
    TvlKeptObjects keptObjects_;
};

// A prepared-report file read into pages a page at a time (vlp_format.cpp). The stream is read
// as it goes, never copied whole: a file of hundreds of megabytes costs the memory of its pages
// only.
class TvlPreparedLoad {
public:
    // Clears the pages, reads the file's head and selects the printer it names. Raises
    // EReadError for a damaged head.
    TvlPreparedLoad(TvlEMFPages &pages, rtl::TStream &stream);
    TvlPreparedLoad(const TvlPreparedLoad &) = delete;
    TvlPreparedLoad &operator=(const TvlPreparedLoad &) = delete;

    // Reads the next page, or after the last one the end of the file; false once the file is
    // read. A damaged page raises EReadError naming it, and the pages before it stay.
    bool ReadNext();

private:
    void ReadCurrentPage(const std::string &page);
    void ReadPicturePage(const std::string &page);

    TvlEMFPages &pages_;
    rtl::TStream &stream_;
    int64_t size_;
    int version_ = 0;
    bool compressed_ = false;
    bool pictureForm_ = false;
    int32_t count_ = 0;
    int32_t read_ = 0;
    bool done_ = false;
};

// Reads the objects of a page stream in prepared mode, handing each to take in stream order.
// Stops at the first record it cannot read (an unknown type code or class, a damaged
// record): the objects before it are kept and the error's text returned; "" when all were
// read. An object placed absurdly far off the page, or one take refuses with an error, is
// passed over and named in the text. Sets StreamFormatVersion from the stream's version byte.
// Objects of the kinds `kept` holds are taken from it where it has them.
std::string ReadPreparedObjects(rtl::TMemoryStream &stream,
                                const std::function<void(std::unique_ptr<TvlView>)> &take,
                                TvlKeptObjects *kept = nullptr);

}  // namespace vl
