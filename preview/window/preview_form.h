#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "preview/window/preview_find.h"
#include "preview/window/preview_layout.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollBar;
class QWidget;

// The preview window: it takes a report's prepared pages over, lays them out in rows on a
// gray area at the chosen zoom, scrolls through them with its own bars and paints only the
// pages in view, each through TvlEMFPages::Draw. The layout arithmetic lives in
// preview_layout.h; the commands of the toolbar, the menu and the keys in
// preview_commands.cpp.
namespace vl {

class TvlEMFPages;
class TvlReport;
class TvlSpeedButton;
class TvlTBButton;
class TvlTBSeparator;
class TvlPreviewForm;

// The zoom of the last preview, shared by every preview window of the process: a window
// starts with it and a zoom choice writes it back.
extern double LastZoom;
extern ZoomMode LastZoomMode;

// The page canvas of a preview window. Its paint covers the whole area, so it never erases.
class TvlPBox : public QWidget {
public:
    explicit TvlPBox(TvlPreviewForm &window, QWidget *parent);
    TvlPreviewForm &PreviewWindow() const { return window_; }

    // Page number hit by the last left press; 0 before any press.
    int ClickedPage() const { return clickedPage_; }
    bool PanDragActive() const { return panDragActive_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Turns on mouse tracking when the box is polished: links show while merely pointed at.
    bool event(QEvent *event) override;
    // Mouse: links, "@n" page jumps, panning, the popup menu, double click (page_box_mouse.cpp).
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TvlPreviewForm &window_;
    bool panDragActive_ = false;
    QPoint drag_;
    int clickedPage_ = 0;
};

class TvlPreviewForm : public QDialog {
public:
    explicit TvlPreviewForm(QWidget *parent = nullptr);
    ~TvlPreviewForm() override;

    // Captions and hints from the engine texts.
    void Localize();
    // Takes the report's prepared pages, applies its settings, shows page 1 and runs the
    // window (modally when the report's ModalPreview is set).
    void ShowReport(TvlReport &report);
    // The window owns the report's pages while it shows them; the report meanwhile holds an
    // empty list. ReturnPages gives them back before the engine works on them.
    void TakePages(TvlReport &report);
    void ReturnPages();
    // Shows pages that belong to no report (a panel, a test); the window owns them.
    void HoldPages(std::unique_ptr<TvlEMFPages> pages);
    TvlEMFPages *HeldPages() const { return heldPages_.get(); }
    // The pages the page box paints: the held ones, or while a print job has them, the same
    // pages in the report, so the window keeps showing them under the progress window.
    TvlEMFPages *ShownPages() const;
    TvlReport *Report() const { return report_; }
    // True when the window is a child of the program's multi-document main window.
    bool IsMdiChild() const;
    // The report is being destroyed: the window must not reach it any more.
    void ForgetReport() { report_ = nullptr; }

    void ApplyReportSettings();
    void SetButtonsGrayed(bool grayed);
    void ResetView(bool toFirstPage);
    // Zoom and page layout for the current box size.
    void FormResize();
    void ScrollToCurrentPage();
    void ScrollKeepingCurrentPage(int position);
    void UpdatePageCounter();
    void PgUpClick();
    void PgDownClick();
    // Drops the zoom menu below the zoom button.
    void ZoomBtnClick();
    // A zoom menu item was chosen (its tag: a percentage or 1 to 3 for the fitting modes).
    void ChooseZoom(int tag);

    // Commands of the toolbar, the menu and the keys (preview_commands.cpp).
    void LoadBtnClick();
    void SaveBtnClick();
    void PrintBtnClick();
    void PageSetupBtnClick();
    void FindBtnClick();
    void FindNext();
    void EditBtnClick();
    void NewPageBtnClick();
    void DelPageBtnClick();
    // Enters help mode: the help cursor, the mouse captured; the next press ends it and shows
    // the help of the control pressed (preview_help.cpp).
    void HelpBtnClick();
    bool HelpMode() const { return helpMode_; }
    // A press in help mode, at point in the window's coordinates.
    void FormMouseDown(const QPoint &point);
    void ExitBtnClick();
    // True when the key was handled (and is consumed).
    bool FormKeyDown(QKeyEvent *event);
    void WheelScrollUp();
    void WheelScrollDown();
    // Reads a prepared-report file into the window; a file that cannot be read leaves the
    // pages on screen as they were and raises its error.
    void LoadPreparedFile(const std::string &fileName);
    // Saves the pages as a prepared-report file; the name's extension becomes ".vlp".
    void SavePreparedFile(const std::string &fileName);
    const TvlFindState &FindState() const { return find_; }
    // The inverted mark over the text found last; hidden when there is none.
    QWidget *FoundMark() const { return foundMark_; }
    QAction *PageItemsSeparator() const { return n4_; }
    // The popup menu of the control hosting the page area (a preview panel's); replaces the
    // zoom menu on a right click when set.
    QMenu *HostPopupMenu = nullptr;
    // Every way out of the window ends here; the placement is saved.
    void done(int result) override;

    double Zoom() const { return zoom_; }
    ZoomMode CurrentZoomMode() const { return zoomMode_; }
    int CurrentPageNo() const { return currentPageNo_; }
    void SetCurrentPageNo(int pageNo) { currentPageNo_ = pageNo; }
    int OffsetX() const { return offsetX_; }
    int OffsetY() const { return offsetY_; }
    bool PaintEnabled() const { return paintEnabled_; }
    const PreviewLayout &Layout() const { return layout_; }

    TvlPBox *PageBox() const { return pageBox_; }
    QMenu *ProcMenu() const { return procMenu_; }
    // The zoom menu item of a tag (200 ... 10, 1, 2, 3); null for any other.
    QAction *ZoomItem(int tag) const;
    QAction *EditPageItem() const { return n5_; }
    QAction *AddPageItem() const { return n6_; }
    QAction *DeletePageItem() const { return n7_; }
    TvlTBButton *ZoomBtn() const { return zoomBtn_; }
    TvlTBButton *LoadBtn() const { return loadBtn_; }
    TvlTBButton *SaveBtn() const { return saveBtn_; }
    TvlTBButton *PrintBtn() const { return printBtn_; }
    TvlTBButton *PageSetupBtn() const { return pageSetupBtn_; }
    TvlTBButton *FindBtn() const { return findBtn_; }
    TvlTBButton *HelpBtn() const { return helpBtn_; }
    TvlTBButton *ExitBtn() const { return exitBtn_; }
    QScrollBar *VScrollBar() const { return vScrollBar_; }
    QScrollBar *HScrollBar() const { return hScrollBar_; }
    QLabel *PageCounterLabel() const { return label1_; }
    QLabel *LinkLabel() const { return label2_; }
    // The toolbar panel and the page area, which a preview panel may take into itself.
    QWidget *ToolbarPanel() const { return toolbarPanel_; }
    QWidget *PreviewPanel() const { return previewPanel_; }
    QWidget *RightPanel() const { return rPanel_; }
    QWidget *BottomPanel() const { return bPanel_; }

    // Called whenever the page counter is updated (set by a preview panel).
    std::function<void()> PageChangedHook;
    // Multiplier of the bars' small step for a wheel notch: 1 here, 3 in a preview panel.
    int WheelFactor = 1;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Activation switches the program's help file to the preview's and back (preview_commands.cpp).
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class TvlPBox;

    void CreateToolbar();
    void CreatePageArea();
    void CreateZoomMenu();
    void CheckZoomItem(int tag);
    void VScrollBarChange(int position);
    void HScrollBarChange(int position);
    std::vector<PageSize_units> PageSizes() const;
    PageSize_units CurrentPageSize() const;
    // Paints the pages onto the box (TvlPBox::paintEvent).
    void PaintPages(QPainter &painter, const QRegion &clip);

    void ShowFoundMark(const QRect &mark);
    // Prepares the report again and shows the new pages; the old ones stay when none came.
    void TakePreparedPages();
    void StartFindOnCurrentPage();
    void EndHelpMode();

    TvlReport *report_ = nullptr;
    std::unique_ptr<TvlEMFPages> heldPages_;
    TvlFindState find_;
    QWidget *foundMark_ = nullptr;
    int currentPageNo_ = 1;
    int offsetX_ = 0;
    int offsetY_ = 0;
    int prevHPos_ = 0;
    int prevVPos_ = 0;
    double zoom_ = 1.0;
    ZoomMode zoomMode_ = ZoomMode::Percent;
    bool paintEnabled_ = true;
    // Set while the print command has lent the pages to the report's print job.
    bool pagesPrinting_ = false;
    // Set while the view scrolls to a page that was gone to, which stays current.
    bool keepCurrentPage_ = false;
    std::string savedHelpFile_;
    bool helpMode_ = false;
    PreviewLayout layout_;

    QWidget *toolbarPanel_ = nullptr;
    QWidget *panel1_ = nullptr;
    TvlTBButton *zoomBtn_ = nullptr;
    TvlTBSeparator *separator1_ = nullptr;
    TvlTBButton *loadBtn_ = nullptr;
    TvlTBButton *saveBtn_ = nullptr;
    TvlTBButton *printBtn_ = nullptr;
    TvlTBButton *pageSetupBtn_ = nullptr;
    TvlTBSeparator *separator2_ = nullptr;
    TvlTBButton *findBtn_ = nullptr;
    TvlTBButton *helpBtn_ = nullptr;
    TvlTBSeparator *separator3_ = nullptr;
    TvlTBButton *exitBtn_ = nullptr;
    QWidget *previewPanel_ = nullptr;
    QWidget *scrollBox_ = nullptr;
    TvlPBox *pageBox_ = nullptr;
    QWidget *rPanel_ = nullptr;
    QScrollBar *vScrollBar_ = nullptr;
    TvlSpeedButton *pgUp_ = nullptr;
    TvlSpeedButton *pgDown_ = nullptr;
    QWidget *bPanel_ = nullptr;
    QLabel *label1_ = nullptr;
    QLabel *label2_ = nullptr;
    QScrollBar *hScrollBar_ = nullptr;
    QMenu *procMenu_ = nullptr;
    QActionGroup *zoomGroup_ = nullptr;
    std::map<int, QAction *> zoomItems_;
    QAction *n4_ = nullptr;
    QAction *n5_ = nullptr;
    QAction *n6_ = nullptr;
    QAction *n7_ = nullptr;
};

// The preview of a report in its own window (a child of the program's multi-document main
// window when the report's MDIPreview is set and there is one), freed when it closes.
void ShowPreviewWindow(TvlReport &report);

// Moves a report's prepared page list out and puts another in its place, returning the one
// taken. The report component installs it; unset, a window cannot take a report's pages.
using ExchangePreparedPages =
    std::function<std::unique_ptr<TvlEMFPages>(TvlReport &report, std::unique_ptr<TvlEMFPages> pages)>;
extern ExchangePreparedPages ExchangeReportPages;

}  // namespace vl
