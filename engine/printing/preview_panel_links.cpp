#include "engine/printing/preview_panel_links.h"

#include "engine/prepared/prepared_pages.h"
#include "engine/report/report.h"

namespace vl {

TvlPreviewPanelLinks PreviewPanelLinks;

TvlPanelPagesBorrow::TvlPanelPagesBorrow(TvlReport &report) : report_(report) {
    if (report.Preview == nullptr || report.EMFPages().Count() > 0 || !PreviewPanelLinks.Disconnect) return;
    PreviewPanelLinks.Disconnect(*report.Preview);
    panel_ = report.Preview;
}

TvlPanelPagesBorrow::~TvlPanelPagesBorrow() {
    if (panel_ == nullptr || !PreviewPanelLinks.Connect) return;
    try {
        PreviewPanelLinks.Connect(*panel_, report_);
    } catch (...) {
        // The pages stay with the report, where the next preview finds them.
    }
}

}  // namespace vl
