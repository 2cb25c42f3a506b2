/*
 * Shared helpers for the object tests: a fake run-time band and a guard for the band objects'
 * globals. FakeRunBand stores every value a script hands it in public fields and logs its dataset
 * calls as text, so a test can check both results and order. AsBand only reinterprets the fake's
 * address as a TvlBand pointer. The guard installs a RunBandOf link that casts such a pointer
 * back, so the two only work as a pair. ObjectGlobalsGuard also loads the engine texts, and on
 * destruction it restores ShowBandTitles and BandObjectLinks to the values saved at construction.
 */
#pragma once

#include <string>

#include "engine/data/dataset.h"
#include "engine/engine_texts.h"
#include "engine/globals.h"
#include "engine/objects/band_view.h"
#include "tests/engine/view/view_test_support.h"

// The view fixtures plus what the band objects read: the band-title switch, the run-time band
// link, and a run-time band that records what a script handed it.
namespace vl_test {

class FakeRunBand : public vl::TvlRunBandAccess {
public:
    void SetChild(vl::TvlBand *band) override { child = band; }
    bool PageBreak() const override { return pageBreak; }
    void SetPageBreak(bool value) override { pageBreak = value; }
    void SetGroupCondition(const std::string &value) override { condition = value; }
    int LeftUnits() const override { return left; }
    int TopUnits() const override { return top; }
    int WidthUnits() const override { return width; }
    int HeightUnits() const override { return height; }
    void SetLeftUnits(int value) override { left = value; }
    void SetTopUnits(int value) override { top = value; }
    void SetWidthUnits(int value) override { width = value; }
    void SetHeightUnits(int value) override { height = value; }
    bool Visible() const override { return visible; }
    void SetVisible(bool value) override { visible = value; }
    // Each call appends to `calls`, so a DataSource change shows up as "free;set <name>;" in call
    // order.
    void FreeDataSets() override { calls += "free;"; }
    void SetDataSet(const std::string &name) override { calls += "set " + name + ";"; }
    vl::TvlDataset *DataSet() const override { return dataset; }
    // No TvlBand exists here; the pointer is only meaningful to the RunBandOf link that the guard
    // installs.
    vl::TvlBand *AsBand() { return reinterpret_cast<vl::TvlBand *>(this); }

    vl::TvlBand *child = nullptr;
    bool pageBreak = false;
    std::string condition;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    std::string calls;
    vl::TvlDataset *dataset = nullptr;
};

// Puts back the band objects' globals and links.
class ObjectGlobalsGuard {
public:
    // The old values are saved in the initialiser list, before RunBandOf is replaced. `views_` is
    // declared first, so it is built before these members and destroyed after them.
    ObjectGlobalsGuard() : showTitles_(vl::ShowBandTitles), links_(vl::BandObjectLinks) {
        vl::LoadEngineTexts();
        vl::BandObjectLinks.RunBandOf = [](vl::TvlBand *band) {
            return reinterpret_cast<FakeRunBand *>(band);
        };
    }
    // Restores the saved links, which removes the RunBandOf cast installed by the constructor.
    ~ObjectGlobalsGuard() {
        vl::ShowBandTitles = showTitles_;
        vl::BandObjectLinks = links_;
    }

private:
    ViewGlobalsGuard views_;
    uint8_t showTitles_;
    vl::TvlBandObjectLinks links_;
};

}  // namespace vl_test
