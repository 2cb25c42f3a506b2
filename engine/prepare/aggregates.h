#pragma once

#include <string>

#include "engine/parser/function_splitter.h"
#include "platform/string_list.h"
#include "platform/variant.h"

// The totals that footers print (SUM, AVG, MIN, MAX, COUNT). Before a run every footer's
// aggregate calls are found and registered with the data band whose records they total;
// while the report is formed the data band adds each record to them and a footer's totals
// start again after the footer prints. The keys are those of functions/aggregate_keys.h.
namespace vl {

class TvlBand;
class TvlPage;

// Finds the calls of the five aggregate functions in text lines and compiled scripts,
// looking through the report's dictionary variables as well.
class TAggregateFunctionsSplitter : public TvlFunctionSplitter {
public:
    explicit TAggregateFunctionsSplitter(rtl::TStringList &output);

    // Every outermost "[...]" group of every line.
    void SplitMemo(const rtl::TStringList &lines);
    // The expressions of a compiled script.
    void SplitScript(const rtl::TStringList &compiled);

private:
    static const rtl::TStringList &Names();
};

// Collects the aggregate calls that band F prints and evaluates each once in scan mode, so
// that the function library registers it with AggregateBand.
void PrepareBandAggregates(TvlBand &footer);

// Registration over every data band of a page; an error goes to the calculation-error report.
void RegisterPageAggregates(TvlPage &page);

// The value a total starts from in a data band: empty for MIN and MAX (over no records they
// print nothing, and the first value sets them), the integer 0 for the others.
rtl::Variant InitialTotal(char kind);

// The kind character of a key, with or without a column number in front.
char AggregateKindOf(const std::string &key);

}  // namespace vl
