#pragma once

#include <memory>
#include <string>

#include "designer/base/designer_globals.h"
#include "designer/inspector/insp_form.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "tests/designer/support/designer_fixture.h"

// A shown designer window on a report with its inspector, and helpers to put objects on its
// pages and to commit a text into a row the way the user would.
namespace vl_test {

class InspectorFixture : public DesignerFixture {
protected:
    ~InspectorFixture() override { vl::DesignLockFlags = 0; }

    vl::TvlDesignerForm &OpenDesigner(int pageCount = 1) {
        // A window edits its report until it goes: the old one goes before its report does.
        form_.reset();
        MakeReport(pageCount);
        form_ = std::make_unique<vl::TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        return *form_;
    }

    vl::TvlInspForm &Inspector() { return *form_->InspForm(); }

    static vl::TvlMemoView &AddMemo(vl::TvlPage &page, const std::string &name, int left = 10, int top = 10) {
        auto memo = std::make_unique<vl::TvlMemoView>();
        memo->Name = name;
        memo->SetBounds(left, top, 100, 20);
        return static_cast<vl::TvlMemoView &>(*page.Add(std::move(memo)));
    }

    static vl::TvlBandView &AddBand(vl::TvlPage &page, const std::string &name, int bandType) {
        auto band = std::make_unique<vl::TvlBandView>();
        band->Name = name;
        band->FrameTyp = static_cast<uint16_t>(bandType);
        band->SetBounds(0, 40 * page.Count(), 500, 30);
        return static_cast<vl::TvlBandView &>(*page.Add(std::move(band)));
    }

    // Marks exactly these objects as selected and refills the inspector.
    void Select(std::initializer_list<vl::TvlView *> views) {
        form_->Document().Select(views);
        form_->RefillInspector();
    }

    std::string RowText(const std::string &name) {
        const int index = Inspector().Rows().IndexOf(name);
        return index >= 0 ? Inspector().Rows().Row(index).ValueText : "<no row>";
    }

    // Makes the row current and commits the text, as typing and Enter do.
    void Commit(const std::string &name, const std::string &text) {
        const int index = Inspector().Rows().IndexOf(name);
        ASSERT_GE(index, 0) << name;
        Inspector().SelectRow(index);
        Inspector().CommitRowText(text);
    }

    std::unique_ptr<vl::TvlDesignerForm> form_;
};

}  // namespace vl_test
