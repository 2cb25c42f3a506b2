#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

// What the engine knows of the designer. The engine is built before the designer and must not
// link its windows, so it declares the designer as plain abstract classes and hooks that the
// designer's library fills in at start-up. Every hook and ActiveDesigner is tested before it
// is called: with no designer registered the engine, the preview and the launcher still work.
namespace vl {

class TvlPage;
class TvlReport;
class TvlView;

// Modal results the engine hands around.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// The designer window as the engine sees it.
class TvlReportDesigner {
public:
    // firstInstance: true for the designer opened on a template, false for the one opened on a
    // prepared page from the preview.
    explicit TvlReportDesigner(bool firstInstance) : FirstInstance(firstInstance) {}
    virtual ~TvlReportDesigner() = default;
    TvlReportDesigner(const TvlReportDesigner &) = delete;
    TvlReportDesigner &operator=(const TvlReportDesigner &) = delete;

    virtual bool GetModified() = 0;
    virtual void SetModified(bool value) = 0;
    // Called before objects are changed (the designer records an undo step) and after.
    virtual void BeforeChange() = 0;
    virtual void AfterChange() = 0;
    virtual void RepaintPage() = 0;
    virtual void SelectByName(const std::string &name) = 0;
    // A data field or expression in square brackets; empty when the user cancelled.
    virtual std::string PickDBField() = 0;
    virtual std::string PickExpression() = 0;
    // Shows the window modally and returns its modal result.
    virtual int ShowModal() = 0;
    // The selected objects of the page being edited, in page order: what an object's own
    // editor acts on when it is opened from the inspector.
    virtual std::vector<TvlView *> SelectedObjects() { return {}; }
    // The page being edited, or null while none is shown. The designer keeps it; the engine
    // asks for it each time and holds no copy, which would drift from the designer's.
    virtual TvlPage *CurPage() const { return nullptr; }
    // The report's pages were taken away (index -1) or read back under the running designer,
    // as while a prepared page is edited inside it: the designer shows that page of the
    // report, or none, as a page change of its own.
    virtual void ShowPage(int index) { (void)index; }

    bool FirstInstance;
};

// Creates the designer window on the report it edits for its whole life; empty until the
// designer's library registers itself.
using TvlDesignerFactory =
    std::function<std::unique_ptr<TvlReportDesigner>(TvlReport &report, bool firstInstance)>;

// Base of the designer's object editor dialogs.
class TvlObjEditorForm {
public:
    virtual ~TvlObjEditorForm() = default;
    // Shows the editor for the object and returns its modal result; the base shows nothing.
    virtual int OpenEditor(TvlView &view);
};

// Editor routines the designer registers when its window is shown. Each takes the object to
// edit, or null for the designer's current selection. They stay registered after the
// designer closes.
struct TvlDesignerEditorHooks {
    TvlPropEditor MemoEditorHook;
    TvlPropEditor AttributesEditorHook;
    TvlPropEditor RestrictionsEditorHook;
    TvlPropEditor HighlightEditorHook;
    TvlPropEditor FontEditorHook;
    TvlPropEditor DataFieldEditorHook;
    TvlPropEditor PictureEditorHook;
    TvlPropEditor BandEditorHook;
    TvlPropEditor CrossBandEditorHook;
    // Registered by the designer; the engine itself never calls it.
    TvlPropEditor GroupEditorHook;
};

extern TvlDesignerFactory DesignerFormClass;
// The running designer window, or null; a designer opened inside another replaces it for
// its duration.
extern TvlReportDesigner *ActiveDesigner;
extern TvlDesignerEditorHooks DesignerEditorHooks;

// One change that the designer or one of its dialogs makes to report objects, however many
// objects and properties it touches. The outermost scope calls ActiveDesigner's BeforeChange
// when it opens (the designer records an undo step of the selection), and SetModified(true)
// and AfterChange when it closes, also when the change ends in an exception; scopes opened
// inside it add nothing. Open it only once the change is sure: run a dialog first and open
// the scope on OK, so that a cancelled dialog records nothing and leaves the report as it
// was. The designer's AfterChange and SetModified must not throw.
class TvlEditScope {
public:
    TvlEditScope();
    ~TvlEditScope();
    TvlEditScope(const TvlEditScope &) = delete;
    TvlEditScope &operator=(const TvlEditScope &) = delete;

private:
    // The designer told of the change; null for a nested scope or with no designer running.
    TvlReportDesigner *designer_ = nullptr;
    bool outermost_ = false;
};

}  // namespace vl
