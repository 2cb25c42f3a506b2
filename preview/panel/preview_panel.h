#pragma once

#include <QFrame>
#include <functional>

class QMenu;

// TvlPreview: a panel an application places on its own form to preview a report there
// instead of in a window of its own. It owns a hidden preview window and shows that window's
// page area (and, when asked, its toolbar) inside itself. A report whose Preview is this
// panel hands its pages to it (Connect) and takes them back around printing and export
// (Disconnect, then Connect again).
namespace vl {

class TvlPreviewForm;
class TvlReport;

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TvlPreview;
using TvlPageChangedEvent = std::function<void(TvlPreview &sender, int pageNo)>;

class TvlPreview : public QFrame {
public:
    explicit TvlPreview(QWidget *parent = nullptr);
    ~TvlPreview() override;

    // Shows the report's pages in the panel; the panel holds them until the next Connect,
    // a Disconnect or its end.
    void Connect(TvlReport &report);
    // Gives the pages back to the report.
    void Disconnect();
    // The connected report is being destroyed: its pages go back to it and the panel forgets
    // it. Another report does nothing here.
    void ReportDestroyed(TvlReport &report);
    TvlReport *Report() const { return report_; }
    int CurrentPage() const;

    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    bool ShowToolbar() const { return showToolbar_; }
    void SetShowToolbar(bool value);
    // Replaces the zoom menu on a right click over the pages.
    QMenu *PopupMenu = nullptr;
    TvlPageChangedEvent OnPageChanged;

    TvlPreviewForm &Window() const { return *window_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PageChanged();
    void PlaceToolbar();

    TvlPreviewForm *window_;
    TvlReport *report_ = nullptr;
    QWidget *wheelHost_ = nullptr;
    TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
    bool showToolbar_ = false;
};

}  // namespace vl
