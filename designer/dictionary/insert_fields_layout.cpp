#include "designer/dictionary/insert_fields_layout.h"

#include <algorithm>
#include <cmath>

#include "designer/editing/object_insertion.h"
#include "engine/objects/band_types.h"

namespace vl {

namespace {

// The header sits this far above its data object in a row, and the master data band this far
// below the print top when the headers go into a page header.
constexpr int kHeaderRowGap = 72;

// Cut down to the grid, but never below one step: a narrow field on a coarse grid would
// otherwise get width 0 and vanish from the page.
int GridWidth(int width, int gridStep) {
    if (gridStep <= 0) return std::max(width, 1);
    return std::max(width / gridStep * gridStep, gridStep);
}

int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

int DataObjectChars(int displayWidth) {
    return displayWidth <= 0 || displayWidth >= 256 ? 6 : displayWidth;
}

TvlInsertFieldsPlan PlanInsertFields(const TvlInsertFieldsChoice &choice,
                                     const std::vector<TvlInsertFieldInfo> &fields,
                                     const TvlInsertFieldsPage &page, const TvlFieldTextMeasure &measure) {
    TvlInsertFieldsPlan plan;
    int defaultWidth = 0;
    int defaultHeight = 0;
    DefaultObjectSize(page.GridStepX, page.FontSize, defaultWidth, defaultHeight);
    int x = page.PrintLeft;
    int y = page.PrintTop;
    for (size_t i = 0; i < choice.Fields.size(); ++i) {
        const TvlInsertFieldInfo info =
            i < fields.size() ? fields[i] : TvlInsertFieldInfo{choice.Fields[i], 0};
        const std::string memo = "[" + choice.DataSetText + ".\"" + choice.Fields[i] + "\"]";
        const int dataWidth =
            GridWidth(DataObjectChars(info.DisplayWidth) * measure("=", false), page.GridStepX);
        TvlPlannedText data{memo, x, y, dataWidth, defaultHeight, false};
        if (choice.Headers) {
            const TvlPlannedText header{
                info.DisplayName, x,   y, GridWidth(measure(info.DisplayName + "   ", true), page.GridStepX),
                defaultHeight,    true};
            if (choice.Horizontal) {
                data.Top = y + kHeaderRowGap;
            } else {
                data.Left = x + 2 * page.GridStepX + header.Width;
            }
            plan.Headers.push_back(header);
        }
        plan.Data.push_back(data);
        if (choice.Horizontal) {
            x += page.GridStepX + data.Width;
        } else {
            y += page.GridStepY + data.Height;
        }
    }
    if (plan.Data.empty()) return plan;

    if (choice.Horizontal) {
        // The row's extent from the print edge is what must fit, not its page coordinate.
        const TvlPlannedText &last = plan.Data.back();
        const int extent = last.Left + last.Width - page.PrintLeft;
        const int printWidth = page.PrintRight - page.PrintLeft;
        if (printWidth > 0 && printWidth < extent) {
            const double k = static_cast<double>(extent) / printWidth;
            for (size_t i = 0; i < plan.Data.size(); ++i) {
                TvlPlannedText &data = plan.Data[i];
                data.Left = RoundHalfEven((data.Left - page.PrintLeft) / k) + page.PrintLeft;
                data.Width = RoundHalfEven(data.Width / k);
                if (i < plan.Headers.size()) {
                    TvlPlannedText &header = plan.Headers[i];
                    header.Left = RoundHalfEven((header.Left - page.PrintLeft) / k) + page.PrintLeft;
                    header.Width = std::min(header.Width, data.Width);
                }
            }
        }
    }

    if (choice.Bands) {
        const TvlPlannedText &last = choice.Headers ? plan.Headers.back() : plan.Data.back();
        const int height = last.Top + last.Height - page.PrintTop;
        if (choice.Headers && choice.Horizontal) {
            if (!page.HasPageHeader) plan.Bands.push_back({btPageHeader, page.PrintTop, height, false});
            plan.Bands.push_back({btMasterData, page.PrintTop + kHeaderRowGap, height, true});
        } else {
            plan.Bands.push_back({btMasterData, page.PrintTop, height, true});
        }
    }
    return plan;
}

}  // namespace vl
