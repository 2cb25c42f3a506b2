#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/dataset.h"
#include "engine/functions/function_hosts.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "engine/variables.h"
#include "engine/view/view_links.h"
#include "platform/string_list.h"
#include "platform/variant.h"

// TvlBand: a band at run time. Band set-up (band_setup.cpp) builds one per band object of a
// report page and links it into chains, headers, footers, groups and children; page forming
// (page_forming.cpp) asks it to print itself at the page's current y. The band measures and
// stretches its objects, checks that it fits, splits itself over pages when it may break,
// prints band columns, cross-tab cells and subreports, runs its script and keeps the totals
// its footers print. Positions and sizes are layout units.
namespace vl {

class TvlPage;
class TvlPageRun;
class TvlView;

class TvlBand : public TvlViewBand, public TvlRunBandAccess, public TvlAggregateBand {
public:
    TvlBand(int type, TvlPage *page);
    // Frees the rest of its chain, then its data sources.
    ~TvlBand() override;
    TvlBand(const TvlBand &) = delete;
    TvlBand &operator=(const TvlBand &) = delete;

    // Printing (band_draw.cpp, band_objects.cpp). Draw: true when the band caused or needs a
    // page break (a subreport replays it then).
    bool Draw();
    void DoDraw();
    int CalcHeight();
    int ChainHeight();
    void StretchObjects(int heightUnits);
    void UnstretchObjects();
    // True when the band does not fit above the bottom limit at y; then, unless only testing,
    // a new column or page is started.
    bool CheckPageBreak(int yUnits, int heightUnits, bool testOnly);
    bool DrawObjects();
    void DrawObject(TvlView &view);
    // A band that may break printed over several pages (band_stretch.cpp).
    void DrawSplit();
    // Cross-tab cells (band_cross.cpp).
    bool HasCross() const override;
    void DrawCross();
    void DrawCrossCell(TvlBand &cross, int xUnits);
    // Subreport objects (band_subreport.cpp).
    void PrepareSubReports();
    void DoSubReports();
    // Totals (aggregate_values.cpp).
    void InitValues();
    void AccumulateAggregates();
    // The group condition's value now stored for the header and the following ones.
    void StoreGroupValues();

    // Data source binding: a group header keeps the text as its postfix condition; any
    // other band without ";" in it resolves it as a data source (a count or a component), and
    // a master data band left without one in an rtSimple report takes the report's Dataset.
    void FreeDataSets() override;
    void SetDataSet(const std::string &dataSourceName) override;
    TvlDataset *DataSet() const override { return DataSource; }

    // TvlViewBand
    int TopUnits() const override { return Y; }
    int CurrentHeightUnits() const override { return CalculatedHeight >= 0 ? CalculatedHeight : DY; }
    int WidthUnits() const override { return DX; }
    int BandType() const override { return Type; }
    uint16_t BandFlags() const override { return Flags; }

    // TvlRunBandAccess: what a script changes on the band object during a run.
    void SetChild(TvlBand *child) override { ChildBand = child; }
    // The band object's Breaked setting.
    bool PageBreak() const override { return Breaked; }
    void SetPageBreak(bool value) override { Breaked = value; }
    void SetGroupCondition(const std::string &condition) override;
    int LeftUnits() const override { return X; }
    int HeightUnits() const override { return DY; }
    void SetLeftUnits(int value) override { X = value; }
    void SetTopUnits(int value) override { Y = value; }
    void SetWidthUnits(int value) override { DX = value; }
    void SetHeightUnits(int value) override { DY = value; }
    bool Visible() const override { return IsVisible; }
    void SetVisible(bool value) override { IsVisible = value; }

    // TvlAggregateBand
    std::string Name() const override { return BandName; }
    TvlAggregateBand *AggregateLink() const override { return AggregateBand; }
    void SetAggregateLink(TvlAggregateBand *dataBand) override;
    void SetAggregateValue(const std::string &key, const rtl::Variant &value) override;
    rtl::Variant GetAggregateValue(const std::string &key) const override;

    // The run state of the band's page.
    TvlPageRun &Run() const;
    bool IsDataBand() const { return InBandTypes(kDataBandTypes, Type); }

    // Set-up fields.
    int Type;
    TvlPage *Page;
    TvlBandView *View = nullptr;  // null for an empty head
    std::string BandName;
    rtl::TStringList Memo;
    rtl::TStringList Script;  // compiled
    uint16_t Flags = 0;
    bool IsVisible = true;
    int X = 0, Y = 0, DX = 0, DY = 0;
    bool Stretched = false;
    bool FormNewPage = false;
    bool PrintIfSubsetEmpty = false;
    bool Breaked = false;
    bool PrintChildIfInvisible = false;
    // Not owned: ordinary objects in page order, then cross cells, then subreports.
    std::vector<TvlView *> Objects;
    // The chain of bands of one type: the head owns the bands after it.
    TvlBand *Next = nullptr;
    TvlBand *Prev = nullptr;
    TvlBand *LastInChain = nullptr;  // kept by the head
    TvlBand *HeaderBand = nullptr;
    TvlBand *FooterBand = nullptr;
    TvlBand *DataBand = nullptr;
    TvlBand *FirstGroup = nullptr;  // on a data band
    TvlBand *LastGroup = nullptr;
    TvlBand *NextGroup = nullptr;  // on a group header
    TvlBand *PrevGroup = nullptr;
    TvlBand *ChildBand = nullptr;
    TvlDataset *DataSource = nullptr;
    bool DataSourceCreated = false;
    TvlDataset *CrossDataSource = nullptr;
    bool CrossDataSourceCreated = false;
    std::string GroupCondition;   // postfix
    int LinePosition = 1;         // LINE#
    int LineThroughPosition = 1;  // LINETHROUGH#
    int CurColumn = 1;

    // Engine fields.
    int CalculatedHeight = -1;
    int ActualHeight = 0;
    int SavedXShift = 0;
    TvlVariables Values;       // totals by key
    TvlVariables ValueCounts;  // records that entered each total (for AVG)
    TvlBand *AggregateBand = nullptr;
    int RecordCount = 0;
    bool KeepValues = false;
    rtl::Variant GroupValue;
    bool HasGroupValue = false;
    int FirstSubReport = -1;
    std::vector<uint8_t> SubReportFinished;
    int MaxSubReportY = 0;
    bool AllFinished = true;
    int NewPageRequests = 0;
    int NewColumnRequests = 0;
    bool ScriptDone = false;
    bool KeepCurY = false;
    // Set while the band prints, so that a child band naming a band already printing (a
    // loop of child bands) is not printed again.
    bool Drawing = false;

private:
    // The room under the current y: objects print, stretched, split or move on.
    void SplitStep(int roomUnits, int &usedUnits, std::vector<TvlView *> &pending,
                   std::vector<TvlView *> &printAtEnd, bool emptyPage);
    // An object that cannot fit even on an empty page prints clipped to its height there.
    void ForcePrint(TvlView &view, std::vector<TvlView *> &pending, int &usedUnits);
    void ShiftObjectsBelow(TvlView &view, int deltaUnits);
    void CrossPageCheck(int &xUnits, int widthUnits, int startPage);
    int MaxObjectBottom(bool cross);
    void DrawBandColumns();
};

// True when the band has a band object, or is the btNone head and holds objects.
bool IsBandUsed(const TvlBand *band);

// Writes the object into prepared page PageCounter moved by the given offsets, then tells the
// hook views; the object keeps its place.
void WriteViewToPreparedPage(TvlView &view, int dxUnits, int dyUnits);
// What a first pass does instead of writing: the object's script runs.
void RunViewScript(TvlView &view);

}  // namespace vl
