#include "preview/panel/preview_panel.h"

#include <QEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

#include "engine/printing/preview_panel_links.h"
#include "engine/report/report.h"
#include "preview/window/preview_form.h"

namespace vl {

namespace {

constexpr int kPanelWheelFactor = 3;

// The panels alive now. A report's Preview is a plain pointer that may outlive its panel, so
// the links below touch only panels found here. The list is never freed, so a report
// destroyed late in the program's exit still finds it.
std::vector<TvlPreview *> &LivePanels() {
    static auto *panels = new std::vector<TvlPreview *>;
    return *panels;
}

bool IsLive(const TvlPreview *panel) {
    const std::vector<TvlPreview *> &panels = LivePanels();
    return std::find(panels.begin(), panels.end(), panel) != panels.end();
}

// The engine reaches panels only through these links.
void InstallPanelLinks() {
    PreviewPanelLinks.Disconnect = [](TvlPreview &panel) {
        if (IsLive(&panel)) panel.Disconnect();
    };
    PreviewPanelLinks.Connect = [](TvlPreview &panel, TvlReport &report) {
        if (IsLive(&panel)) panel.Connect(report);
    };
    PreviewPanelLinks.ReportDestroyed = [](TvlReport &report) {
        for (TvlPreview *panel : std::vector<TvlPreview *>(LivePanels())) panel->ReportDestroyed(report);
    };
}

}  // namespace

TvlPreview::TvlPreview(QWidget *parent) : QFrame(parent), window_(new TvlPreviewForm(nullptr)) {
    InstallPanelLinks();
    LivePanels().push_back(this);
    window_->PageChangedHook = [this] { PageChanged(); };
    window_->Localize();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    SetScrollBars(TScrollStyle::ssBoth);
}

TvlPreview::~TvlPreview() {
    std::vector<TvlPreview *> &panels = LivePanels();
    panels.erase(std::remove(panels.begin(), panels.end(), this), panels.end());
    if (wheelHost_ != nullptr) wheelHost_->removeEventFilter(this);
    if (report_ != nullptr && report_->Preview == this) report_->PreviewDestroyed(this);
    // The page area and the toolbar may live in this panel: they go with the window.
    delete window_;
}

void TvlPreview::Connect(TvlReport &report) {
    report_ = &report;
    auto *column = static_cast<QVBoxLayout *>(layout());
    PlaceToolbar();
    QWidget *area = window_->PreviewPanel();
    if (area->parentWidget() != this) {
        area->setParent(this);
        column->addWidget(area, 1);
    }
    area->show();
    window_->ToolbarPanel()->setEnabled(true);
    window_->TakePages(report);
    window_->ApplyReportSettings();
    window_->ResetView(true);
    if (PopupMenu != nullptr) window_->HostPopupMenu = PopupMenu;
    // The form's wheel scrolls the pages wherever the pointer is on it, three steps a notch.
    QWidget *host = window();
    if (host != this && host != wheelHost_) {
        if (wheelHost_ != nullptr) wheelHost_->removeEventFilter(this);
        wheelHost_ = host;
        wheelHost_->installEventFilter(this);
    }
    window_->WheelFactor = kPanelWheelFactor;
}

void TvlPreview::Disconnect() {
    window_->ReturnPages();
}

void TvlPreview::ReportDestroyed(TvlReport &report) {
    if (report_ != &report) return;
    // The pages were made for the report and go back to die with it; the page area and the
    // toolbar stay out of reach until another report is connected.
    window_->ReturnPages();
    window_->ForgetReport();
    report_ = nullptr;
    window_->PreviewPanel()->hide();
    window_->ToolbarPanel()->setEnabled(false);
}

int TvlPreview::CurrentPage() const {
    return window_->CurrentPageNo();
}

void TvlPreview::SetScrollBars(TScrollStyle value) {
    scrollBars_ = value;
    window_->RightPanel()->setVisible(value == TScrollStyle::ssVertical || value == TScrollStyle::ssBoth);
    window_->BottomPanel()->setVisible(value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth);
}

void TvlPreview::SetShowToolbar(bool value) {
    showToolbar_ = value;
    PlaceToolbar();
}

void TvlPreview::PlaceToolbar() {
    QWidget *toolbar = window_->ToolbarPanel();
    if (showToolbar_) {
        if (toolbar->parentWidget() == this) return;
        toolbar->setParent(this);
        static_cast<QVBoxLayout *>(layout())->insertWidget(0, toolbar);
        toolbar->show();
    } else if (toolbar->parentWidget() == this) {
        layout()->removeWidget(toolbar);
        toolbar->setParent(window_);
        static_cast<QVBoxLayout *>(window_->layout())->insertWidget(0, toolbar);
    }
}

void TvlPreview::PageChanged() {
    if (OnPageChanged) OnPageChanged(*this, CurrentPage());
}

void TvlPreview::resizeEvent(QResizeEvent *event) {
    QFrame::resizeEvent(event);
    if (layout() != nullptr) layout()->activate();
    window_->FormResize();
}

void TvlPreview::moveEvent(QMoveEvent *event) {
    QFrame::moveEvent(event);
    window_->FormResize();
}

bool TvlPreview::eventFilter(QObject *watched, QEvent *event) {
    if (watched == wheelHost_ && event->type() == QEvent::Wheel) {
        // The page box scrolls by itself and passes the event on; it must not count twice.
        auto *wheel = static_cast<QWheelEvent *>(event);
        QWidget *under = wheelHost_->childAt(wheelHost_->mapFromGlobal(wheel->globalPosition().toPoint()));
        const bool fromPageBox =
            under != nullptr && (under == window_->PageBox() || window_->PageBox()->isAncestorOf(under));
        if (!fromPageBox) {
            if (wheel->angleDelta().y() > 0) window_->WheelScrollUp();
            if (wheel->angleDelta().y() < 0) window_->WheelScrollDown();
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace vl
