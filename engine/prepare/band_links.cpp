/*
 * Links the run-time bands of a page once InitBands has placed them. Headers and footers are tied
 * to data bands by vertical position, and group headers are paired with group footers and appended
 * to their data band's group list. Child bands are tied by name, and per-band cross sources are
 * read from the cross data band's format text. The page's column count and width are fixed last.
 * Chains are followed through Next from page.Bands, which setup sorts by Y, so list order is
 * top-to-bottom order.
 */
#include <vector>

#include "engine/data/band_dataset.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/page/page_columns.h"
#include "engine/prepare/band.h"
#include "engine/prepare/band_setup.h"
#include "engine/prepare/run_state.h"
#include "engine/printer/geometry_limits.h"
#include "engine/report/report.h"
#include "platform/strings.h"

// The links between the bands of a page once they are placed.
namespace vl {

namespace {

// The bands of a chain that stand for band objects (an empty head stands for none).
std::vector<TvlBand *> UsedChain(TvlPage &page, int type) {
    std::vector<TvlBand *> bands;
    for (TvlBand *band = page.Bands[type]; band; band = band->Next)
        if (band->View) bands.push_back(band);
    return bands;
}

// A header belongs to the first data band below it, a footer to the last data band above it.
void LinkHeadersAndFooters(TvlPage &page, int headerType, int dataType, int footerType) {
    const std::vector<TvlBand *> data = UsedChain(page, dataType);
    for (TvlBand *header : UsedChain(page, headerType)) {
        for (TvlBand *band : data) {
            // A data band must start below the header's bottom. With header Y 100 and DY 20, a
            // band at Y 120 is skipped and one at Y 121 is taken.
            if (band->Y <= int64_t(header->Y) + header->DY) continue;
            // Only the first header claims a data band. A later header whose first band below is
            // already taken links nothing, because the break stops it from looking further down.
            if (!band->HeaderBand) {
                band->HeaderBand = header;
                header->DataBand = band;
            }
            break;
        }
    }
    for (TvlBand *footer : UsedChain(page, footerType)) {
        TvlBand *above = nullptr;
        for (TvlBand *band : data) {
            // The scan stops at the first band whose bottom passes the footer's top. A footer at Y
            // 200 takes a band with Y 150 and DY 50, but not one ending at 201.
            if (int64_t(band->Y) + band->DY > footer->Y) break;
            above = band;
        }
        if (above && !above->FooterBand) {
            above->FooterBand = footer;
            footer->DataBand = above;
        }
    }
}

// The innermost group header pairs with the topmost group footer.
void LinkGroupFooters(TvlPage &page) {
    const std::vector<TvlBand *> headers = UsedChain(page, btGroupHeader);
    const std::vector<TvlBand *> footers = UsedChain(page, btGroupFooter);
    // Headers are walked from the lowest and footers from the topmost, pairing nested groups from
    // the inside out. Surplus headers or footers stay unpaired.
    auto header = headers.rbegin();
    auto footer = footers.begin();
    for (; header != headers.rend() && footer != footers.end(); ++header, ++footer)
        (*header)->FooterBand = *footer;
}

// "MasterData1=Months;Detail1=Weeks;": per-band sources of cross-tab columns. A last pair
// without its ";" is taken as well.
void LinkCrossSources(TvlPage &page) {
    TvlBand *cross = page.Bands[btCrossData];
    // Text without any ';' is not parsed, so a single pair has to end with ';'.
    if (!IsBandUsed(cross) || cross->View->FormatText.find(';') == std::string::npos) return;
    const std::string &text = cross->View->FormatText;
    TvlReport *report = RunReport();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = pair.find('=');
        // Pieces without '=' are skipped, including empty ones between two ';'.
        if (equals == std::string::npos) continue;
        const std::string name = rtl::Trim(pair.substr(0, equals));
        const std::string source = rtl::Trim(pair.substr(equals + 1));
        // Names are matched ignoring case over every band type from master header to child. A band
        // that already has a cross source keeps it, so when a name is given twice the first pair
        // wins.
        for (int type = btMasterHeader; type <= btChild; ++type) {
            for (TvlBand *band = page.Bands[type]; band; band = band->Next) {
                if (!band->View || !rtl::AnsiSameText(band->View->Name, name)) continue;
                if (band->CrossDataSource) continue;
                ResolveBandDataSet(report ? report->Owner() : nullptr, source, band->CrossDataSource,
                                   band->CrossDataSourceCreated);
            }
        }
    }
}

void LinkChildBands(TvlPage &page) {
    for (int type = btReportTitle; type <= btChild; ++type) {
        for (TvlBand *band = page.Bands[type]; band; band = band->Next) {
            if (!band->View || band->View->ChildBand.empty()) continue;
            TvlView *child = page.FindObject(band->View->ChildBand);
            // A name that finds no band object leaves ChildBand null.
            band->ChildBand = child && child->TypeCode == otBand ? child->RunBand : nullptr;
        }
    }
}

void LinkGroups(TvlPage &page) {
    TvlBand *master = page.Bands[btMasterData];
    // A group without a Master name goes to the first master data band. If that band is unused,
    // the group is left unlinked.
    const std::string defaultMaster = IsBandUsed(master) ? master->View->Name : std::string();
    for (TvlBand *group : UsedChain(page, btGroupHeader)) {
        const std::string name = group->View->Master.empty() ? defaultMaster : group->View->Master;
        TvlView *object = name.empty() ? nullptr : page.FindObject(name);
        TvlBand *data = object && object->TypeCode == otBand ? object->RunBand : nullptr;
        if (!data) continue;
        // Groups are appended in Y order to the data band's doubly linked group list, so
        // FirstGroup is the topmost group header.
        group->PrevGroup = data->LastGroup;
        if (data->LastGroup)
            data->LastGroup->NextGroup = group;
        else
            data->FirstGroup = group;
        data->LastGroup = group;
    }
}

void SetUpColumns(TvlPage &page) {
    // A column count of zero or less is treated as one before the width is computed.
    if (page.ColumnCount <= 0) page.ColumnCount = 1;
    page.ColumnWidth_units = FittingColumnWidth(page);
}

}  // namespace

void LinkBands(TvlPage &page) {
    LinkHeadersAndFooters(page, btMasterHeader, btMasterData, btMasterFooter);
    LinkHeadersAndFooters(page, btDetailHeader, btDetailData, btDetailFooter);
    LinkHeadersAndFooters(page, btSubDetailHeader, btSubDetailData, btSubDetailFooter);
    LinkGroupFooters(page);
    // A failure while linking cross sources is reported, and the child, group and column links are
    // still made.
    try {
        LinkCrossSources(page);
    } catch (const std::exception &error) {
        ReportCalcError(error);
    }
    LinkChildBands(page);
    LinkGroups(page);
    SetUpColumns(page);
}

}  // namespace vl
