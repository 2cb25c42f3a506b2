#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "designer/settings/designer_prefs.h"
#include "engine/designer_interface.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTabBar;

// The report designer's window: the menus, the six dockable toolbars, the page tabs over the
// page area and the status bar, and the engine's designer slots. It edits the pages of the
// engine's MasterReport. The engine creates it through DesignerFormClass, shows it modally and
// frees it: on the whole template (the first instance) or on one prepared page from the
// preview, which runs inside a designer that may already be open.
namespace vl {

class TColorSelector;
class TvlComboBox;
class TvlDock;
class TvlFontComboBox;
class TvlSpeedButton;
class TvlTBButton;
class TvlToolBar;
class TvlView;

class TvlDesignerForm : public QDialog, public TvlReportDesigner {
public:
    explicit TvlDesignerForm(bool firstInstance, QWidget *parent = nullptr);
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

    // A locked command: a menu item is disabled; a toolbar button is hidden while the
    // designer component hides disabled buttons, else disabled.
    static void ApplyDesignLock(QObject *control, bool enabled);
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
    void SwapEditorForm();
    void RegisterEditorHooks();

    void ExitBClick();
    void SwitchToPage(int index);
    // The page options dialog on the current page; CommandSucceeded tells the caller whether it
    // applied.
    void PgB3Click();
    // The data dictionary and the DB fields window (designer_form_dictionary.cpp): the data
    // dictionary command, the insert-fields tool, and the refill of the DB fields window's
    // lists after every change of the report (undo steps, inspector edits, New, Open).
    void N42Click();
    void InsertDbFields();
    void RefreshFieldLists();
    // Records one undo step for objects just added to the current page.
    void RecordInsertedObjects(const std::vector<TvlView *> &views);
    // Result of the last save, save-as or page-options command.
    bool CommandSucceeded = false;

    int CurPageIndex() const { return curPageIndex_; }
    TvlView *CurrentObject() const { return currentObject_; }
    int SelectedCount() const { return selectedCount_; }
    // A designer on a prepared page starts inside this one: the template is reloaded when it
    // ends, so nothing this window holds of the page's objects stays valid.
    void ForgetPageObjects();
    bool FirstShow() const { return firstShow_; }

    // The designer's preferences (designer_form_prefs.cpp): read when the window shows, written
    // when it goes, changed in between by the setters, the grid buttons and the options dialog.
    const TvlDesignerPrefs &Prefs() const { return prefs_; }
    const TvlToolWindowPrefs &ToolWindowPrefs() const { return toolWindowPrefs_; }
    int GridStepX() const { return prefs_.GridSize; }
    int GridStepY() const { return prefs_.GridSize; }
    void SetGridSize(int gridSize);
    void SetShowGrid(bool show);
    void SetGridAlign(bool align);
    void SetUnits(int units);
    void SetButtonsGrayed(bool grayed);
    void LoadPrefs();
    void SavePrefs();
    // Filled by the inspector and the status bar's own code.
    void RefreshInspectorAndStatus();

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
    QMenuBar *MainMenu() const { return mainMenu_; }
    QMenu *Popup1() const { return popup1_; }
    QMenu *Popup2() const { return popup2_; }
    QWidget *Inspector() const { return inspector_; }
    QWidget *FieldsWindow() const { return fieldsWindow_; }

    // Every way out of the window ends here.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Escape belongs to the page canvas (it ends a drag); it never closes the window.
    void keyPressEvent(QKeyEvent *event) override;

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
    // Runs a command; an error ends it in the engine's error box, never in the event loop.
    static void Guarded(const std::function<void()> &command);
    void FillPageTabs();
    void ConnectGridButtons();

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
    // Filled by the inspector and the DB fields window when they come.
    QWidget *inspector_ = nullptr;
    QPointer<QWidget> fieldsWindow_;

    std::string documentName_;
    std::string baseCaption_;
    bool firstShow_ = true;
    bool destroying_ = false;
    int curPageIndex_ = 0;
    TvlView *currentObject_ = nullptr;
    int selectedCount_ = 0;
    // What this window replaced, put back when it goes.
    TvlDesignerEditorHooks replacedHooks_;
    bool hooksRegistered_ = false;
    TvlDesignerPrefs prefs_;
    TvlToolWindowPrefs toolWindowPrefs_;
    // Only a window that read the preferences writes them back: one that never showed would
    // store the defaults over the user's choices.
    bool prefsLoaded_ = false;
};

// Creates the window for the engine (DesignerFormClass).
std::unique_ptr<TvlReportDesigner> CreateDesignerForm(bool firstInstance);

}  // namespace vl
