/*
 * Builds and runs the designer window, and defines Guarded, the error boundary for its commands.
 * The constructor builds the menus, docks, toolbars, page area and status bar, lays them out, then
 * FormCreate adds texts, add-in buttons and tools and connects commands. Each program-made showing
 * runs FormShow, which applies the command locks, resets the document and selection, and reads the
 * preferences on the first showing only. FormDestroy tears down in a fixed order: mouse editing,
 * template name, preferences, tool windows, editor hooks, current page, then any declined changes.
 */
#include "designer/window/designer_form.h"

#include <QAction>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include "designer/base/component_tag.h"
#include "designer/base/designer_globals.h"
#include "designer/base/designer_glyphs.h"
#include "designer/canvas/designer_page.h"
#include "designer/controls/color_selector.h"
#include "designer/controls/font_combo.h"
#include "designer/document/selection.h"
#include "designer/window/command_locks.h"
#include "designer/window/designer_component.h"
#include "designer/window/designer_rules.h"
#include "designer/window/tool_window_stack.h"
#include "designer/window/ui_texts.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/registration.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/template_copy.h"
#include "platform/codepage.h"
#include "preview/controls/dock.h"
#include "preview/controls/glyph.h"
#include "preview/controls/speed_button.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"

namespace vl {

namespace {

constexpr int kInsertFieldsTextId = 55305;
constexpr int kUntitledTextId = 55209;
constexpr int kToolButtonTag = 36;
// Add-in row i gets tag 10 + i and a button named OB plus tag + 100: row 0 is tag 10, "OB110".
constexpr int kAddInTagBase = 10;
constexpr int kToolBarThickness_px = 26;

QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

// A caption or hint that is a number stands for that text of the string table.
QString ResourceOrText(const std::string &text) {
    // At most nine digits, so stoi cannot overflow an int; "55305" becomes string-table text
    // 55305, while "", "12a" and a ten-digit number are shown as written.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 10)
        return Text(std::stoi(text));
    return rtl::ToQString(text);
}

// A locked command: a menu item is disabled; a toolbar button is hidden while the designer
// component hides disabled buttons, else disabled.
void ApplyDesignLock(QObject *control, bool enabled) {
    // Menu items are tried first, so only a control that is no QAction can be hidden.
    if (auto *item = dynamic_cast<QAction *>(control)) {
        item->setEnabled(enabled);
        return;
    }
    auto *widget = dynamic_cast<QWidget *>(control);
    if (widget == nullptr) return;
    // The hide-or-disable choice is taken from the designer component here, not from the look the
    // rule table computed; only the enabled value comes from the caller.
    const bool hide = DesignerComponent != nullptr && DesignerComponent->HideDisabledButtons;
    if (hide) {
        widget->setVisible(enabled);
        // Refitting the toolbar closes the gap a hidden button leaves.
        if (auto *toolBar = dynamic_cast<TvlToolBar *>(widget->parentWidget())) toolBar->FitToContent();
    } else {
        widget->setEnabled(enabled);
    }
}

}  // namespace

void Guarded(const std::function<void()> &command) {
    try {
        // An empty function runs nothing and shows no box.
        if (command) command();
    } catch (const std::exception &error) {
        ShowErrorBox(error.what());
    } catch (...) {
        // A host's event may raise what is no standard error; past here it would end the
        // program, and the run it came through has already given the template back.
        ShowErrorBox(kUnknownErrorText);
    }
}

std::unique_ptr<TvlReportDesigner> CreateDesignerForm(TvlReport &report, bool firstInstance) {
    return std::make_unique<TvlDesignerForm>(&report, firstInstance);
}

TvlDataDictionary *TvlDesignerForm::ReportDictionary() const {
    return Report() != nullptr ? &Report()->Dictionary() : nullptr;
}

TvlDesignerForm::TvlDesignerForm(TvlReport *report, bool firstInstance, QWidget *parent)
    : QDialog(parent), TvlReportDesigner(firstInstance), document_(report) {
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setObjectName("TvlDesignerForm");
    resize(1024, 720);
    CreateMenus();
    CreateDocks();
    CreateToolBars();
    CreatePageArea();
    CreateStatusBar();
    CreateLinePanel();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setMenuBar(mainMenu_);
    column->addWidget(docks_[0]);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(docks_[1]);
    auto *pageColumn = new QVBoxLayout;
    pageColumn->setSpacing(0);
    pageColumn->addWidget(tab1_);
    pageColumn->addWidget(scrollBox1_, 1);
    middle->addLayout(pageColumn, 1);
    middle->addWidget(docks_[3]);
    column->addLayout(middle, 1);
    column->addWidget(docks_[2]);
    column->addWidget(statusBar1_);

    // The engine makes the designer on a prepared page while the outer one is still active.
    if (!firstInstance) {
        // Only an outer window of this same class is told to drop the objects it holds.
        if (auto *outer = dynamic_cast<TvlDesignerForm *>(ActiveDesigner)) outer->Document().ForgetObjects();
    }
    // Runs after the layout, since LoadUiTexts and ConnectCommands look the built components up by
    // name.
    FormCreate();
}

TvlDesignerForm::~TvlDesignerForm() {
    // Set before the teardown so that a resize arriving meanwhile makes FormResize return at once.
    destroying_ = true;
    FormDestroy();
}

QObject *TvlDesignerForm::Component(const QString &name) const {
    const auto found = components_.find(name);
    // Unknown names give null; Item and Button also give null when the name belongs to another
    // kind of component.
    return found != components_.end() ? found->second : nullptr;
}

QAction *TvlDesignerForm::Item(const QString &name) const {
    return dynamic_cast<QAction *>(Component(name));
}

TvlTBButton *TvlDesignerForm::Button(const QString &name) const {
    return dynamic_cast<TvlTBButton *>(Component(name));
}

TvlToolBar *TvlDesignerForm::ToolBar(int number) const {
    // Toolbars are numbered 1 to 6 over toolBars_[0..5]; any other number gives null.
    return number >= 1 && number <= 6 ? toolBars_[number - 1] : nullptr;
}

void TvlDesignerForm::LoadUiTexts() {
    for (const TvlUiText &text : DesignerUiTexts()) {
        const QString value = Text(text.TextId);
        // The entry with an empty component name is the window caption, kept in baseCaption_ for
        // SetDocumentName to build titles from.
        if (*text.Component == '\0') {
            baseCaption_ = LoadResourceText(text.TextId);
            setWindowTitle(value);
            continue;
        }
        QObject *component = Component(text.Component);
        // A text for a component this window lacks is skipped.
        if (component == nullptr) continue;
        if (text.Kind == TvlUiTextKind::Hint) {
            if (auto *widget = dynamic_cast<QWidget *>(component)) widget->setToolTip(value);
            if (auto *action = dynamic_cast<QAction *>(component)) action->setToolTip(value);
        } else if (auto *toolBar = dynamic_cast<TvlToolBar *>(component)) {
            toolBar->SetCaption(value);
        } else if (auto *button = dynamic_cast<TvlSpeedButton *>(component)) {
            button->SetCaption(value);
        } else if (auto *menu = dynamic_cast<QMenu *>(component)) {
            menu->setTitle(value);
        } else if (auto *action = dynamic_cast<QAction *>(component)) {
            action->setText(value);
        }
    }
}

void TvlDesignerForm::FormCreate() {
    // Texts come first, so baseCaption_ exists before any title is set.
    LoadUiTexts();
    firstShow_ = true;
    image1_ = ColorGlyphStrip();
    image2_ = InsertFieldsGlyph();
    CreatePageCanvas();
    colorPicker_ = new TColorSelector(this);
    Remember(colorPicker_, "ColorPicker");
    for (int i = 0; i < AddInObjects.Count(); ++i) {
        const TvlAddInObjectInfo &row = AddInObjects[i];
        AddObjectButton(row.ButtonGlyph, row.ButtonHint, row.ButtonHidden, kAddInTagBase + i);
    }
    // Only the designer on the whole template gets the insert-fields tool and the registered
    // designer tools.
    if (FirstInstance) {
        AddToolItem(std::to_string(kInsertFieldsTextId), image2_, [this] { InsertDbFields(); });
        for (const TvlToolsInfo &tool : DesignerTools) AddToolItem(tool.Caption, tool.Glyph, tool.OnClick);
    }
    SwapEditorForm();
    FillEditorOpeners();
    // Connected last, once every button the handlers are attached to exists.
    ConnectCommands();
}

void TvlDesignerForm::ConnectCommands() {
    // ExitB must exist: Button is dereferenced without a null check.
    Button("ExitB")->OnClick = [this] { Guarded([this] { ExitBClick(); }); };
    ConnectPageCommands();
    ConnectGridButtons();
    ConnectAlignmentCommands();
    ConnectEditCommands();
    ConnectFileCommands();
    ConnectEditorCommands();
    ConnectFormatCommands();
    ConnectMenuCommands();
    ConnectInsertCommands();
    ConnectKeyCommands();
}

void TvlDesignerForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from minimised, are skipped; FormShow runs only for
    // showings the program starts.
    if (!event->spontaneous()) Guarded([this] { FormShow(); });
}

void TvlDesignerForm::FormShow() {
    // Hidden until ScrollBox1Resize places it again, below.
    panel7_->hide();
    ApplyCommandLocks();
    document_.ForgetObjects();
    SetModified(false);
    DocumentMode = dmDesigning;

    LastFontName = c2_->count() > 0 ? c2_->itemText(0).toStdString() : std::string();
    // MatchFixedString matches case-insensitively, so Arial is preferred whenever the list holds
    // it, otherwise the first font listed.
    if (c2_->findText(QStringLiteral("Arial"), Qt::MatchFixedString) >= 0) LastFontName = "Arial";
    LastFontSize = 10;

    ShowPage(0);
    SetDocumentName(FirstInstance && Report() != nullptr ? Report()->TemplateFileName
                                                         : LoadResourceText(kUntitledTextId));
    // Nothing selected: the commands that act on a selection start disabled.
    document_.ClearSelection();
    ResetMouseState();
    EnableCommands();
    PressButton(*Button("OB1"));

    const QRgb face = GlyphColors::FromPalette().face;
    // All three colour buttons start with colour 0, on glyph indexes 1, 0 and 2 respectively.
    Button("ClB1")->SetGlyph(vl::PaintColorGlyph(image1_, 0, 1, face));
    Button("ClB2")->SetGlyph(vl::PaintColorGlyph(image1_, 0, 0, face));
    Button("ClB3")->SetGlyph(vl::PaintColorGlyph(image1_, 0, 2, face));
    for (const char *name : {"ClB1", "ClB2", "ClB3"}) Button(name)->SetNumGlyphs(2);
    colorPicker_->hide();
    linePanel_->hide();

    FormResize();
    RegisterEditorHooks();
    // The component's OnShow runs before the inspector is made and the preferences are read.
    if (DesignerComponent != nullptr && DesignerComponent->OnShow) DesignerComponent->OnShow(*this);
    CreateInspector();
    // Preferences are read on the first showing only; later showings keep the values changed in
    // the meantime.
    if (firstShow_) LoadPrefs();
    AttachInspectorPrefs();
    // Cleared last; FormDestroy reads it to tell whether the window was ever shown.
    firstShow_ = false;
}

void TvlDesignerForm::ApplyCommandLocks() {
    const TvlLockDisplay display = DesignerComponent == nullptr             ? TvlLockDisplay::NoComponent
                                   : DesignerComponent->HideDisabledButtons ? TvlLockDisplay::HideDisabled
                                                                            : TvlLockDisplay::DisableOnly;
    for (const TvlCommandAtShow &command : CommandsAtShow(FirstInstance, DesignLockFlags, display)) {
        QObject *control = Component(QString::fromStdString(command.Control));
        // Controls the window does not have are skipped.
        if (control != nullptr) ApplyDesignLock(control, command.Look.Value);
    }
}

void TvlDesignerForm::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TvlDesignerForm::FormResize() {
    // Returns during teardown and before CreateStatusBar has run, since ScrollBox1Resize needs the
    // status panels.
    if (destroying_ || statusBar1_ == nullptr) return;
    // Scrolled back to the origin before the page is placed.
    scrollBox1_->horizontalScrollBar()->setValue(0);
    scrollBox1_->verticalScrollBar()->setValue(0);
    ScrollBox1Resize();
}

void TvlDesignerForm::ScrollBox1Resize() {
    PlacePagePanel();
    // The page panel is placed by the canvas code; the position box sits on the status bar.
    panel7_->setGeometry(statusPanels_[1]->x() + 2, 3, statusPanels_[1]->width() - 4,
                         statusBar1_->height() - 4);
    pBox1_->setGeometry(panel7_->rect());
    panel7_->show();
}

void TvlDesignerForm::FormDestroy() {
    // A drag still under way closes its change while the views it tells are all there; the
    // mouse host goes with it, before the document it may hold a change of.
    Guarded([this] { ResetMouseState(); });
    mouseHost_.reset();
    // Only the designer on the template writes its name back: a run on a prepared page is
    // "Untitled" and must not make the report forget its template file.
    if (FirstInstance && Report() != nullptr && !firstShow_) Report()->TemplateFileName = documentName_;
    SavePrefs();
    DestroyInspector();
    ShowFieldsWindow(false);
    // Only hooks this window registered are put back, so another window's hooks are not
    // overwritten.
    if (hooksRegistered_) DesignerEditorHooks = replacedHooks_;
    hooksRegistered_ = false;
    // The engine's current page goes with the window's page. The page of an outer designer is
    // not put back here: a run on a prepared page reloads the template, so that page is gone.
    if (CurrentPage == CurPage()) CurrentPage = nullptr;
    // Last, once nothing of the window draws the page any more.
    DiscardDeclinedChanges();
}

void TvlDesignerForm::DiscardDeclinedChanges() {
    if (!discardChanges_ || !unmodifiedTemplate_ || Report() == nullptr) return;
    // Cleared first so the restore runs at most once.
    discardChanges_ = false;
    // The window lets go of the page first: reading the copy back frees every page.
    ShowPage(-1);
    document_.ForgetObjects();
    const std::string fileName = Report()->TemplateFileName;
    unmodifiedTemplate_->Restore();
    // The file name is carried over the restore, and the report then counts as unmodified.
    Report()->TemplateFileName = fileName;
    Report()->Modified = false;
}

void TvlDesignerForm::SetDocumentName(const std::string &name) {
    documentName_ = name;
    setWindowTitle(rtl::ToQString(DesignerCaption(baseCaption_, name)));
}

TvlTBButton *TvlDesignerForm::AddObjectButton(const QImage &glyph, const std::string &hint, bool hidden,
                                              int tag) {
    TvlToolBar *objects = toolBars_[3];
    auto *button = new TvlTBButton(objects);
    button->setObjectName(QStringLiteral("OB%1").arg(tag + 100));
    button->setVisible(!hidden);
    button->SetFlat(true);
    button->SetGroupIndex(1);
    button->SetGrayedInactive(false);
    // Placed at (1000, 1000) before FitToContent lays out the objects toolbar.
    button->setGeometry(1000, 1000, 22, 22);
    if (!glyph.isNull()) button->SetGlyph(glyph);
    button->setToolTip(ResourceOrText(hint));
    SetTag(button, tag);
    // Its mouse-down starts the insertion of the add-in object with the canvas code.
    objects->FitToContent();
    return button;
}

TvlTBButton *TvlDesignerForm::AddToolItem(const std::string &caption, const QImage &glyph,
                                          std::function<void()> handler) {
    const QString text = ResourceOrText(caption);
    auto *mast = dynamic_cast<QMenu *>(Component("MastMenu"));
    // MastMenu is dereferenced unchecked; the menu becomes enabled once it has an item.
    QAction *item = mast->addAction(text);
    mast->setEnabled(true);
    // The handler is copied into both the menu item's and the button's closure, each run through
    // Guarded.
    QObject::connect(item, &QAction::triggered, this, [handler] { Guarded(handler); });
    TvlToolBar *tools = toolBars_[5];
    tools->resize(kToolBarThickness_px, kToolBarThickness_px);
    auto *button = new TvlTBButton(tools);
    button->SetFlat(true);
    button->SetGrayedInactive(false);
    button->resize(22, 22);
    if (!glyph.isNull()) button->SetGlyph(glyph);
    button->setToolTip(text);
    SetTag(button, kToolButtonTag);
    button->move(tools->width(), 0);
    button->OnClick = [handler] { Guarded(handler); };
    tools->FitToContent();
    return button;
}

void TvlDesignerForm::StackToolWindows() {
    if (inspector_ == nullptr || fieldsWindow_ == nullptr) return;
    // The page area in screen coordinates, as the windows' frame geometries are.
    const QRect pageArea(scrollBox1_->mapToGlobal(QPoint(0, 0)), scrollBox1_->size());
    const std::optional<TvlToolWindowStack> stack =
        StackToolWindowRects(inspector_->frameGeometry(), inspector_->height(), inspector_->isVisible(),
                             fieldsWindow_->frameGeometry(), pageArea);
    if (!stack) return;
    fieldsWindow_->move(stack->Fields.topLeft());
    inspector_->move(stack->Inspector.topLeft());
    if (!stack->InspectorCollapsed)
        inspector_->resize(
            inspector_->width(),
            stack->Inspector.height() - (inspector_->frameGeometry().height() - inspector_->height()));
}

void TvlDesignerForm::PaintColorGlyph(TvlSpeedButton &button, int color, int index) {
    button.SetGlyph(vl::PaintColorGlyph(image1_, color, index, GlyphColors::FromPalette().face));
    // Two glyphs: the button shows one when enabled and one when disabled.
    button.SetNumGlyphs(2);
}

void TvlDesignerForm::PressButton(TvlSpeedButton &button) {
    button.SetDown(true);
}

void TvlDesignerForm::ReleaseButton(TvlSpeedButton &button) {
    button.SetDown(false);
}

void TvlDesignerForm::ExitBClick() {
    done(mrOk);
}

void TvlDesignerForm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepted here, so QDialog never turns Escape into reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TvlDesignerForm::reject() {
    // The title-bar close also comes here, so every way out passes through done.
    done(mrCancel);
}

void TvlDesignerForm::setVisible(bool visible) {
    if (visible) {
        // The window shows first, then the tool windows put away with it come back.
        QDialog::setVisible(true);
        if (toolWindowsPutAway_) BringBackToolWindows();
        return;
    }
    // The shown tool windows are noted once per hiding; a second hide finds toolWindowsPutAway_
    // set and keeps the first note.
    if (isVisible() && !toolWindowsPutAway_) {
        TakeToolWindowVisibility();
        toolWindowsPutAway_ = true;
        if (inspector_ != nullptr) inspector_->hide();
        // The DB fields window of a run on a prepared page belongs to the designer around it.
        if (FirstInstance && fieldsWindow_ != nullptr) fieldsWindow_->hide();
    }
    QDialog::setVisible(visible);
}

int TvlDesignerForm::ShowModal() {
    // Maximised before exec, which returns the code given to done: mrOk from ExitB, mrCancel from
    // reject.
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

}  // namespace vl
