#pragma once

#include <string>

#include "platform/variant.h"

namespace rtl {
class TComponent;
class TDataSet;
}  // namespace rtl

// What the function libraries ask of the world around them. INPUT needs a window, the
// aggregate functions and FIELDISNULL need the report that is being prepared; neither lives
// in the engine's libraries, so both answer through these interfaces, which the preview
// (dialogs) and the report (bands, datasets) install. MESSAGEBOX uses the engine's message
// box (engine/report/message_box.h). Without an installed host the functions behave as in a
// run with nobody at the screen and no report bands.
namespace vl {

class TvlFunctionDialogs {
public:
    virtual ~TvlFunctionDialogs() = default;
    // The text the user confirms; `initialText` when the box is cancelled.
    virtual std::string InputBox(const std::string &caption, const std::string &prompt,
                                 const std::string &initialText) = 0;
};

// A run-time band as the aggregate functions see it.
class TvlAggregateBand {
public:
    virtual ~TvlAggregateBand() = default;
    virtual std::string Name() const = 0;
    virtual int BandType() const = 0;
    // True when some of the band's objects are cross-tab cells of a cross band.
    virtual bool HasCross() const = 0;
    // The data band that keeps this band's totals; null when none.
    virtual TvlAggregateBand *AggregateLink() const = 0;
    virtual void SetAggregateLink(TvlAggregateBand *dataBand) = 0;
    // The total kept under a key (adding the entry when new); Null for an unknown key.
    virtual void SetAggregateValue(const std::string &key, const rtl::Variant &value) = 0;
    virtual rtl::Variant GetAggregateValue(const std::string &key) const = 0;
};

class TvlFunctionReport {
public:
    virtual ~TvlFunctionReport() = default;
    // Set while the aggregate calls of a band are registered before a run.
    virtual bool AggregateScanMode() const = 0;
    // The data band whose records are being scanned; null outside the scan.
    virtual TvlAggregateBand *AggregateBand() const = 0;
    // The band that shows the value being computed; null when none prints.
    virtual TvlAggregateBand *CurrentBand() const = 0;
    // The cross-tab column being printed on the current page, from 1.
    virtual int CurrentColumnPosition() const = 0;
    // The component whose children name datasets in field references (the report's owner).
    virtual const rtl::TComponent *FieldHome() const = 0;
    // The dataset of a field reference that names none: the current band's dataset when the
    // report's UseDefaultDataSetName is set, else null.
    virtual rtl::TDataSet *DefaultFieldDataSet() const = 0;
};

// The installed hosts; null uninstalls. The libraries never own them.
void SetFunctionDialogs(TvlFunctionDialogs *dialogs);
void SetFunctionReport(TvlFunctionReport *report);
// The installed dialogs, or the unattended ones, whose input box keeps its initial text.
TvlFunctionDialogs &FunctionDialogs();
// The installed report; null when none is installed.
TvlFunctionReport *FunctionReport();

}  // namespace vl
