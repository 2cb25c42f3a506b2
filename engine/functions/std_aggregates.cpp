#include "engine/functions/aggregate_keys.h"
#include "engine/functions/function_hosts.h"
#include "engine/functions/std_functions.h"
#include "engine/objects/band_types.h"
#include "platform/strings.h"

namespace vl {

rtl::Variant AggregateStartValue(char kind) {
    return kind == akMin ? rtl::Variant(1e300) : rtl::Variant(0);
}

std::string AggregateKey(const std::string &prefix, char kind, const std::string &expressionText,
                         const std::string &optionText) {
    std::string key = prefix;
    for (const std::string &field : {std::string(1, kind), expressionText, optionText}) {
        key += kAggregateSeparator;
        key += field;
    }
    key += kAggregateSeparator;
    return key;
}

std::string AggregatePart(const std::string &key, int n) {
    std::size_t start = 0;
    for (int field = 1; field <= n; ++field) {
        const std::size_t end = key.find(kAggregateSeparator, start);
        if (end == std::string::npos) return {};
        if (field == n) return key.substr(start, end - start);
        start = end + 1;
    }
    return {};
}

namespace {

// The data band type whose records a footer totals when the call names no band; -1 when
// the footer's type goes with none.
int DefaultDataBandType(int footerType) {
    switch (footerType) {
        case btReportSummary:
        case btPageFooter:
        case btMasterFooter:
        case btGroupFooter:
            return btMasterData;
        case btDetailFooter:
            return btDetailData;
        case btSubDetailFooter:
            return btSubDetailData;
        case btCrossFooter:
            return btCrossData;
        default:
            return -1;
    }
}

// Before a run: the footer registers its total with the data band being scanned, when the
// call totals that band.
void Register(TvlFunctionReport &report, char kind, const std::string &expressionText, std::string bandName,
              const std::string &optionText) {
    TvlAggregateBand *footer = report.CurrentBand();
    TvlAggregateBand *dataBand = report.AggregateBand();
    if (!footer || !dataBand) return;
    if (bandName.empty()) {
        if (DefaultDataBandType(footer->BandType()) != dataBand->BandType()) return;
        bandName = dataBand->Name();
    }
    if (!rtl::AnsiSameText(rtl::Trim(bandName), dataBand->Name())) return;
    std::string prefix = footer->Name();
    if (footer->BandType() != btCrossFooter && footer->HasCross())
        prefix = std::string("0") + kAggregateSeparator + prefix;
    dataBand->SetAggregateValue(AggregateKey(prefix, kind, expressionText, optionText),
                                AggregateStartValue(kind));
    footer->SetAggregateLink(dataBand);
}

// While printing: the total the linked data band keeps for the printing band. A cross data
// band prints cells of a horizontal band, whose totals are kept per column.
rtl::Variant Read(TvlFunctionReport &report, char kind, const std::string &expressionText,
                  const std::string &optionText) {
    TvlAggregateBand *band = report.CurrentBand();
    TvlAggregateBand *link = band ? band->AggregateLink() : nullptr;
    if (!link) return rtl::Variant("0");
    if (band->BandType() != btCrossData)
        return link->GetAggregateValue(AggregateKey(band->Name(), kind, expressionText, optionText));
    TvlAggregateBand *dataBand = link->AggregateLink();
    if (!dataBand) return rtl::Variant("0");
    const std::string prefix =
        std::to_string(report.CurrentColumnPosition()) + kAggregateSeparator + link->Name();
    return dataBand->GetAggregateValue(AggregateKey(prefix, kind, expressionText, optionText));
}

rtl::Variant Aggregate(char kind, const rtl::Variant &expressionText, const rtl::Variant &bandName,
                       const rtl::Variant &optionText) {
    TvlFunctionReport *report = FunctionReport();
    if (!report) return rtl::Variant("0");
    const std::string expression = rtl::VarToStr(expressionText);
    const std::string option = rtl::VarToStr(optionText);
    if (report->AggregateScanMode()) {
        Register(*report, kind, expression, rtl::VarToStr(bandName), option);
        return rtl::Variant("0");
    }
    return Read(*report, kind, expression, option);
}

}  // namespace

namespace stdfn {

rtl::Variant Avg(Args p1, Args p2, Args p3) {
    return Aggregate(akAvg, p1, p2, p3);
}
rtl::Variant Max(Args p1, Args p2, Args p3) {
    return Aggregate(akMax, p1, p2, p3);
}
rtl::Variant Min(Args p1, Args p2, Args p3) {
    return Aggregate(akMin, p1, p2, p3);
}
rtl::Variant Sum(Args p1, Args p2, Args p3) {
    return Aggregate(akSum, p1, p2, p3);
}
// COUNT(BandName [, 1]): the band name is also the key's expression text.
rtl::Variant Count(Args p1, Args p2, Args) {
    return Aggregate(akCount, p1, p1, p2);
}

}  // namespace stdfn

}  // namespace vl
