#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/string_list.h"

// The few things a view asks of the classes around it: the page it lies on, the run-time
// band that prints it and the report that names and evaluates it. Those classes live in
// units built on top of the views, so they answer through these interfaces and the link
// table below, which their units fill in at start-up. An unset link answers "none": a view
// then aligns to nothing, evaluates nothing and finds every name free, which is what a view
// alone (a test, a measurement) needs.
namespace vl {

class TvlPage;
class TvlBand;
class TvlView;

// A page as band alignment and the designer's popup items see it.
class TvlViewPage {
public:
    virtual ~TvlViewPage() = default;
    // The page's objects in drawing order.
    virtual int ViewCount() const = 0;
    virtual TvlView *ViewAt(int index) const = 0;
    // Left and right print limits in layout units.
    virtual int PrintLeftUnits() const = 0;
    virtual int PrintRightUnits() const = 0;
    // True for objects of the page's group of objects that lie outside every band (band
    // set-up builds it); their rows are compared against the page, not the printing band.
    virtual bool IsOutsideBands(const TvlView &view) const = 0;
};

// A run-time band while it prints.
class TvlViewBand {
public:
    virtual ~TvlViewBand() = default;
    virtual int TopUnits() const = 0;
    virtual int CurrentHeightUnits() const = 0;
    virtual int WidthUnits() const = 0;
    virtual int BandType() const = 0;
    // The band object's Flags word.
    virtual uint16_t BandFlags() const = 0;
};

struct TvlViewLinks {
    // The page object behind a TvlPage (the page class derives from TvlViewPage).
    std::function<TvlViewPage *(TvlPage *page)> PageOf;
    std::function<TvlViewBand *(TvlBand *band)> BandOf;
    // TvlReport.FireBeforePrint on CurrentReport: content from the object's DataSet and
    // DataField, then the report's OnBeforePrint event.
    std::function<void(rtl::TStringList &lines, TvlView &view)> FireBeforePrint;
    // TvlReport.GetMemoValue on CurrentReport: the formatted value of a bracket group's text.
    std::function<std::string(const std::string &expression)> GetMemoValue;
    // Runs the view's compiled script with the global interpreter.
    std::function<void(TvlView &view)> RunScript;
    // True when an object of MasterReport carries that name.
    std::function<bool(const std::string &name)> ObjectNameInUse;
    // Hands the view with its position to the report's current export filter.
    std::function<void(TvlView &view, int xUnits, int yUnits)> SendToExport;
};

extern TvlViewLinks ViewLinks;

// The linked page or band, null when the pointer or the link is null.
TvlViewPage *ViewPageOf(TvlPage *page);
TvlViewBand *ViewBandOf(TvlBand *band);

// The nearest object on the view's row to its left aligned baLeft, and to its right aligned
// baRight; band objects never count. Null when there is none.
TvlView *FindLeftNeighbour(const TvlView &view, const TvlViewPage &page);
TvlView *FindRightNeighbour(const TvlView &view, const TvlViewPage &page);

}  // namespace vl
