#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/document/design_document.h"
#include "designer/document/selection.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "tests/designer/support/designer_fixture.h"

// A report page with a few named objects, made through the engine's factory so each gets its
// own ID, as objects read from a template do.
namespace vl_test {

class EditingFixture : public DesignerFixture {
protected:
    EditingFixture() { page = MakeReport(2).Pages().Page(0); }

    vl::TvlView &AddMemo(const std::string &name, int x, int y, int w = 40, int h = 20,
                         vl::TvlPage *on = nullptr) {
        auto view = vl::NewReportObject(vl::otText, "");
        view->Name = name;
        view->SetBounds(x, y, w, h);
        view->Memo.Add(name + " text");
        return *(on ? on : page)->Add(std::move(view));
    }

    vl::TvlBandView &AddBand(const std::string &name, int bandType, int y, int h = 40) {
        auto view = vl::NewReportObject(vl::otBand, "");
        auto &band = static_cast<vl::TvlBandView &>(*view);
        band.Name = name;
        band.SetBandType(bandType);
        band.SetBounds(0, y, 700, h);
        page->Add(std::move(view));
        return band;
    }

    // The names of the page's objects in list order.
    std::vector<std::string> Names(const vl::TvlPage *of = nullptr) const {
        std::vector<std::string> names;
        for (const auto &view : (of ? of : page)->Objects) names.push_back(view->Name);
        return names;
    }

    std::vector<int32_t> Ids(const vl::TvlPage *of = nullptr) const {
        std::vector<int32_t> ids;
        for (const auto &view : (of ? of : page)->Objects) ids.push_back(view->ID);
        return ids;
    }

    void Select(std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (selectInto != nullptr)
                selectInto->AddToSelection({page->FindObject(name)});
            else
                selection.Add(page->FindObject(name));
    }

    vl::TvlPage *page = nullptr;
    vl::TvlSelection selection;
    // Where Select adds: a designer window's document once a test has one.
    vl::TvlDesignDocument *selectInto = nullptr;
};

}  // namespace vl_test
