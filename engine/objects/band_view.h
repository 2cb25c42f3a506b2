#pragma once

#include <QSize>
#include <functional>
#include <string>

#include "engine/objects/band_types.h"
#include "engine/view/view.h"

// TvlBandView: a band placed on a template page, a horizontal strip (a vertical one for cross
// bands) that owns by position the objects inside it. It carries the band's settings and is
// drawn only in the designer; during a run band set-up builds a run-time band from it, and
// the properties a script sets on the band object are passed on to that run-time band.
namespace vl {

class TvlDataset;

// The run-time band as the band object reaches it while a script runs. The band engine, which
// is built on top of the objects, implements it and answers through BandObjectLinks.
class TvlRunBandAccess {
public:
    virtual ~TvlRunBandAccess() = default;
    virtual void SetChild(TvlBand *child) = 0;
    virtual bool PageBreak() const = 0;
    virtual void SetPageBreak(bool value) = 0;
    virtual void SetGroupCondition(const std::string &condition) = 0;
    // Position and size in layout units.
    virtual int LeftUnits() const = 0;
    virtual int TopUnits() const = 0;
    virtual int WidthUnits() const = 0;
    virtual int HeightUnits() const = 0;
    virtual void SetLeftUnits(int value) = 0;
    virtual void SetTopUnits(int value) = 0;
    virtual void SetWidthUnits(int value) = 0;
    virtual void SetHeightUnits(int value) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool value) = 0;
    // Releases the band's datasets, then takes the named data source.
    virtual void FreeDataSets() = 0;
    virtual void SetDataSet(const std::string &dataSourceName) = 0;
    // The dataset the band walks; null when it has none.
    virtual TvlDataset *DataSet() const = 0;
};

// Where a band lies on a sheet of `paper_units` (layout units): a cross band from the sheet's top
// to its bottom, any other band from its left edge to its right; the other two sides are the
// band's own. A sheet of unknown size (no printer) leaves the bounds as they are. The page keeps
// its bands' fields there (TvlPage::SpanBandsOverSheet), and a band is drawn at its fields.
TvlLayoutRect BandBoundsOnSheet(const TvlLayoutRect &bounds, int bandType, QSize paper_units);

struct TvlBandObjectLinks {
    std::function<TvlRunBandAccess *(TvlBand *band)> RunBandOf;
};

extern TvlBandObjectLinks BandObjectLinks;

class TvlBandView : public TvlView {
public:
    TvlBandView();

    std::string ClassName() const override { return "TvlBandView"; }

    int BandType() const { return FrameTyp & 0xFF; }
    // Keeps the type's low seven bits; the high byte of FrameTyp becomes 0.
    void SetBandType(int type) { FrameTyp = static_cast<uint16_t>(type & 0x7F); }

    void FillPropList() override;
    void SetProperty(const std::string &name, const rtl::Variant &value) override;
    rtl::Variant GetProperty(const std::string &name) override;
    rtl::Variant CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                            const rtl::Variant &p3) override;
    void AddMenuItems(TvlMenuItems &items, const TvlViewList &selection) override;

    void LoadFromStream(rtl::TStream &stream) override;
    void SaveToStream(rtl::TStream &stream) override;

    // Drawn at its fields, which its page keeps across the sheet (down it for a cross band);
    // with two columns or more, each column dotted from the print limit of the page drawn.
    void Draw(rtl::TCanvas &canvas) override;
    QRegion CoverRegion(bool withMargin) override;
    // Width in pixels of the title tab: the band type's name in Arial 8 plus 8, at least 100.
    int TitleWidth() const;

    std::string ChildBand;  // name of the child band printed after this one
    std::string Master;     // name of the data band a group header belongs to
    int32_t Columns = 1;
    int32_t ColumnWidth = 200;  // layout units
    int32_t ColumnGap = 20;     // layout units
    int32_t NewColumnAfter = 1;

private:
    // The run-time band during a run; null in the designer or when no link answers.
    TvlRunBandAccess *RunBandAccess() const;
    // The same, but only while a report is being prepared.
    TvlRunBandAccess *RunBandWhileRunning() const;
    // The run-time band of the current page's object of that name; null when none.
    static TvlBand *RunBandNamed(const std::string &name);
    // The band object's own rows, after the view's.
    static const TvlPropertyTable<TvlBandView> &PropertyRows();
    // The title tab beside the band at the current drawing position: above it, or left of a
    // cross band.
    rtl::TRect TitleRect() const;
    // The names of the page's other bands of the given types, ";"-separated; empty in a run.
    std::string OtherBandNames(TvlBandTypeSet types) const;
};

}  // namespace vl
