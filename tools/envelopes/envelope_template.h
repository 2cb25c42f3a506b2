#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/memo/memo_flags.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/line_view.h"
#include "engine/page/page.h"
#include "engine/printer/page_info.h"
#include "engine/printer/printer.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/rtl_datetime.h"
#include "tools/envelopes/envelope_layout.h"

// Turns an envelope layout into a report template: one custom-size landscape page holding
// text objects, framed text objects for the boxes and a line, none of them inside a band, so
// the page prints once as it is laid out.
namespace vl_envelopes {

inline constexpr const char *kEnvelopeFontUtf8 = "宋体";

inline int32_t Units(double length_mm) {
    return vl::LayoutUnitsFromTenthsOfMillimetre(static_cast<int32_t>(std::lround(length_mm * 10)));
}

inline int32_t MemoAlignment(const EnvelopeItem &item) {
    int32_t alignment = item.Align == TextAlign::Right    ? vl::vltaRight
                        : item.Align == TextAlign::Center ? vl::vltaCenter
                                                          : vl::vltaLeft;
    // Boxes and one-line captions hold their text in the middle of their height.
    if (item.Kind == ItemKind::Box || item.Name == "AddresseeName" || item.Name == "SenderPostcodeLabel")
        alignment |= vl::vltaMiddle;
    return alignment;
}

inline std::unique_ptr<vl::TvlView> MakeView(const EnvelopeItem &item) {
    std::unique_ptr<vl::TvlView> view;
    if (item.Kind == ItemKind::Line) {
        view = std::make_unique<vl::TvlLineView>();
        view->FrameColor = item.Ink;
    } else {
        auto memo = std::make_unique<vl::TvlMemoView>();
        memo->Font.SetName(rtl::FromUtf8(kEnvelopeFontUtf8));
        memo->Font.SetSize(item.FontSize_pt);
        memo->Font.SetCharset(rtl::GB2312_CHARSET);
        memo->Font.SetColor(static_cast<rtl::TColor>(item.Ink));
        memo->Alignment = MemoAlignment(item);
        // Fixed rectangles: an envelope does not grow with its text. The caption before the
        // sender's postcode must stay on one line.
        memo->Flags = item.Name == "SenderPostcodeLabel" ? 0 : vl::flWordWrap;
        memo->Memo.SetText(rtl::FromUtf8(item.Text));
        if (item.Kind == ItemKind::Box) {
            memo->FrameTyp = vl::vlftAll;
            memo->FrameColor = item.Ink;
            memo->FrameWidth = 1.0f;
        }
        view = std::move(memo);
    }
    view->Name = item.Name;
    view->SetBounds(Units(item.Left_mm), Units(item.Top_mm), Units(item.Width_mm), Units(item.Height_mm));
    return view;
}

// Replaces the report's template by the envelope of that size.
inline void FillEnvelopeTemplate(vl::TvlReport &report, const EnvelopeSize &size) {
    report.Clear();
    // The templates are written where no printer is installed; loaded, they keep the printer
    // the user's machine has chosen instead of the one they were written on.
    report.UseDefaultPrinter = -1;
    // Landscape: the sheet is described as it is fed, its long side across.
    auto page = std::make_unique<vl::TvlPage>(vl::kCustomPaperSize, size.LongSide_mm * 10,
                                              size.ShortSide_mm * 10, vl::kDefaultBin, vl::kLandscape);
    page->Name = "Page1";
    for (const EnvelopeItem &item : EnvelopeLayout(size)) page->Add(MakeView(item));
    report.Pages().Add(std::move(page));

    report.ReportInfo.Name = rtl::FromUtf8(std::string("信封模板 ") + size.Code + " " + size.CommonName);
    report.ReportInfo.Comment =
        rtl::FromUtf8(std::string(size.Code) + " " + std::to_string(size.LongSide_mm) + " x " +
                      std::to_string(size.ShortSide_mm) + " mm");
    report.ReportInfo.CreateDate = rtl::Now();
}

}  // namespace vl_envelopes
