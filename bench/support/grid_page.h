#pragma once

#include <memory>
#include <string>

#include "engine/memo/memo_view.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/page/page.h"

// The page the canvas benchmarks draw: a custom page 210 mm wide and 600 mm tall holding 1,000
// objects without overlap, 980 one-line framed text objects and lines (every fifth) in a grid
// of 13 columns, and 20 master data bands below them. Needs the engine started.
namespace vlbench {

inline constexpr int kGridObjects = 1000;
inline constexpr int kGridBands = 20;
inline constexpr int kGridColumns = 13;
inline constexpr int kGridCellWidth_px = 58;
inline constexpr int kGridCellHeight_px = 16;
inline constexpr int kGridRowStep_px = 20;
inline constexpr int kGridBandHeight_px = 16;
inline constexpr int kGridLineEvery = 5;

// The bands come first in the page's list, as the designer keeps them.
inline std::unique_ptr<vl::TvlPage> MakeGridPage() {
    auto page = std::make_unique<vl::TvlPage>(vl::kCustomPaperSize, 2100, 6000, 0, 0);
    const int others = kGridObjects - kGridBands;
    for (int i = 0; i < kGridBands; ++i) {
        auto band = std::make_unique<vl::TvlBandView>();
        band->FrameTyp = static_cast<uint16_t>(vl::btMasterData);
        band->SetBounds(0, 40 + (others / kGridColumns + 1) * kGridRowStep_px + i * (kGridBandHeight_px + 4), 700,
                        kGridBandHeight_px);
        page->Add(std::move(band));
    }
    for (int i = 0; i < others; ++i) {
        const int x = 20 + (i % kGridColumns) * (kGridCellWidth_px + 2);
        const int y = 20 + (i / kGridColumns) * kGridRowStep_px;
        if (i % kGridLineEvery == 0) {
            auto line = std::make_unique<vl::TvlLineView>();
            line->SetBounds(x, y + kGridCellHeight_px / 2, kGridCellWidth_px, 0);
            page->Add(std::move(line));
        } else {
            auto memo = std::make_unique<vl::TvlMemoView>();
            memo->SetBounds(x, y, kGridCellWidth_px, kGridCellHeight_px);
            memo->FrameTyp = vl::vlftAll;
            memo->Memo.SetText("No. " + std::to_string(i));
            page->Add(std::move(memo));
        }
    }
    return page;
}

}  // namespace vlbench
