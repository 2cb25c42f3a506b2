/*
 * Builds and runs the preview window. The constructor lays out a toolbar row of buttons, a page
 * box with a vertical bar and page buttons, a status row holding the horizontal bar, and a zoom
 * popup menu, and wires each control to a handler of the form. ShowReport then takes the report's
 * pages, applies the report's button and zoom settings, resets the view and shows the window as an
 * MDI child, a modal dialog or a modeless window. Pages are borrowed from the report through the
 * global ExchangeReportPages hook and handed back by ReturnPages. LastZoom and LastZoomMode carry
 * the zoom from one window to the next.
 */
#include "preview/window/preview_form.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/designer_interface.h"
#include "engine/locale.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/settings.h"
#include "preview/controls/placement.h"
#include "preview/controls/speed_button.h"
#include "preview/controls/toolbar_items.h"
#include "preview/services/context_help.h"
#include "preview/window/mdi_preview.h"
#include "preview/window/preview_glyphs.h"

namespace vl {

// Shared by all windows: each new form starts from these. ApplyReportSettings writes the report's
// initial zoom mode into LastZoomMode, not into the form's own mode.
double LastZoom = 1.0;
ZoomMode LastZoomMode = ZoomMode::Percent;
// Swaps pages between a report and the preview. While it is unset, the preview holds no pages at
// all.
ExchangePreparedPages ExchangeReportPages;

namespace {

// Key under which the window's placement is saved and restored.
constexpr const char *kFormClassName = "TvlPreviewForm";
constexpr int kToolbarHeight_px = 33;
constexpr int kRightPanelWidth_px = 16;
constexpr int kBottomPanelHeight_px = 18;
// Scroll-bar steps in pixels: an arrow click moves 10 and a click on the track moves 200.
constexpr int kSmallChange_px = 10;
constexpr int kLargeChange_px = 200;

// Help-context numbers of the window's controls.
constexpr int kZoomHelp = 200, kLoadHelp = 201, kSaveHelp = 202, kPrintHelp = 203, kFindHelp = 204,
              kExitHelp = 205, kStatusHelp = 206;

// True only when a global printer exists and its virtual printer index is above 0; otherwise print
// and page setup stay disabled.
bool GlobalPrinterHasPrinters() {
    return GlobalPrinter != nullptr && GlobalPrinter->VirtualPrinterIndex() > 0;
}

// Localized resource text by id, as a QString.
QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

void SetHelpContext(QWidget *widget, int context) {
    widget->setProperty(kHelpContextProperty, context);
}

// Creates a 23 x 22 toolbar button with the glyph and help context, not grayed while inactive, and
// appends it to the row; the parent widget owns it.
TvlTBButton *MakeButton(QWidget *parent, QHBoxLayout *row, PreviewGlyph glyph, int helpContext) {
    auto *button = new TvlTBButton(parent);
    button->setFixedSize(23, 22);
    button->SetGlyph(PreviewGlyphImage(glyph));
    button->SetGrayedInactive(false);
    SetHelpContext(button, helpContext);
    row->addWidget(button);
    return button;
}

TvlTBSeparator *MakeSeparator(QWidget *parent, QHBoxLayout *row) {
    auto *separator = new TvlTBSeparator(parent);
    separator->SetDrawBevel(false);
    separator->setFixedSize(8, 22);
    row->addWidget(separator);
    return separator;
}

}  // namespace

// The three parts are built first and then added to the layout, where the page area takes all
// spare height. The zoom is copied from the last window's.
TvlPreviewForm::TvlPreviewForm(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Print preview"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateToolbar();
    CreatePageArea();
    CreateZoomMenu();
    layout->addWidget(toolbarPanel_);
    layout->addWidget(previewPanel_, 1);
    zoom_ = LastZoom;
    zoomMode_ = LastZoomMode;
    resize(800, 600);
}

TvlPreviewForm::~TvlPreviewForm() = default;

void TvlPreviewForm::CreateToolbar() {
    toolbarPanel_ = new QWidget(this);
    toolbarPanel_->setFixedHeight(kToolbarHeight_px);
    auto *outer = new QHBoxLayout(toolbarPanel_);
    outer->setContentsMargins(2, 4, 2, 4);
    panel1_ = new QWidget(toolbarPanel_);
    outer->addWidget(panel1_);
    outer->addStretch(1);
    auto *row = new QHBoxLayout(panel1_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    zoomBtn_ = MakeButton(panel1_, row, PreviewGlyph::Zoom, kZoomHelp);
    // Widened after MakeButton so the percentage caption fits beside the glyph.
    zoomBtn_->setFixedSize(64, 22);
    zoomBtn_->SetMargin(3);
    zoomBtn_->SetCaption(QStringLiteral("100%"));
    separator1_ = MakeSeparator(panel1_, row);
    loadBtn_ = MakeButton(panel1_, row, PreviewGlyph::Open, kLoadHelp);
    saveBtn_ = MakeButton(panel1_, row, PreviewGlyph::Save, kSaveHelp);
    printBtn_ = MakeButton(panel1_, row, PreviewGlyph::Print, kPrintHelp);
    // Page setup shares the print button's help context.
    pageSetupBtn_ = MakeButton(panel1_, row, PreviewGlyph::PageSetup, kPrintHelp);
    separator2_ = MakeSeparator(panel1_, row);
    findBtn_ = MakeButton(panel1_, row, PreviewGlyph::Find, kFindHelp);
    helpBtn_ = MakeButton(panel1_, row, PreviewGlyph::Help, kStatusHelp);
    separator3_ = MakeSeparator(panel1_, row);
    exitBtn_ = MakeButton(panel1_, row, PreviewGlyph::Close, kExitHelp);

    // Clicks arrive through the buttons' OnClick callbacks, not through Qt signals.
    zoomBtn_->OnClick = [this] { ZoomBtnClick(); };
    loadBtn_->OnClick = [this] { LoadBtnClick(); };
    saveBtn_->OnClick = [this] { SaveBtnClick(); };
    printBtn_->OnClick = [this] { PrintBtnClick(); };
    pageSetupBtn_->OnClick = [this] { PageSetupBtnClick(); };
    findBtn_->OnClick = [this] { FindBtnClick(); };
    helpBtn_->OnClick = [this] { HelpBtnClick(); };
    exitBtn_->OnClick = [this] { ExitBtnClick(); };
}

void TvlPreviewForm::CreatePageArea() {
    previewPanel_ = new QWidget(this);
    auto *column = new QVBoxLayout(previewPanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    scrollBox_ = new QWidget(previewPanel_);
    scrollBox_->setFocusPolicy(Qt::StrongFocus);
    auto *boxRow = new QHBoxLayout(scrollBox_);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->setSpacing(0);
    // The page box gets the form itself and draws from the form's state.
    pageBox_ = new TvlPBox(*this, scrollBox_);
    boxRow->addWidget(pageBox_, 1);

    rPanel_ = new QWidget(scrollBox_);
    rPanel_->setFixedWidth(kRightPanelWidth_px);
    auto *barColumn = new QVBoxLayout(rPanel_);
    barColumn->setContentsMargins(0, 0, 0, 0);
    barColumn->setSpacing(0);
    vScrollBar_ = new QScrollBar(Qt::Vertical, rPanel_);
    vScrollBar_->setSingleStep(kSmallChange_px);
    vScrollBar_->setPageStep(kLargeChange_px);
    // The bars never take focus, so keys stay with the scroll box and reach the form's key
    // handler.
    vScrollBar_->setFocusPolicy(Qt::NoFocus);
    barColumn->addWidget(vScrollBar_, 1);
    barColumn->addSpacing(1);
    pgUp_ = new TvlSpeedButton(rPanel_);
    pgUp_->setFixedSize(16, 16);
    pgUp_->SetGlyph(PreviewGlyphImage(PreviewGlyph::PageUp));
    pgDown_ = new TvlSpeedButton(rPanel_);
    pgDown_->setFixedSize(16, 16);
    pgDown_->SetGlyph(PreviewGlyphImage(PreviewGlyph::PageDown));
    barColumn->addWidget(pgUp_);
    barColumn->addWidget(pgDown_);
    boxRow->addWidget(rPanel_);
    column->addWidget(scrollBox_, 1);

    bPanel_ = new QWidget(previewPanel_);
    bPanel_->setFixedHeight(kBottomPanelHeight_px);
    auto *statusRow = new QHBoxLayout(bPanel_);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(2);
    label1_ = new QLabel(bPanel_);
    label1_->setFrameShape(QFrame::Panel);
    label1_->setFrameShadow(QFrame::Sunken);
    label1_->setFixedWidth(100);
    SetHelpContext(label1_, kStatusHelp);
    label2_ = new QLabel(bPanel_);
    label2_->setFrameShape(QFrame::Panel);
    label2_->setFrameShadow(QFrame::Sunken);
    label2_->setFixedWidth(200);
    SetHelpContext(label2_, kStatusHelp);
    hScrollBar_ = new QScrollBar(Qt::Horizontal, bPanel_);
    hScrollBar_->setSingleStep(kSmallChange_px);
    hScrollBar_->setPageStep(kLargeChange_px);
    hScrollBar_->setFocusPolicy(Qt::NoFocus);
    statusRow->addWidget(label1_);
    statusRow->addWidget(label2_);
    statusRow->addWidget(hScrollBar_, 1);
    // The horizontal bar ends where the vertical one begins.
    statusRow->addSpacing(kRightPanelWidth_px);
    column->addWidget(bPanel_);

    // Bar movements go to the form's scroll handlers; the find mark connects its own hiding to
    // these same signals.
    QObject::connect(vScrollBar_, &QScrollBar::valueChanged, this, [this](int v) { VScrollBarChange(v); });
    QObject::connect(hScrollBar_, &QScrollBar::valueChanged, this, [this](int v) { HScrollBarChange(v); });
    pgUp_->OnClick = [this] { PgUpClick(); };
    pgDown_->OnClick = [this] { PgDownClick(); };
}

void TvlPreviewForm::CreateZoomMenu() {
    procMenu_ = new QMenu(this);
    zoomGroup_ = new QActionGroup(procMenu_);
    zoomGroup_->setExclusive(true);
    // One checkable, mutually exclusive item per zoom tag, labelled with the number and a percent
    // sign; Localize later renames the page-width, whole-page and two-pages items. zoomItems_ maps
    // each tag to its item, so the 100 entry checked below must be among the tags.
    for (int tag : kZoomMenuTags) {
        QAction *item = procMenu_->addAction(QString::number(tag) + QLatin1Char('%'));
        item->setCheckable(true);
        item->setData(tag);
        zoomGroup_->addAction(item);
        zoomItems_[tag] = item;
        QObject::connect(item, &QAction::triggered, this, [this, tag] { ChooseZoom(tag); });
    }
    zoomItems_[100]->setChecked(true);
    // The separator and the three editing commands are shown only when ApplyReportSettings finds a
    // designer and a report that allows editing prepared pages.
    n4_ = procMenu_->addSeparator();
    n5_ = procMenu_->addAction(QString());
    n6_ = procMenu_->addAction(QString());
    n7_ = procMenu_->addAction(QString());
    QObject::connect(n5_, &QAction::triggered, this, [this] { EditBtnClick(); });
    QObject::connect(n6_, &QAction::triggered, this, [this] { NewPageBtnClick(); });
    QObject::connect(n7_, &QAction::triggered, this, [this] { DelPageBtnClick(); });
}

// Runs on each show; until then the editing items have empty texts.
void TvlPreviewForm::Localize() {
    zoomItems_[kPageWidthTag]->setText(Text(53020));
    zoomItems_[kWholePageTag]->setText(Text(53021));
    zoomItems_[kTwoPagesTag]->setText(Text(53022));
    n5_->setText(Text(53029));
    n6_->setText(Text(53030));
    n7_->setText(Text(53031));
    zoomBtn_->setToolTip(Text(53024));
    loadBtn_->setToolTip(Text(53025));
    saveBtn_->setToolTip(Text(53026));
    printBtn_->setToolTip(Text(53027));
    findBtn_->setToolTip(Text(53028));
    helpBtn_->setToolTip(Text(53032));
    exitBtn_->setToolTip(Text(53023));
}

void TvlPreviewForm::ShowReport(TvlReport &report) {
    // The caption is the localized preview title, followed by " - " and the report's title when it
    // has one.
    QString caption = Text(55207);
    if (!report.Title.empty()) caption += QStringLiteral(" - ") + rtl::ToQString(report.Title);
    setWindowTitle(caption);
    TakePages(report);
    ApplyReportSettings();
    ResetView(true);
    // Keeps the application's help file as it stands when the report is shown.
    savedHelpFile_ = ApplicationHelpFile;
    if (IsMdiChild()) {
        // A child of the main window opens in the normal state.
        setWindowState(Qt::WindowNoState);
        parentWidget()->showNormal();
        show();
        return;
    }
    // The window opens maximized unless a placement of its own was saved.
    setWindowState(windowState() | Qt::WindowMaximized);
    // A modal preview blocks here until it closes, and ShowPreviewWindow deletes it only after
    // that.
    if (report.ModalPreview) {
        exec();
    } else {
        show();
    }
}

// Pages still held are dropped first; the hook then receives a fresh TvlEMFPages for the report
// and returns the pages the preview will hold.
void TvlPreviewForm::TakePages(TvlReport &report) {
    report_ = &report;
    heldPages_.reset();
    if (ExchangeReportPages) heldPages_ = ExchangeReportPages(report, std::make_unique<TvlEMFPages>(&report));
}

// Gives the held pages back to the report through the hook; without a report or a hook they are
// simply destroyed. The page box is then updated so it stops showing them.
void TvlPreviewForm::ReturnPages() {
    if (report_ != nullptr && ExchangeReportPages && heldPages_) {
        ExchangeReportPages(*report_, std::move(heldPages_));
    }
    heldPages_.reset();
    pageBox_->update();
}

void TvlPreviewForm::HoldPages(std::unique_ptr<TvlEMFPages> pages) {
    // Replaces the held pages, destroying any held before.
    heldPages_ = std::move(pages);
}

void TvlPreviewForm::ApplyReportSettings() {
    if (report_ == nullptr) return;
    const TvlPreviewButtons buttons = report_->PreviewButtons;
    // A button is shown only when its bit is set in the report's PreviewButtons mask.
    const auto has = [buttons](TvlPreviewButton button) { return (buttons & PreviewButtonBit(button)) != 0; };
    // In a preview panel the toolbar lives outside the window, where help and close mean nothing.
    const bool ownToolbar = toolbarPanel_->window() == this;
    zoomBtn_->setVisible(has(pbZoom));
    loadBtn_->setVisible(has(pbLoad));
    saveBtn_->setVisible(has(pbSave));
    printBtn_->setVisible(has(pbPrint));
    findBtn_->setVisible(has(pbFind));
    helpBtn_->setVisible(has(pbHelp) && ownToolbar);
    exitBtn_->setVisible(has(pbExit) && ownToolbar);
    pageSetupBtn_->setVisible(has(pbPageSetup));
    // isHidden follows the setVisible calls above even before the window is shown, where isVisible
    // would still report false.
    separator1_->setVisible(!zoomBtn_->isHidden());
    separator3_->setVisible(!findBtn_->isHidden() || !helpBtn_->isHidden());

    const bool printers = GlobalPrinterHasPrinters();
    printBtn_->setEnabled(printers);
    pageSetupBtn_->setEnabled(printers);

    // The editing items need a designer class and a report that allows changing prepared pages.
    const bool editing = static_cast<bool>(DesignerFormClass) && report_->ModifyPrepared;
    n4_->setVisible(editing);
    n5_->setVisible(editing);
    n6_->setVisible(editing);
    n7_->setVisible(editing);

    // Only a non-default initial zoom changes LastZoomMode; pzDefault keeps the mode left by the
    // last window.
    switch (report_->InitialZoom) {
        case pzPageWidth:
            LastZoomMode = ZoomMode::PageWidth;
            break;
        case pzOnePage:
            LastZoomMode = ZoomMode::WholePage;
            break;
        case pzTwoPages:
            LastZoomMode = ZoomMode::TwoPages;
            break;
        case pzDefault:
            break;
    }

    // The report's GrayedButtons applies unless a designer exists and its settings open; then
    // their GrayButtons value, false when absent, replaces it.
    bool grayed = report_->GrayedButtons;
    if (DesignerFormClass) {
        // The designer's own setting wins when there is a designer.
        const std::string title = rtl::FromQString(QCoreApplication::applicationName());
        const auto settings = rtl::OpenSettings("Software\\Vellora\\" + title);
        if (settings) grayed = settings->ReadBool(FormSection("TvlDesignerForm"), "GrayButtons", false);
    }
    SetButtonsGrayed(grayed);
}

void TvlPreviewForm::SetButtonsGrayed(bool grayed) {
    // findChildren cannot tell our button classes apart (they carry no meta-object of their own).
    for (QObject *child : panel1_->children()) {
        if (auto *button = dynamic_cast<TvlTBButton *>(child)) button->SetGrayedInactive(grayed);
    }
}

// The page layout is recomputed after Qt has applied the new size.
void TvlPreviewForm::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TvlPreviewForm::showEvent(QShowEvent *event) {
    // Texts are set and the placement is restored before the base show handling, and FormResize
    // afterwards fits the page area to the final size.
    Localize();
    // A child of the main window has no placement of its own.
    if (!IsMdiChild()) RestoreFormPlacement(*this, kFormClassName);
    QDialog::showEvent(event);
    FormResize();
}

void TvlPreviewForm::done(int result) {
    // Every way out of the window (close, Esc, the close button, a modal result) ends here.
    EndHelpMode();
    // Only a top-level window saves its placement, as only such a window restores it in showEvent.
    if (!IsMdiChild()) SaveFormPlacement(*this, kFormClassName);
    QDialog::done(result);
}

void TvlPreviewForm::keyPressEvent(QKeyEvent *event) {
    // Keys the form's own handler takes are consumed; of the rest, Esc is dropped and the others
    // go to QDialog.
    if (FormKeyDown(event)) {
        event->accept();
        return;
    }
    // Esc must not reject the dialog behind the close command's back.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

// Tab and the arrows never move the focus: every key reaches the window's key handler.
bool TvlPreviewForm::focusNextPrevChild(bool) {
    return false;
}

bool TvlPreviewForm::IsMdiChild() const {
    // An MDI child's parent widget is the QMdiSubWindow wrapping it.
    return qobject_cast<QMdiSubWindow *>(parentWidget()) != nullptr;
}

void ShowPreviewWindow(TvlReport &report) {
    // The window lives on the heap. MDI and modeless windows delete themselves on close, while a
    // modal one is deleted here once ShowReport returns from exec. The MDI route needs both the
    // report's MDIPreview flag and an area from ProgramMdiArea.
    auto *form = new TvlPreviewForm;
    if (QMdiArea *area = report.MDIPreview ? ProgramMdiArea() : nullptr) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        AddPreviewToMdiArea(*form, *area);
        form->ShowReport(report);
        return;
    }
    if (report.ModalPreview) {
        form->ShowReport(report);
        delete form;
        return;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->ShowReport(report);
}

}  // namespace vl
