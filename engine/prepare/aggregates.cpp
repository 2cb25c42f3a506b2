/*
 * Finds the aggregate calls that each footer prints and evaluates each one once in scan mode, so
 * that the function library links it to the data band held in AggregateBand.
 * RegisterPageAggregates goes level by level, points AggregateBand at each data band in turn, and
 * scans every footer type that level may print in. PrepareBandAggregates gathers calls from a
 * band's compiled script, from the bracket groups of its text objects and from its objects'
 * scripts. CurrentBand and CurrentView are set to the band and object being scanned.
 */
#include "engine/prepare/aggregates.h"

#include <set>

#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/parser/parser.h"
#include "engine/parser/scanners.h"
#include "engine/prepare/band.h"
#include "engine/prepare/run_state.h"
#include "engine/report/report.h"
#include "engine/script/runner.h"

namespace vl {

namespace {

const TvlVariables *DictionaryVariables() {
    return MasterReport ? &MasterReport->Dictionary().VariableList : nullptr;
}

// The footer types a data band's totals may be printed in, per data level, in scan order.
const std::vector<int> &FooterTypesOfLevel(int level) {
    static const std::vector<int> kLevels[3] = {
        {btPageFooter, btColumnFooter, btMasterFooter, btGroupFooter, btReportSummary},
        {btPageFooter, btColumnFooter, btMasterFooter, btDetailFooter, btGroupFooter, btReportSummary},
        {btPageFooter, btColumnFooter, btMasterFooter, btDetailFooter, btSubDetailFooter, btGroupFooter,
         btReportSummary},
    };
    // Level must be 0 to 2; each deeper level adds its own footer types, so a subdetail band
    // (level 2) is scanned in seven types.
    return kLevels[level];
}

constexpr int kDataTypeOfLevel[3] = {btMasterData, btDetailData, btSubDetailData};

// The band and its child bands; a child named twice in a loop is scanned once.
void ScanWithChildren(TvlBand *band) {
    std::set<TvlBand *> seen;
    // seen.insert returns false for a band already scanned, which ends a child loop; e.g. A to B
    // to A scans A and B once each.
    for (TvlBand *b = band; b && seen.insert(b).second; b = b->ChildBand) PrepareBandAggregates(*b);
}

void ScanType(TvlPage &page, int type) {
    for (TvlBand *band = page.Bands[type]; band; band = band->Next) ScanWithChildren(band);
}

}  // namespace

TAggregateFunctionsSplitter::TAggregateFunctionsSplitter(rtl::TStringList &output)
    : TvlFunctionSplitter(Names(), DictionaryVariables(), output) {}

const rtl::TStringList &TAggregateFunctionsSplitter::Names() {
    static const rtl::TStringList names = [] {
        rtl::TStringList list;
        for (const char *name : {"AVG", "COUNT", "MAX", "MIN", "SUM"}) list.Add(name);
        return list;
    }();
    return names;
}

void TAggregateFunctionsSplitter::SplitMemo(const rtl::TStringList &lines) {
    for (const std::string &line : lines) {
        // Positions are 1-based, so character n of the line is line[n - 1].
        int position = 1;
        const int length = static_cast<int>(line.size());
        while (position <= length) {
            if (line[position - 1] != '[') {
                ++position;
                continue;
            }
            int end = position;
            const std::string inner = ScanBracketGroup(line, position, end);
            // An unchanged end stops the scan of the rest of this line.
            if (end == position) break;
            Split("[" + inner + "]");
            // Scanning resumes after the group's end, so brackets nested inside a group are not
            // split on their own.
            position = end + 1;
        }
    }
}

void TAggregateFunctionsSplitter::SplitScript(const rtl::TStringList &compiled) {
    // An empty script is skipped without creating an interpreter.
    if (compiled.Count() == 0) return;
    rtl::TStringList found;
    TvlInterpretator interpreter;
    interpreter.SplitExpressions(compiled, Names(), DictionaryVariables(), found);
    for (const std::string &call : found) Split(call);
}

void PrepareBandAggregates(TvlBand &footer) {
    CurrentBand = &footer;
    CurrentView = footer.View;
    rtl::TStringList calls;
    TAggregateFunctionsSplitter splitter(calls);
    splitter.SplitScript(footer.Script);
    for (TvlView *view : footer.Objects) {
        CurrentView = view;
        if (view->TypeCode == otText) splitter.SplitMemo(view->Memo);
        splitter.SplitScript(view->ScriptLines);
    }
    if (!GlobalParser) return;
    // The results are discarded; only the evaluation in scan mode matters.
    for (const std::string &call : calls) GlobalParser->CalcPostfix(call);
}

void RegisterPageAggregates(TvlPage &page) {
    AggregateScanMode = true;
    try {
        for (int level = 0; level < 3; ++level) {
            TvlBand *head = page.Bands[kDataTypeOfLevel[level]];
            if (!IsBandUsed(head)) continue;
            // The head of a chain is always scanned, and the bands after it only while each one
            // has a data source.
            for (TvlBand *data = head; data && (data == head || data->DataSource); data = data->Next) {
                AggregateBand = data;
                for (int type : FooterTypesOfLevel(level)) ScanType(page, type);
            }
        }
        // Cross data totals are looked for only in cross footers.
        if (IsBandUsed(page.Bands[btCrossData])) {
            AggregateBand = page.Bands[btCrossData];
            ScanType(page, btCrossFooter);
        }
    } catch (const std::exception &error) {
        // An error ends the scan of the whole page at that point.
        ReportCalcError(error);
    }
    // Both flags are reset after a finished scan and after a reported std::exception alike.
    AggregateScanMode = false;
    AggregateBand = nullptr;
}

}  // namespace vl
