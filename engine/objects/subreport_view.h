#pragma once

#include "engine/view/view.h"

// TvlSubReportView: a placeholder on a band that prints another template page of the report
// (a subreport) at its place. The printing belongs to the run-time band; the object only names
// the page and shows itself in the designer as a white box with its name.
namespace vl {

class TvlSubReportView : public TvlView {
public:
    TvlSubReportView();

    std::string ClassName() const override { return "TvlSubReportView"; }

    void Draw(rtl::TCanvas &canvas) override;
    // A subreport offers no popup-menu items.
    void AddMenuItems(TvlMenuItems &, const TvlViewList &) override {}
    void LoadFromStream(rtl::TStream &stream) override;
    void SaveToStream(rtl::TStream &stream) override;

    // Index of the template page it prints, 0-based in the report's page list.
    int32_t PageIndex = 0;
};

}  // namespace vl
