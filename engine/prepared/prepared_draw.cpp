#include <QDesktopServices>
#include <QRegion>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/report.h"
#include "engine/view/view.h"
#include "platform/codepage.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl {

namespace {

// Objects this close to the visible part are still drawn: frames and text may reach a few
// pixels beyond an object's rectangle.
constexpr int kClipSlack_px = 10;

int RoundToInt(double value) {
    return static_cast<int>(rtl::Round(value));
}

bool StartsWith(const std::string &text, const std::string &prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Objects named "URL..." are the links of a prepared page; their Tag is the target.
bool IsLinkObject(const TvlView &view) {
    return StartsWith(view.Name, "URL");
}

TvlReport *EventReport(TvlReport *parent) {
    return parent ? parent : MasterReport;
}

// A mail link keeps its address, subject and body. Other header fields are dropped: some
// mail programs attach the local file an "attach" field names, which would let a prepared
// report send the user's files away with one click.
std::string MailLinkWithoutExtras(const std::string &url) {
    const std::size_t query = url.find('?');
    if (query == std::string::npos) return url;
    std::string kept;
    std::size_t start = query + 1;
    while (start <= url.size()) {
        std::size_t end = url.find('&', start);
        if (end == std::string::npos) end = url.size();
        const std::string field = url.substr(start, end - start);
        const std::string name = rtl::LowerCase(field.substr(0, field.find('=')));
        if (name == "subject" || name == "body") kept += (kept.empty() ? "?" : "&") + field;
        start = end + 1;
    }
    return url.substr(0, query) + kept;
}

}  // namespace

std::string SafeLinkUrl(const std::string &tag) {
    const std::string url = rtl::Trim(tag);
    // Control characters belong in no address; a desktop opener could read them as a break.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
        return {};
    const std::string lower = rtl::LowerCase(url);
    for (const char *scheme : {"http://", "https://"})
        if (StartsWith(lower, scheme) && lower.size() > std::string(scheme).size()) return url;
    if (StartsWith(lower, "mailto:")) {
        const std::string mail = MailLinkWithoutExtras(url);
        return mail.size() > 7 ? mail : std::string();
    }
    if (StartsWith(lower, "www.") && lower.size() > 4) return "http://" + url;
    return {};
}

void OpenLinkWithDesktop(const std::string &url) {
    QDesktopServices::openUrl(QUrl(rtl::ToQString(url)));
}

void TvlEMFPages::Draw(int index, rtl::TCanvas &canvas, const rtl::TRect &rect, bool toPrinter) {
    PreparedPageRec &rec = PageRec(index);
    TvlRunScope run(dmPrinting);
    if (!rec.Visible) {
        FreePage(index);
        return;
    }
    // A recording canvas stands for a metafile: it keeps the whole page, seen or not.
    const bool drawAll = toPrinter || dynamic_cast<rtl::TRecordingCanvas *>(&canvas) != nullptr;
    // Printed or searched, a page is drawn once: its objects are read into the objects kept
    // from the page before and go back to them afterwards. Shown, it keeps its page object for
    // the next repaint and the pointer.
    struct DrawnOnce {
        TvlKeptObjects &kept;
        std::unique_ptr<TvlPage> page;
        int exceptions = std::uncaught_exceptions();
        ~DrawnOnce() {
            // Objects a failed drawing left half-way are not kept.
            if (page && std::uncaught_exceptions() == exceptions) kept.GiveBack(*page);
        }
    } drawnOnce{keptObjects_, nullptr};
    if (!rec.Page && drawAll)
        drawnOnce.page = ReadPageForDrawing(rec);
    else
        BuildPage(index);
    TvlPage &page = drawnOnce.page ? *drawnOnce.page : *rec.Page;
    CurrentPage = &page;
    if (rec.Info.paperWidth_units <= 0 || rec.Info.paperHeight_units <= 0) return;
    const double kx = static_cast<double>(rect.Width()) / rec.Info.paperWidth_units;
    const double ky = static_cast<double>(rect.Height()) / rec.Info.paperHeight_units;

    const QRegion visible =
        canvas.ClipRegion() ? *canvas.ClipRegion() : QRegion(canvas.DeviceBounds().ToQRect());
    for (int i = 0; i < page.Count(); ++i) {
        TvlView &view = *page.Object(i);
        if (!drawAll) {
            const rtl::TRect area{rect.Left + RoundToInt(view.Left * kx) - kClipSlack_px,
                                  rect.Top + RoundToInt(view.Top * ky) - kClipSlack_px,
                                  rect.Left + RoundToInt((view.Left + view.Width) * kx) + kClipSlack_px,
                                  rect.Top + RoundToInt((view.Top + view.Height) * ky) + kClipSlack_px};
            if (!visible.intersects(area.ToQRect())) continue;
        }
        view.ZoomX = kx;
        view.ZoomY = ky;
        view.ShiftX = rect.Left;
        view.ShiftY = rect.Top;
        view.ToPrinter = toPrinter;
        view.Draw(canvas);
    }
}

bool TvlEMFPages::HitTest(int index, QPoint point_units, bool click, Qt::CursorShape &cursor,
                          std::string &link) {
    link.clear();
    BuildPage(index);
    PreparedPageRec &rec = PageRec(index);
    double kx = 1.0;
    double ky = 1.0;
    double offsetX = 0;
    double offsetY = 0;
    if (!rec.UseMargins) {
        const PageInfo &info = rec.Info;
        if (info.paperWidth_units <= 0 || info.paperHeight_units <= 0) return false;
        kx = static_cast<double>(info.printableWidth_units - rec.LeftMargin_units - rec.RightMargin_units) /
             info.paperWidth_units;
        ky = static_cast<double>(info.printableHeight_units - rec.TopMargin_units - rec.BottomMargin_units) /
             info.paperHeight_units;
        offsetX = info.offsetX_units + rec.LeftMargin_units;
        offsetY = info.offsetY_units + rec.TopMargin_units;
    }

    TvlPage &page = *rec.Page;
    TvlView *hit = nullptr;
    for (int i = page.Count() - 1; i >= 0 && !hit; --i) {
        TvlView &view = *page.Object(i);
        const QRect area(QPoint(RoundToInt(view.Left * kx + offsetX), RoundToInt(view.Top * ky + offsetY)),
                         QPoint(RoundToInt(offsetX + (view.Left + view.Width) * kx) - 1,
                                RoundToInt(offsetY + (view.Top + view.Height) * ky) - 1));
        if (area.contains(point_units)) hit = &view;
    }
    if (!hit) return false;

    TvlReport *report = EventReport(parent_);
    bool handled = false;
    if (click) {
        if (report && report->OnObjectClick) {
            report->OnObjectClick(hit);
            handled = true;
        }
        if (IsLinkObject(*hit)) {
            if (hit->Tag.find('@') != std::string::npos) {
                link = hit->Tag;
            } else {
                const std::string url = SafeLinkUrl(hit->Tag);
                if (!url.empty() && OpenLinkHook) OpenLinkHook(url);
            }
            handled = true;
        }
    } else {
        if (report && report->OnMouseOverObject) {
            report->OnMouseOverObject(hit, cursor);
            handled = true;
        }
        if (IsLinkObject(*hit)) {
            cursor = Qt::PointingHandCursor;
            link = hit->Tag;
            handled = true;
        }
    }
    return handled;
}

}  // namespace vl
