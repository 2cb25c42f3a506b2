/*
 * Checks that a designer window installs the global editor hooks and sends each one to the right
 * editor, within the design locks and object restrictions. The fixture opens a TvlDesignerForm on
 * page 0 and makes it the active designer. It registers the form's hooks, then replaces its editor
 * openers, the modal runner and the font chooser with lambdas. These append a name to opened and
 * the edited view to editedViews. Each test adds views to the current page, selects some, and
 * calls a hook or a form command before comparing the two logs. restrictionsAnswer is the
 * restrictions dialog's reply and restrictionsStart the bits it was started with.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <memory>
#include <optional>

#include "designer/base/designer_globals.h"
#include "designer/controls/font_combo.h"
#include "designer/editors/editor_form.h"
#include "designer/editors/editor_form1.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/picture/picture_view.h"
#include "preview/controls/speed_button.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

// An editor form that records the object it was opened on.
class RecordingEditor : public TvlObjEditorForm {
public:
    // Holds a reference to the fixture's list, so the fixture must outlive every editor it hands
    // out.
    explicit RecordingEditor(std::vector<TvlView *> &opened) : opened_(opened) {}
    // Logs the view and answers mrOk without showing anything, so the caller carries on as if the
    // user confirmed.
    int OpenEditor(TvlView &view) override {
        opened_.push_back(&view);
        return mrOk;
    }

private:
    std::vector<TvlView *> &opened_;
};

// A designer window on a two-page report whose editor dialogs are recorders.
class EditorHooksTest : public vl_test::DesignerFixture {
protected:
    // The form is created and made the active designer before its hooks are registered, and the
    // openers on form_->EditorOpeners are replaced afterwards; the tests below show the hooks
    // reaching these lambdas.
    EditorHooksTest() {
        MakeReport(2);
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        ActiveDesigner = form_.get();
        form_->ShowPage(0);
        form_->RegisterEditorHooks();
        TvlEditorOpeners &openers = form_->EditorOpeners;
        // Makes one factory per editor name: each call logs the name and returns a fresh
        // RecordingEditor, whose OpenEditor then logs the view.
        const auto recorder = [this](const char *name) {
            return [this, name]() -> std::unique_ptr<TvlObjEditorForm> {
                opened.push_back(name);
                return std::make_unique<RecordingEditor>(editedViews);
            };
        };
        openers.BandEditor = recorder("band");
        openers.CrossBandEditor = recorder("cross band");
        openers.PictureEditor = recorder("picture");
        // The group and attribute openers receive the view directly rather than returning a form,
        // so they log both the name and the view themselves.
        openers.GroupEditor = [this](TvlView &view) {
            opened.push_back("group");
            editedViews.push_back(&view);
        };
        openers.Attributes = [this](TvlView &view) {
            opened.push_back("attributes");
            editedViews.push_back(&view);
        };
        // Keeps the starting bits for the tests to read and returns restrictionsAnswer; an empty
        // optional acts as a cancelled dialog, and nothing changes.
        openers.Restrictions = [this](uint16_t start) -> std::optional<uint16_t> {
            opened.push_back("restrictions");
            restrictionsStart = start;
            return restrictionsAnswer;
        };
        // Every modal dialog the form runs is logged as "memo" and cancelled, which is how the
        // memo editor shows up in the log.
        runModal = [this](QDialog &) {
            opened.push_back("memo");
            return mrCancel;
        };
        // The font chooser logs "font" and answers false, as a cancelled dialog would.
        DesignerDialogs().ChooseFont = [this](QWidget *, QFont &) {
            opened.push_back("font");
            return false;
        };
    }

    // Destroys the form before clearing ActiveDesigner and the lock flags, so no designer or lock
    // carries over into the next test.
    ~EditorHooksTest() override {
        form_.reset();
        ActiveDesigner = nullptr;
        DesignLockFlags = 0;
    }

    // Places a T at the given left edge, 10 down, 100 by 20, and hands it to the current page,
    // returning the page's object; a selected one is added to the selection. The tests treat the
    // last object added as the topmost.
    template <typename T>
    T &Add(bool selected, int left = 10) {
        auto view = std::make_unique<T>();
        view->SetBounds(left, 10, 100, 20);
        T &added = static_cast<T &>(*form_->CurPage()->Add(std::move(view)));
        if (selected) form_->Document().AddToSelection({&added});
        return added;
    }

    // The band type is set after the band is added and possibly selected.
    TvlBandView &AddBand(int type, bool selected) {
        TvlBandView &band = Add<TvlBandView>(selected);
        band.SetBandType(type);
        return band;
    }

    TvlDesignerForm &Form() { return *form_; }

    // Names of the openers that ran, in call order.
    std::vector<std::string> opened;
    std::vector<TvlView *> editedViews;
    std::optional<uint16_t> restrictionsAnswer;
    uint16_t restrictionsStart = 0;

private:
    std::unique_ptr<TvlDesignerForm> form_;
};

}  // namespace

TEST_F(EditorHooksTest, TheWindowRegistersAllTenHooksAndPutsBackWhatItReplaced) {
    const TvlDesignerEditorHooks &hooks = DesignerEditorHooks;
    for (const TvlEditorHook hook :
         {&TvlDesignerEditorHooks::MemoEditorHook, &TvlDesignerEditorHooks::AttributesEditorHook,
          &TvlDesignerEditorHooks::RestrictionsEditorHook, &TvlDesignerEditorHooks::HighlightEditorHook,
          &TvlDesignerEditorHooks::FontEditorHook, &TvlDesignerEditorHooks::DataFieldEditorHook,
          &TvlDesignerEditorHooks::PictureEditorHook, &TvlDesignerEditorHooks::BandEditorHook,
          &TvlDesignerEditorHooks::CrossBandEditorHook, &TvlDesignerEditorHooks::GroupEditorHook})
        EXPECT_TRUE(static_cast<bool>(hooks.*hook));
    {
        // A second window (a designer on a prepared page) brings its own and gives them back.
        TvlDesignerForm inner(vl::MasterReport, false);
        inner.RegisterEditorHooks();
    }
    // The log holding exactly "memo" shows that the outer window's memo hook handles the edit once
    // the inner window is gone.
    TvlMemoView &text = Add<TvlMemoView>(true);
    text.OpenEditor();
    EXPECT_EQ(opened, std::vector<std::string>{"memo"});
}

// Runs the same checks twice: first with the dlEditObject lock and no restriction, then with no
// lock and rfDontEditContents on both objects. Either way the picture, attributes, data field and
// font hooks and EditSelectedObject log nothing. The memo hook and the restrictions hook still
// run, and the answer reaches both selected objects.
TEST_F(EditorHooksTest, LockAndContentsRestrictionStopTheEditorsButNotTheMemoOrRestrictions) {
    for (const auto &[lock, restriction] : {std::pair<uint16_t, uint16_t>{dlEditObject, 0},
                                            std::pair<uint16_t, uint16_t>{0, rfDontEditContents}}) {
        // Clears the page, selection and log so that each pass starts from the same two selected
        // objects.
        Form().CurPage()->Clear();
        Form().Document().ClearSelection();
        opened.clear();
        DesignLockFlags = lock;
        TvlMemoView &text = Add<TvlMemoView>(true);
        TvlPictureView &picture = Add<TvlPictureView>(true);
        picture.Restrictions = restriction;
        text.Restrictions = restriction;

        // With a null argument the hooks work on the current selection.
        DesignerEditorHooks.PictureEditorHook(nullptr);
        DesignerEditorHooks.AttributesEditorHook(nullptr);
        DesignerEditorHooks.DataFieldEditorHook(nullptr);
        DesignerEditorHooks.FontEditorHook(nullptr);
        Form().EditSelectedObject();
        EXPECT_TRUE(opened.empty()) << lock << " " << restriction;

        DesignerEditorHooks.MemoEditorHook(&text);
        restrictionsAnswer = rfDontDelete;
        DesignerEditorHooks.RestrictionsEditorHook(nullptr);
        EXPECT_EQ(opened, (std::vector<std::string>{"memo", "restrictions"}));
        EXPECT_EQ(text.Restrictions, rfDontDelete);
        EXPECT_EQ(picture.Restrictions, rfDontDelete);
    }
}

// Three memos, the middle one unselected. The dialog starts from the bits of top, the last
// selected object added. A cancelled dialog leaves everything, including the modified flag, as it
// was. An answer is written to both selected memos but not the unselected one, and it is recorded
// as a single undo step.
TEST_F(EditorHooksTest, RestrictionsStartFromTheTopmostObjectAndAreOneMarkedChange) {
    TvlMemoView &lower = Add<TvlMemoView>(true);
    TvlMemoView &unselected = Add<TvlMemoView>(false);
    TvlMemoView &top = Add<TvlMemoView>(true);
    lower.Restrictions = rfDontMove;
    top.Restrictions = rfDontEditMemo | rfDontSize;
    Form().SetModified(false);

    restrictionsAnswer.reset();
    Form().EditRestrictions(nullptr);
    EXPECT_EQ(restrictionsStart, rfDontEditMemo | rfDontSize);
    EXPECT_EQ(lower.Restrictions, rfDontMove);
    EXPECT_FALSE(Form().GetModified());

    restrictionsAnswer = rfDontModify | rfDontDelete;
    Form().EditRestrictions(nullptr);
    EXPECT_EQ(lower.Restrictions, rfDontModify | rfDontDelete);
    EXPECT_EQ(top.Restrictions, rfDontModify | rfDontDelete);
    EXPECT_EQ(unselected.Restrictions, 0);
    EXPECT_TRUE(Form().GetModified());
    EXPECT_EQ(Form().UndoCount(), 1);
}

// Every change that marks the template modified can be undone: an object passed in while
// nothing is selected takes the bits in a step of its own. One that no page holds is no part of
// the template: it takes the bits, and nothing is marked or recorded.
TEST_F(EditorHooksTest, RestrictionsOfAnObjectOutsideTheSelectionAreOneUndoStep) {
    TvlMemoView &shown = Add<TvlMemoView>(false);
    shown.Restrictions = rfDontMove;
    Form().SetModified(false);
    restrictionsAnswer = rfDontDelete;
    // With nothing selected, only the passed object takes the answer, and one undo brings back its
    // earlier rfDontMove.
    Form().EditRestrictions(&shown);
    EXPECT_EQ(shown.Restrictions, rfDontDelete);
    EXPECT_TRUE(Form().GetModified());
    EXPECT_EQ(Form().UndoCount(), 1);
    Form().UndoBClick();
    EXPECT_EQ(Form().CurPage()->Object(0)->Restrictions, rfDontMove);

    TvlMemoView standIn;
    Form().SetModified(false);
    Form().EditRestrictions(&standIn);
    EXPECT_EQ(standIn.Restrictions, rfDontDelete);
    EXPECT_FALSE(Form().GetModified());
    EXPECT_EQ(Form().UndoCount(), 0);
}

// The memo is on the page but unselected. With a null argument every hook, and EditSelectedObject,
// must leave it and the log untouched, even with a restrictions answer waiting.
TEST_F(EditorHooksTest, WithNothingSelectedTheRoutinesDoNothing) {
    TvlMemoView &last = Add<TvlMemoView>(false);
    restrictionsAnswer = rfDontDelete;
    for (const TvlEditorHook hook :
         {&TvlDesignerEditorHooks::MemoEditorHook, &TvlDesignerEditorHooks::AttributesEditorHook,
          &TvlDesignerEditorHooks::RestrictionsEditorHook, &TvlDesignerEditorHooks::FontEditorHook,
          &TvlDesignerEditorHooks::DataFieldEditorHook, &TvlDesignerEditorHooks::PictureEditorHook,
          &TvlDesignerEditorHooks::BandEditorHook, &TvlDesignerEditorHooks::GroupEditorHook})
        (DesignerEditorHooks.*hook)(nullptr);
    Form().EditSelectedObject();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(last.Restrictions, 0);
}

// Each pass puts a selected band of the given type over a selected memo, so the band is topmost
// and decides the editor. Type 2 opens nothing; 5, 8 and 11 open the band editor, 16 the group
// editor and 19 the cross band editor, each on the band itself. A lone memo opens the memo editor
// through runModal. A subreport opens no editor but switches the designer to the page it names,
// here page 1.
TEST_F(EditorHooksTest, EditChoosesTheEditorOfTheTopmostObject) {
    struct Case {
        int bandType;
        const char *opened;
    };
    const Case cases[] = {{2, nullptr}, {5, "band"},   {8, "band"},
                          {11, "band"}, {16, "group"}, {19, "cross band"}};
    for (const Case &c : cases) {
        Form().CurPage()->Clear();
        Form().Document().ClearSelection();
        opened.clear();
        editedViews.clear();
        Add<TvlMemoView>(true);
        TvlBandView &band = AddBand(c.bandType, true);
        Form().EditSelectedObject();
        if (c.opened == nullptr) {
            EXPECT_TRUE(opened.empty()) << c.bandType;
        } else {
            EXPECT_EQ(opened, std::vector<std::string>{c.opened}) << c.bandType;
            EXPECT_EQ(editedViews, std::vector<TvlView *>{&band});
        }
    }

    Form().CurPage()->Clear();
    Form().Document().ClearSelection();
    opened.clear();
    Add<TvlMemoView>(true);
    Form().EditSelectedObject();
    EXPECT_EQ(opened, std::vector<std::string>{"memo"});

    opened.clear();
    // Added over the memo, the subreport is now topmost.
    Add<TvlSubReportView>(true).PageIndex = 1;
    Form().EditSelectedObject();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Form().CurPageIndex(), 1);
}

// A type 5 band gives the group hook nothing to open; once a type 16 band is added on top, the
// hook opens the group editor on that band.
TEST_F(EditorHooksTest, GroupHookOpensOnlyOnAGroupHeader) {
    AddBand(5, true);
    DesignerEditorHooks.GroupEditorHook(nullptr);
    EXPECT_TRUE(opened.empty());
    TvlBandView &group = AddBand(16, true);
    DesignerEditorHooks.GroupEditorHook(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"group"});
    EXPECT_EQ(editedViews, std::vector<TvlView *>{&group});
}

// Three text objects with different names at size 10, one more with rfDontModify, and a picture
// are all selected. The font dialog runs once and changes only the size to 14. Each open text
// object keeps its own name and takes size 14, the locked one keeps size 10, and the form is
// marked modified.
TEST_F(EditorHooksTest, FontDialogChangesOnlyWhatWasChangedOnEveryTextObject) {
    const char *names[] = {"Arial", "Times New Roman", "Courier New"};
    std::vector<TvlMemoView *> texts;
    for (const char *name : names) {
        TvlMemoView &text = Add<TvlMemoView>(true);
        text.Font.SetName(name);
        text.Font.SetSize(10);
        texts.push_back(&text);
    }
    TvlMemoView &locked = Add<TvlMemoView>(true);
    locked.Restrictions = rfDontModify;
    locked.Font.SetName("Arial");
    locked.Font.SetSize(10);
    Add<TvlPictureView>(true);
    QString startedWith;
    int fontDialogRuns = 0;
    // Replaces the fixture's chooser: it counts runs, keeps the family the dialog started with and
    // changes only the point size.
    DesignerDialogs().ChooseFont = [&](QWidget *, QFont &font) {
        ++fontDialogRuns;
        startedWith = font.family();
        font.setPointSize(14);
        return true;
    };
    Form().SetModified(false);

    // A double click on the font combo runs the font hook.
    QLineEdit *edit = Form().FontCombo()->lineEdit();
    ASSERT_NE(edit, nullptr);
    // QApplication::sendEvent delivers the double click synchronously to the combo's line edit, so
    // the checks below already see its effects.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &click);

    EXPECT_EQ(fontDialogRuns, 1);
    EXPECT_EQ(startedWith, "Arial");  // the last text object in list order
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->Font.Name(), names[i]);
        EXPECT_EQ(texts[i]->Font.Size(), 14);
    }
    EXPECT_EQ(locked.Font.Size(), 10);
    EXPECT_TRUE(Form().GetModified());
}

// runModal drives the memo editor: it records whether the EditTag button is enabled and clicks it.
// Opened on an unselected memo, the tag edit goes to that memo and not to the selected one. For a
// page script the button is disabled, the click opens nothing and the three-line script is kept.
TEST_F(EditorHooksTest, TagButtonEditsTheOpenObjectAndIsOffForAPageScript) {
    TvlMemoView &open = Add<TvlMemoView>(false);
    TvlMemoView &selected = Add<TvlMemoView>(true);
    bool tagEnabled = false;
    // Replaces the fixture's runModal, so "memo" no longer appears in the log.
    runModal = [&](QDialog &dialog) {
        auto &editor = dynamic_cast<TvlEditorForm &>(dialog);
        tagEnabled = editor.Button("EditTag")->isEnabled();
        editor.EditTagClick();
        return mrCancel;
    };
    open.OpenEditor();
    EXPECT_TRUE(tagEnabled);
    EXPECT_EQ(opened, std::vector<std::string>{"attributes"});
    EXPECT_EQ(editedViews, std::vector<TvlView *>{&open});
    (void)selected;

    opened.clear();
    Form().CurPage()->Script.SetText("begin\r\n  x := 1;\r\nend");
    Form().CurPage()->EditScript();
    EXPECT_FALSE(tagEnabled);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Form().CurPage()->Script.Count(), 3);
}

// Each SwapEditorForm switches the memo editor between TvlEditorForm and TvlEditorForm1, so two
// swaps return to the first kind.
TEST_F(EditorHooksTest, SwapEditorFormChangesTheKindOfEditor) {
    ASSERT_NE(dynamic_cast<TvlEditorForm *>(Form().MemoEditor()), nullptr);
    Form().SwapEditorForm();
    EXPECT_NE(dynamic_cast<TvlEditorForm1 *>(Form().MemoEditor()), nullptr);
    Form().SwapEditorForm();
    EXPECT_NE(dynamic_cast<TvlEditorForm *>(Form().MemoEditor()), nullptr);
}
