#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "designer/document/design_document.h"
#include "designer/document/selection.h"
#include "designer/document/undo_history.h"
#include "designer/editing/status_texts.h"
#include "designer/editors/editor_openers.h"
#include "designer/settings/designer_prefs.h"
#include "designer/window/command_guard.h"
#include "engine/designer_interface.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
class QScrollArea;
class QTabBar;

// The report designer's window: the menus, the six dockable toolbars, the page tabs over the
// page area and the status bar, and the engine's designer slots. It edits the pages of the
// report it is built on. The engine creates it through DesignerFormClass, shows it modally and
// frees it: on the whole template (the first instance) or on one prepared page from the
// preview, which runs inside a designer that may already be open.
namespace vl {

class TColorSelector;
class TvlComboBox;
class TvlDataDictionary;
class TvlDesignerPage;
class TvlDialogPageWindow;
class TvlDock;
class TvlFontComboBox;
class TvlInsFieldsForm;
class TvlInspForm;
class TvlSpeedButton;
class TvlTBButton;
class TvlTemplateCopy;
class TvlTextEditorBase;
class TvlToolBar;
class TvlToolWindowWatch;
class TvlView;

class TvlDesignerForm : public QDialog, public TvlReportDesigner {
public:
    // The window edits `report` (none: every command that needs one does nothing) for its
    // whole life; File > New and Open replace the report's contents, never the report.
    TvlDesignerForm(TvlReport *report, bool firstInstance, QWidget *parent = nullptr);
    ~TvlDesignerForm() override;

    // The engine's designer slots.
    bool GetModified() override;
    void SetModified(bool value) override;
    void BeforeChange() override;
    void AfterChange() override;
    void RepaintPage() override;
    // Selects the object of that name on the current page, or, for "Page<n>", makes page n
    // current; any other name, and a page number the report does not have, change nothing.
    void SelectByName(const std::string &name) override;
    std::string PickDBField() override;
    std::string PickExpression() override;
    int ShowModal() override;
    // The selected objects of the page shown, in page order.
    std::vector<TvlView *> SelectedObjects() override { return document_.SelectedObjects(); }
    // The page shown is the document's; the engine asks for it here.
    TvlPage *CurPage() const override { return document_.CurPage(); }
    // Shows page `index` of the report, or none with -1 (the tabs, "Page<n>" by name, the
    // engine while the template's pages are away); an index the report lacks does nothing.
    void ShowPage(int index) override;

    void SetDocumentName(const std::string &name);
    const std::string &DocumentName() const { return documentName_; }
    const std::string &BaseCaption() const { return baseCaption_; }
    // A button on the objects toolbar for a registered add-in object type.
    TvlTBButton *AddObjectButton(const QImage &glyph, const std::string &hint, bool hidden, int tag);
    // An item of the extra tools menu and a button on the tools toolbar, both running handler.
    TvlTBButton *AddToolItem(const std::string &caption, const QImage &glyph, std::function<void()> handler);
    // Stacks the inspector and the DB fields window beside the page area when they share a
    // column (the collapse handler of both).
    void StackToolWindows();
    void PaintColorGlyph(TvlSpeedButton &button, int color, int index);
    static void PressButton(TvlSpeedButton &button);
    static void ReleaseButton(TvlSpeedButton &button);
    // Entry points that the DB fields window and the text editors fill.
    void ShowFieldsWindow(bool show);
    // Makes the DB fields window, hidden, as the window's (designer_form_dictionary.cpp).
    TvlInsFieldsForm *MakeFieldsWindow();
    void SwapEditorForm();
    void RegisterEditorHooks();

    void ExitBClick();
    // The page options dialog on the current page; CommandSucceeded tells the caller whether it
    // applied.
    void PgB3Click();
    // The data dictionary and the DB fields window (designer_form_dictionary.cpp): the data
    // dictionary command, the insert-fields tool, and the refill of the DB fields window's
    // lists after every change of the report (undo steps, inspector edits, New, Open).
    void N42Click();
    void InsertDbFields();
    void RefreshFieldLists();
    // Result of the last save, save-as or page-options command.
    bool CommandSucceeded = false;

    int CurPageIndex() const { return document_.PageIndex(); }
    TvlView *CurrentObject() const { return document_.Selection().Current(); }
    int SelectedCount() const { return document_.Selection().Count(); }
    // The document the window edits, on the report it was built on: the current page, the
    // selection, the undo history and the modified state, and the one path of every change.
    TvlDesignDocument &Document() { return document_; }
    TvlReport *Report() const { return document_.Report(); }
    // The report's dictionary, which the window's dialogs list names from; null without a report.
    TvlDataDictionary *ReportDictionary() const;

    // The designer's preferences (designer_form_prefs.cpp): read when the window shows, written
    // when it goes, changed in between by the setters, the grid buttons and the options dialog.
    const TvlDesignerPrefs &Prefs() const { return prefs_; }
    const TvlToolWindowPrefs &ToolWindowPrefs() const { return toolWindowPrefs_; }
    void SetGridSize(int gridSize);
    void SetShowGrid(bool show);
    void SetGridAlign(bool align);
    void SetUnits(int units);
    void SetButtonsGrayed(bool grayed);
    void LoadPrefs();
    void SavePrefs();
    // Paints the window and its tool windows anew, after a window over them went.
    void RepaintAllWindows();
    // Shows the tool windows put away with the window, once the window itself is shown.
    void BringBackToolWindows();
    // The report options and designer options commands (designer_form_options.cpp).
    void N8Click();
    void N14Click();
    // The designer options chosen, applied in the dialog's order.
    void ApplyDesignerOptions(const TvlDesignerPrefs &chosen);
    // The alignment palette's command 1..10 on the current page (designer_form_alignment.cpp).
    void AlignSelection(int command);
    // Refills the inspector and repaints the status bar after a change of the selection or of
    // its values (designer_form_status.cpp).
    void RefreshInspectorAndStatus();

    // The page canvas and the pages (designer_form_canvas.cpp, designer_form_pages.cpp).
    TvlDesignerPage *PageCanvas() const { return canvas_; }
    // The window of the current dialog page; null on a report page.
    TvlDialogPageWindow *DialogPageWindow() const { return dialogPageWindow_; }
    // Places the canvas for the current page in the page area or the dialog page's window.
    void PlacePagePanel();
    void UpdatePageTabs();
    // Add page (its page options run on it; cancelled, it goes again), delete page (with
    // confirmation) and add dialog form.
    void PgB1Click();
    void PgB2Click();
    void PgB4Click();
    void RemoveCurrentPage(int index);
    // Moves the current page to position target, as a tab dropped there does; a drop on no
    // tab (-1) or on its own tab changes nothing.
    void DropPageTab(int target);
    void ToggleExtraObjectButtons();
    // The dialog page's window was moved or resized from `before` to `now`: the sides that
    // changed are the page's new form bounds.
    void PageFormResize(const QRect &before, const QRect &now);

    // Text editors and editor hooks (designer_form_editors.cpp). Each routine acts on the
    // object it is given, or with none on the topmost selected object; with neither it does
    // nothing.
    TvlTextEditorBase *MemoEditor() const { return memoEditor_; }
    bool CanEditSelected(TvlView *view = nullptr);
    // The keyboard back on the page area (or the dialog page's window) after an editor closed.
    void FocusPageArea();
    void RunObjectEditor(const std::function<std::unique_ptr<TvlObjEditorForm>()> &factory, TvlView *view);
    void RunMemoEditor(TvlView *view);
    void EditAttributes(TvlView *view);
    void EditRestrictions(TvlView *view);
    void PickDataField(TvlView *view);
    void EditFont();
    void EditSelectedObject();
    void GroupEditorHookProc(TvlView *view);
    void C2DblClick();
    // The object dialogs the routines open (designer_form_openers.cpp).
    TvlEditorOpeners EditorOpeners;
    void FillEditorOpeners();

    // Toolbar state (designer_form_toolbar.cpp): the commands and format controls in step
    // with the selection. While ToolbarUpdating is set the controls are being written, and a
    // change of theirs is no command.
    void EnableCommands();
    // The state alone (commands, format controls, inspector, status), as each change notice
    // shows it; ShowSelectionFormat also closes the format drop-downs and takes the focus off
    // the control that gave the command.
    void ShowSelectionFormat();
    void ShowSelectionState();
    void LeaveFormatControls();
    bool ToolbarUpdating() const { return toolbarUpdating_; }

    // The window's named components: widgets, menus and menu items.
    QObject *Component(const QString &name) const;
    template <typename T>
    T *ComponentAs(const QString &name) const {
        return dynamic_cast<T *>(Component(name));
    }
    QAction *Item(const QString &name) const;
    TvlTBButton *Button(const QString &name) const;
    TvlToolBar *ToolBar(int number) const;
    TColorSelector *ColorPicker() const { return colorPicker_; }
    TvlFontComboBox *FontCombo() const { return c2_; }
    QMenu *Popup1() const { return popup1_; }
    QMenu *Popup2() const { return popup2_; }
    QWidget *Inspector() const { return inspector_; }
    QWidget *FieldsWindow() const { return fieldsWindow_; }

    // Selection, object clipboard and undo (designer_form_editing.cpp).
    void CopyBClick();
    void CutBClick();
    void PstBClick();
    void SelAllBClick();
    // Delete (N5Click): the selected objects that may be deleted, in one undo step.
    void DeleteSelection();
    // Bring to front and send to back.
    void ZB1Click();
    void ZB2Click();
    void UndoBClick();
    void RedoBClick();
    int UndoCount() const { return document_.UndoCount(); }
    int RedoCount() const { return document_.RedoCount(); }
    // Nothing selected any more; the command states and the inspector follow.
    void SelectionChanged();
    TvlSelectionBounds SelectionBounds() const { return document_.SelectionBounds(); }
    // The page point at the top-left of the visible part of the page area: (0, 0) until the
    // page is scrolled.
    QPoint VisiblePageOrigin() const;

    // Object insertion (designer_form_insert.cpp). The objects toolbar's mode: -1 select,
    // 0 text object, 1 picture, 2 band, 3 subreport, 4 lines, 10 + row an add-in object.
    int InsertKind() const;
    // The objects button was pressed with Shift: insert mode stays after an insertion.
    bool StickyInsert = false;
    // Inserts an object of the current kind into rect (canvas pixels, normalised; an empty
    // rectangle takes the default size), selects it, draws it and records its undo step. With
    // a field name it is a DB field dropped on the page: a text object holding "[" + field +
    // "]", and no editor opens. Returns the new object, or null when it was refused or
    // cancelled. Afterwards the toolbar returns to select mode unless StickyInsert.
    TvlView *InsertObjectAt(const rtl::TRect &rect, const std::string &fieldName = {});
    // Creates the line drawn from dragRect's top-left (its start) to its bottom-right (its
    // end); line mode stays.
    TvlView *InsertLineAt(const rtl::TRect &dragRect);
    // Presses OB1: select mode.
    void SelectMode();
    // The format commands (designer_form_format.cpp), told apart by the sender's Tag.
    void DoClick(QObject *sender);
    // Fills Popup1 for the selection before it opens (designer_form_menus.cpp).
    void Popup1Popup();
    // The mouse editing of the canvas (designer_form_mouse.cpp): back to select-mode hover
    // state, no button held, default cursor.
    void ResetMouseState();
    // The window lost the mouse while a button may be down: a drag ends where it stands.
    void MouseCaptureLost();
    // The bounds of a multi-selection being resized with the mouse; null while none is.
    const TvlSelectionBounds *ResizedBounds() const;
    // What the status bar's position box shows while ShowDragRect is set: the insert preview
    // or the rectangle being drawn; with it clear, the selection, or with nothing selected the
    // mouse position held in DragRect's top-left. The mouse editing sets both.
    rtl::TRect DragRect;
    bool ShowDragRect = false;
    // Repaints the status bar's position box (designer_form_status.cpp).
    void RepaintPositionBox();

    // Format commands (designer_form_format.cpp): the colour buttons and their drop-down, the
    // line-style drop-down, fit to grid and the highlight dialog. Each colour button keeps the
    // colour its glyph shows.
    void ClB1Click(TvlSpeedButton &sender);
    void ColorSelected();
    void StB1Click();
    void vlSpeedButton1Click(TvlSpeedButton &sender);
    void GB3Click();
    void HlB1Click();
    TColorValue ButtonColor(const TvlSpeedButton &button) const;
    void SetButtonColor(TvlSpeedButton &button, TColorValue color);
    TvlSpeedButton *ColorButtonInUse() const { return colorButtonInUse_; }
    QWidget *LinePanel() const { return linePanel_; }
    // The status bar (designer_form_status.cpp): the object text of its third panel, the
    // selection's top-left corner and the position box.
    void ShowObjectStatus();
    TvlPositionBoxTexts PositionBox() const;
    QString ObjectStatus() const;
    // The menus and the small window handlers (designer_form_menus.cpp).
    // Before the toolbars submenu opens: its check marks from what is shown.
    void N37Click();
    // An item of the toolbars submenu, after its check mark toggled: shows or hides the part
    // its Tag names.
    void Pan2Click(QAction *item);
    // Tag 0..6: Panel1..Panel5, the inspector, Panel6. A docked toolbar being shown goes to
    // the end of its dock first; a floating one has its window shown or hidden.
    void ShowToolbarByTag(int tag, bool show);
    // The help tool: the next press anywhere in the window asks for the help of the control
    // under it.
    void HelpBtnClick();
    bool HelpMode() const { return helpMode_; }
    // A press at point (window coordinates); in help mode it ends the mode and asks for the
    // help of the control there. True when the press was taken.
    bool FormMouseDown(const QPoint &point);
    // Help contents: the general help topic.
    void N22Click();
    // The status bar's units switch: a press left of the units panel's edge arms it, the
    // double click then sets the next units.
    void StatusBar1MouseDown(const QPoint &point);
    void StatusBar1DblClick();
    // The mouse wheel over the page area moves the page by a fixed step per notch.
    void DesignerWheel(int angleDelta);
    // Keyboard editing (designer_form_keys.cpp). The window sees the keys of its own widgets
    // and of the dialog page's window before the focused control; a key the key table handles
    // goes no further. Each returns whether it handled the key. The focused control decides
    // which rows apply; receiver stands for it while no widget has the focus.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers, const QWidget *receiver = nullptr);
    // The dialog page's window: Ctrl+C, X and V become the table's clipboard keys (Ctrl+Insert,
    // Shift+Delete, Shift+Insert) and Ctrl+A selects all, then the table runs.
    bool PageFormKeyDown(int key, Qt::KeyboardModifiers modifiers, const QWidget *receiver = nullptr);
    // Moves, or with resize grows, the selection by (h, v) pixels in an undo step of its own.
    void NudgeSelection(int h, int v, bool resize);
    // One object selected: selects the nearest object in the direction (h, v), or with touch
    // moves the object up to it in an undo step.
    void WalkSelection(int h, int v, bool touch);

    // Every way out of the window ends here.
    void reject() override;
    // The tool windows go before the window itself, so no tool window of a closed designer is
    // ever seen on the screen, not even for a moment.
    void setVisible(bool visible) override;

    // File commands (designer_form_files.cpp).
    void FileBtn1Click();  // New
    void N23Click();       // New from a template
    void FileBtn2Click();  // Open
    void FileBtn3Click();  // Save
    void N20Click();       // Save as
    void FileBtn4Click();  // Preview
    void N34Click();       // About
    // The close question; false keeps the window open. No turns `result` into mrCancel and
    // discards the changes: the template goes back to what it was when last saved or loaded.
    bool FormCloseQuery(int &result);
    void done(int result) override;
    // The object inspector (designer_form_inspector.cpp): made when the window first shows,
    // refilled after every selection or value change, shown with F11.
    TvlInspForm *InspForm() const;
    void RefillInspector();
    void ApplyInspectorEdit(int rowIndex);
    void ShowInspector();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Escape belongs to the page canvas (it ends a drag); it never closes the window.
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Building the window (designer_form_build.cpp).
    void CreateMenus();
    void CreateDocks();
    void CreateToolBars();
    void CreatePageArea();
    void CreateStatusBar();
    void CreateLinePanel();
    QAction *AddItem(QMenu *menu, const char *name, const QKeySequence &shortcut = {});
    void AddSeparator(QMenu *menu, const char *name);
    TvlTBButton *AddButton(TvlToolBar *toolBar, const char *name, int tag = 0);
    void AddToolSeparator(TvlToolBar *toolBar, const char *name);
    void ConnectCommands();
    void Remember(QObject *component, const QString &name);

    void LoadUiTexts();
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormDestroy();
    void ScrollBox1Resize();
    void ApplyCommandLocks();
    void ConnectGridButtons();
    void ConnectAlignmentCommands();
    // The page canvas and the page commands.
    void CreatePageCanvas();
    void ConnectPageCommands();
    // The views of the page the document shows now, from its notice.
    void PageShown();
    void ShowDialogPageWindow(bool dialogPage);
    // File commands (designer_form_files.cpp).
    void ConnectFileCommands();
    // Asks "Save changes to ...?" of a modified template; false when the command must stop.
    bool SaveChangesIfAsked();
    // After the template was replaced or reloaded: nothing held of the old objects stays.
    void ShowReplacedTemplate(const std::string &documentName);
    // What the window showed of a template that a file read may hand back (a refused
    // password): the objects of each page by ID, the page shown and the selection.
    struct TvlShownTemplate {
        std::vector<TvlPageOrder> Pages;
        int PageIndex = 0;
        std::vector<int32_t> Selected;
        std::optional<int32_t> Current;
    };
    TvlShownTemplate NoteShownTemplate() const;
    // The template handed back is shown again as it was noted, its undo steps kept; when it
    // is not the same template, as a replaced one.
    void ShowTemplateAgain(const TvlShownTemplate &shown, const std::string &documentName);
    // The inspector (designer_form_inspector.cpp).
    void CreateInspector();
    void AttachInspectorPrefs();
    void DestroyInspector();
    // Sizes an inspector with no stored place to show its longest property name and a typical
    // value; returns the split it chose.
    int FitInspectorToNames();
    void ApplyPageEdit(const std::string &name, const rtl::Variant &value);
    void ApplyObjectRows(const std::vector<TvlView *> &selected, const std::string &name,
                         const rtl::Variant &value);
    void ConnectEditorCommands();

    std::map<QString, QObject *> components_;
    QMenuBar *mainMenu_ = nullptr;
    QMenu *popup1_ = nullptr;
    QMenu *popup2_ = nullptr;
    TvlDock *docks_[4] = {};
    TvlToolBar *toolBars_[6] = {};
    TvlFontComboBox *c2_ = nullptr;
    TvlComboBox *c3_ = nullptr;
    TvlComboBox *c4_ = nullptr;
    QTabBar *tab1_ = nullptr;
    QScrollArea *scrollBox1_ = nullptr;
    QWidget *statusBar1_ = nullptr;
    QLabel *statusPanels_[3] = {};
    QWidget *panel7_ = nullptr;
    QWidget *pBox1_ = nullptr;
    QWidget *linePanel_ = nullptr;
    TColorSelector *colorPicker_ = nullptr;
    QImage image1_;
    QImage image2_;
    // The two tool windows; the DB fields window frees itself when it closes.
    QWidget *inspector_ = nullptr;
    QPointer<QWidget> fieldsWindow_;

    std::string documentName_;
    std::string baseCaption_;
    bool firstShow_ = true;
    bool destroying_ = false;
    // The page canvas, the scrolled content of ScrollBox1 that holds it, and a dialog page's
    // window.
    TvlDesignerPage *canvas_ = nullptr;
    QWidget *scrollContent_ = nullptr;
    TvlDialogPageWindow *dialogPageWindow_ = nullptr;
    QObject *tabDragFilter_ = nullptr;
    // What this window replaced, put back when it goes.
    TvlDesignerEditorHooks replacedHooks_;
    bool hooksRegistered_ = false;
    // The text editor, kept while the window lives; its kind follows SyntaxHighlight.
    TvlTextEditorBase *memoEditor_ = nullptr;
    // Set until the first selection change shows its format: until then the format controls
    // show no object, and a change of theirs is no command.
    bool toolbarUpdating_ = true;
    TvlDesignerPrefs prefs_;
    TvlToolWindowPrefs toolWindowPrefs_;
    // Only a window that read the preferences writes them back: one that never showed would
    // store the defaults over the user's choices.
    bool prefsLoaded_ = false;
    // The template as it was when it was last unmodified (shown, saved, opened or started), and
    // whether the user declined to save the changes made since. Only the designer on the whole
    // template keeps it: a run on a prepared page leaves its question to the engine.
    std::unique_ptr<TvlTemplateCopy> unmodifiedTemplate_;
    bool discardChanges_ = false;
    // Puts the declined changes away when the window goes, after nothing of it draws the page.
    void DiscardDeclinedChanges();
    // Set while the window is hidden, and before its first showing: the tool windows were put
    // away with it, and what is to be shown is in toolWindowPrefs_.
    bool toolWindowsPutAway_ = false;
    // Notes in toolWindowPrefs_ which tool windows are shown; the DB fields window frees itself
    // when the user closes it, so none is a closed one.
    void TakeToolWindowVisibility();
    // Places the tool windows with no stored place, beside the page area (made by LoadPrefs).
    TvlToolWindowWatch *toolWindowWatch_ = nullptr;

    // Selection, object clipboard and undo (designer_form_editing.cpp).
    void ConnectEditCommands();
    // Undo and Redo are enabled by their counts.
    void UpdateUndoCommands();
    // Mouse editing of the canvas (designer_form_mouse.cpp): the editing, the window's side
    // of it and the canvas's event adapter, all held by the host. Shared ownership lets the
    // window's destructor free a type it does not see.
    friend class TvlFormMouseHost;
    void CreateMouseEditing();
    std::shared_ptr<class TvlFormMouseHost> mouseHost_;
    // Format commands and status bar (designer_form_format.cpp, designer_form_status.cpp).
    void ConnectFormatCommands();
    void ConnectStatusBar();
    void PaintPositionBox(QPainter &painter);
    // The position box laid out for the units' widest texts in its font, and those units.
    TvlPositionBoxLayout positionBoxLayout_;
    int positionBoxUnits_ = -1;
    TvlSpeedButton *colorButtonInUse_ = nullptr;
    std::map<const TvlSpeedButton *, TColorValue> buttonColors_;
    // The menus (designer_form_menus.cpp).
    void ConnectMenuCommands();
    void EndHelpMode();
    // The items paired with a toolbar button show its glyph, enabled or disabled.
    void SetMenuIcon(QAction *item, TvlSpeedButton *button);
    void PairToolItems();
    bool helpMode_ = false;
    bool unitsClickArmed_ = false;
    int wheelRemainder_ = 0;
    // Object insertion and keyboard editing (designer_form_insert.cpp, designer_form_keys.cpp).
    void ConnectInsertCommands();
    // A new object alone selected, drawn with its handles and recorded as inserted.
    void ShowInsertedObject(TvlView *view, const TvlPageOrder *orderBefore = nullptr);
    void ConnectKeyCommands();
    // The object of the toolbar's kind, not yet on the page; null when refused or cancelled.
    // bandType gets a new band's type.
    std::unique_ptr<TvlView> MakeInsertedObject(int kind, int &bandType);
    TvlView *InsertNewObject(const rtl::TRect &rect, const std::string &fieldName);
    TvlDesignDocument document_;
    // What the window does on every notice of the document (designer_form_editing.cpp).
    void DocumentChanged(const TvlChangeNotice &notice);
};

// Creates the window for the engine (DesignerFormClass).
std::unique_ptr<TvlReportDesigner> CreateDesignerForm(TvlReport &report, bool firstInstance);

}  // namespace vl
