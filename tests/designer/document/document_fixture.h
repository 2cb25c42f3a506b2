#pragma once

#include <string>
#include <vector>

#include "designer/window/designer_form.h"
#include "engine/objects/band_view.h"
#include "engine/report/object_factory.h"
#include "engine/report/report.h"
#include "tests/designer/inspector/inspector_fixture.h"

// A designer window on a report whose objects come from the engine's factory, as a template's
// do: an undo step finds objects by their IDs, so every object needs its own.
namespace vl_test {

class DocumentFixture : public InspectorFixture {
public:
    using InspectorFixture::Commit;
    using InspectorFixture::Select;

protected:
    static vl::TvlBandView &AddBand(vl::TvlPage &page, const std::string &name, int bandType) {
        auto view = vl::NewReportObject(vl::otBand, "");
        auto &band = static_cast<vl::TvlBandView &>(*view);
        band.Name = name;
        band.SetBandType(bandType);
        band.SetBounds(0, 40 * page.Count(), 500, 30);
        page.Add(std::move(view));
        return band;
    }

    static vl::TvlView &AddText(vl::TvlPage &page, const std::string &name, int left, int top) {
        auto view = vl::NewReportObject(vl::otText, "");
        view->Name = name;
        view->SetBounds(left, top, 80, 20);
        view->Memo.Add(name + " text");
        return *page.Add(std::move(view));
    }
};

}  // namespace vl_test
