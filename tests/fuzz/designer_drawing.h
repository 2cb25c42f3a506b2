#pragma once

#include <exception>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/view/view.h"
#include "platform/graphics/recording_canvas.h"

namespace vl_fuzz {

// Draws every object of every page of a loaded template onto a recording canvas, as the
// designer shows them; an object that fails to draw is passed over. afterPage(pageIndex,
// canvas) sees each page's recording. Shared by the template fuzz target and the replay of
// its findings, so both exercise the same path.
template <class AfterPage>
void DrawEveryObjectAsDesigner(vl::TvlReport &report, AfterPage afterPage) {
    vl::DocumentMode = vl::dmDesigning;
    for (int p = 0; p < report.Pages().Count(); ++p) {
        vl::TvlPage *page = report.Pages().Page(p);
        vl::CurrentPage = page;
        rtl::TRecordingCanvas canvas(800, 1100);
        for (int i = 0; i < page->Count(); ++i) {
            try {
                page->Object(i)->Draw(canvas);
            } catch (const std::exception &) {
            }
        }
        afterPage(p, canvas);
    }
    vl::CurrentPage = nullptr;
}

}  // namespace vl_fuzz
