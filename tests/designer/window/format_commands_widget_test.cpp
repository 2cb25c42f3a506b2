/*
 * Drives the designer window's format controls against a page that holds one master-data band and
 * two text objects. Each test selects objects through SelectShown so the toolbars follow the
 * selection, then clicks buttons, types into the combo boxes or opens the colour and line-style
 * drop-downs. It checks the objects' format, the Last* globals, the undo count and the modified
 * flag. The rfDontModify and rfDontMove restrictions and DesignLockFlags decide which objects or
 * commands a step leaves alone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "designer/base/designer_globals.h"
#include "designer/controls/color_selector.h"
#include "designer/dialogs/highlight_form.h"
#include "designer/window/designer_form.h"
#include "engine/designer_interface.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/editing/editing_fixture.h"

using namespace vl;

namespace {

// Each test gets a fresh band, two text objects and a shown designer form; the destructor drops
// the form before it clears DesignLockFlags, so a lock one test sets does not reach the next.
class FormatCommandsWidgetTest : public vl_test::EditingFixture {
protected:
    // The objects are added before the form is made, so the form opens on a page that already
    // holds them; selectInto then points at the form's own document.
    FormatCommandsWidgetTest() {
        AddBand("Band1", btMasterData, 0, 200);
        AddMemo("Memo1", 10, 10);
        AddMemo("Memo2", 10, 40);
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        selectInto = &form_->Document();
    }
    ~FormatCommandsWidgetTest() override {
        form_.reset();
        DesignLockFlags = 0;
    }

    TvlDesignerForm &Form() { return *form_; }
    // The found view is cast unchecked, so callers pass only names of text objects that are on the
    // page.
    TvlMemoView &Text(const char *name) { return static_cast<TvlMemoView &>(*page->FindObject(name)); }

    // Selects the objects the way a selection change does, so the toolbars take commands.
    void SelectShown(std::initializer_list<const char *> names) {
        Select(names);
        Form().ShowSelectionFormat();
    }

    // The down state is set before DoClick, so the command sees the button pressed or released as
    // a user would leave it.
    void Click(const char *button, bool down) {
        Form().Button(button)->SetDown(down);
        Form().DoClick(Form().Button(button));
    }

    // The text is put into the combo's edit field, and DoClick on the combo then applies it as the
    // toolbar would.
    void Type(const char *combo, const char *text) {
        Form().ComponentAs<QComboBox>(combo)->setEditText(text);
        Form().DoClick(Form().Component(combo));
    }

    // Held by pointer so the destructor can destroy the form before it resets the globals.
    std::unique_ptr<TvlDesignerForm> form_;
};

}  // namespace

TEST_F(FormatCommandsWidgetTest, OneUndoStepCoversTheSelectionBandsAndRestrictedObjectsKeepTheirFormat) {
    // Selected and told: the format controls show the selection and take commands.

    Text("Memo2").Restrictions = rfDontModify;
    // Band1 is selected too, yet only text objects take bold, and Memo2's rfDontModify keeps it
    // plain.
    SelectShown({"Band1", "Memo1", "Memo2"});
    Click("FnB1", true);
    EXPECT_TRUE(Text("Memo1").Font.Style().Bold);
    EXPECT_FALSE(Text("Memo2").Font.Style().Bold);
    // The whole command, across three selected objects, is a single undo step.
    EXPECT_EQ(Form().UndoCount(), 1);
    EXPECT_TRUE(Form().GetModified());

    // The restricted object is in the step: undo puts back what it was when the command ran.
    Text("Memo2").Left = 300;
    // Undo also puts Memo2's Left back from 300 to 10, which shows the restricted object was
    // recorded in the step.
    Form().Item("N46")->trigger();
    EXPECT_FALSE(Text("Memo1").Font.Style().Bold);
    EXPECT_EQ(Text("Memo2").Left, 10);
}

TEST_F(FormatCommandsWidgetTest, AllAndNoFrameLinesPressAndReleaseTheLineButtons) {
    SelectShown({"Memo1", "Memo2"});
    // FrB5 sets every frame line on both objects, presses the four line buttons and is remembered
    // in LastFrameLines.
    Form().DoClick(Form().Button("FrB5"));
    for (const char *name : {"Memo1", "Memo2"}) EXPECT_EQ(Text(name).FrameTyp, vlftAll) << name;
    for (const char *button : {"FrB1", "FrB2", "FrB3", "FrB4"})
        EXPECT_TRUE(Form().Button(button)->Down()) << button;
    EXPECT_EQ(LastFrameLines, vlftAll);
    Form().DoClick(Form().Button("FrB6"));
    // A control that is no format command records nothing.
    Form().DoClick(Form().Button("HlB1"));
    Form().DoClick(Form().Button("GB3"));
    EXPECT_EQ(Text("Memo1").FrameTyp, 0);
    for (const char *button : {"FrB1", "FrB2", "FrB3", "FrB4"})
        EXPECT_FALSE(Form().Button(button)->Down()) << button;
    // Only FrB5 and FrB6 count: the HlB1 and GB3 clicks through DoClick add no step.
    EXPECT_EQ(Form().UndoCount(), 2);
}

TEST_F(FormatCommandsWidgetTest, RefusedSizeAndWidthTextsRecordAndChangeNothing) {
    SelectShown({"Memo1"});
    // Cleared first, so the check below proves the refused entries did not set it.
    Form().SetModified(false);
    const int size = Text("Memo1").Font.Size();
    const struct {
        const char *combo;
        const char *text;
    } refused[] = {{"C3", "abc"}, {"C3", "10.5"}, {"C3", "0"}, {"C4", "thin"}, {"C4", "-1"}};
    for (const auto &c : refused) {
        box.shown.clear();
        Type(c.combo, c.text);
        // Each refused text shows exactly one message, and that message quotes the text typed.
        ASSERT_EQ(box.shown.size(), 1u) << c.text;
        EXPECT_NE(box.shown[0].find(c.text), std::string::npos) << box.shown[0];
    }
    // An empty font name is no command either.
    box.shown.clear();
    Type("C2", " ");
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(Form().UndoCount(), 0);
    EXPECT_FALSE(Form().GetModified());
    EXPECT_EQ(Text("Memo1").Font.Size(), size);
    EXPECT_FLOAT_EQ(Text("Memo1").FrameWidth, 1.0f);

    Type("C3", "14");
    // A comma is taken as the decimal point: "0,5" gives a frame width of 0.5.
    Type("C4", "0,5");
    EXPECT_EQ(Text("Memo1").Font.Size(), 14);
    EXPECT_FLOAT_EQ(Text("Memo1").FrameWidth, 0.5f);
    // One step for the size and one for the width.
    EXPECT_EQ(Form().UndoCount(), 2);
}

TEST_F(FormatCommandsWidgetTest, ColourButtonsOpenToggleAndMoveTheDropDown) {
    SelectShown({"Memo1"});
    TColorSelector &picker = *Form().ColorPicker();
    TvlSpeedButton &fill = *Form().Button("ClB1");
    TvlSpeedButton &frame = *Form().Button("ClB3");
    const QPoint fillCorner = fill.mapTo(&Form(), QPoint(0, 0));
    fill.OnClick();
    EXPECT_TRUE(picker.isVisible());
    // The drop-down opens 26 px below the button's top-left corner, in form coordinates.
    EXPECT_EQ(picker.pos(), fillCorner + QPoint(0, 26));
    fill.OnClick();
    EXPECT_FALSE(picker.isVisible());
    fill.OnClick();
    EXPECT_TRUE(picker.isVisible());
    // A second colour button clicked while the drop-down is open keeps it open, moves it under
    // that button and makes it the button in use.
    frame.OnClick();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.pos(), frame.mapTo(&Form(), QPoint(0, 26)));
    EXPECT_EQ(Form().ColorButtonInUse(), &frame);

    // A colour chosen applies to the selection through the button in use, which shows it.
    picker.ColorClick(1);
    const TColorValue chosen = picker.Color();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(Text("Memo1").FrameColor, chosen);
    EXPECT_EQ(LastFrameColor, chosen);
    EXPECT_EQ(Form().ButtonColor(frame), chosen);
    EXPECT_NE(Text("Memo1").FillColor, chosen);
    EXPECT_EQ(Form().UndoCount(), 1);

    // The line-style panel hides the colour drop-down and the other way round.
    fill.OnClick();
    Form().Button("StB1")->OnClick();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(Form().LinePanel()->isVisible());
    fill.OnClick();
    EXPECT_FALSE(Form().LinePanel()->isVisible());
}

TEST_F(FormatCommandsWidgetTest, LinePanelChoicesSetTheStyleAndNoDefault) {
    SelectShown({"Memo1", "Memo2"});
    QWidget &panel = *Form().LinePanel();
    // StB1 toggles the panel, which is 98 by 110 px and opens 26 px below the button.
    Form().Button("StB1")->OnClick();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.size(), QSize(98, 110));
    EXPECT_EQ(panel.pos(), Form().Button("StB1")->mapTo(&Form(), QPoint(0, 26)));
    Form().Button("StB1")->OnClick();
    EXPECT_FALSE(panel.isVisible());

    const double frameWidth = LastFrameWidth;
    // The six choices vlSpeedButton1 to vlSpeedButton6 set frame style 0 to 5 on every selected
    // object and close the panel.
    for (int i = 1; i <= 6; ++i) {
        auto *choice = Form().ComponentAs<TvlSpeedButton>(QStringLiteral("vlSpeedButton%1").arg(i));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->size(), QSize(90, 17));
        Form().Button("StB1")->OnClick();
        choice->OnClick();
        EXPECT_FALSE(panel.isVisible());
        EXPECT_EQ(Text("Memo1").FrameStyle, i - 1);
        EXPECT_EQ(Text("Memo2").FrameStyle, i - 1);
    }
    // A style choice leaves the remembered frame width as it was.
    EXPECT_EQ(LastFrameWidth, frameWidth);
}

TEST_F(FormatCommandsWidgetTest, HighlightDialogThroughTheSeamHonoursRestrictionAndLock) {
    Text("Memo1").HighlightCondition = "[A] > 1";
    Text("Memo2").HighlightCondition = "[B] > 2";
    Text("Memo2").Restrictions = rfDontModify;
    // Memo3 is added straight to the document's selection and is still selected once Memo1 and
    // Memo2 are, since its highlight changes below.
    Form().Document().AddToSelection({&AddMemo("Memo3", 10, 70)});
    Text("Memo3").HighlightCondition = "[C] > 3";
    SelectShown({"Memo1", "Memo2"});
    std::string startedWith;
    int runs = 0;
    // Other dialogs are cancelled; the highlight dialog records its starting condition, clears
    // bold, sets underline and closes with OK.
    runModal = [&](QDialog &dialog) {
        auto *highlight = dynamic_cast<TvlHilightForm *>(&dialog);
        if (highlight == nullptr) return int(mrCancel);
        ++runs;
        startedWith = highlight->Values().Condition;
        highlight->CB(1)->setChecked(false);  // bold
        highlight->CB(3)->setChecked(true);   // underline
        return int(mrOk);
    };
    Form().Button("HlB1")->OnClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(startedWith, "[C] > 3");  // the topmost text object starts it
    EXPECT_EQ(Text("Memo1").HighlightFontStyle, kStyleUnderline);
    EXPECT_EQ(Text("Memo3").HighlightFontStyle, kStyleUnderline);
    // The restricted Memo2 keeps its bold style and its own condition, while the two others take
    // the underline.
    EXPECT_EQ(Text("Memo2").HighlightFontStyle, kStyleBold);
    EXPECT_EQ(Text("Memo2").HighlightCondition, "[B] > 2");
    EXPECT_EQ(Form().UndoCount(), 1);

    // The inspector's highlight row opens the same dialog; the lock stops it.
    DesignLockFlags = dlChangeProperties;
    DesignerEditorHooks.HighlightEditorHook(nullptr);
    EXPECT_EQ(runs, 1);
    DesignLockFlags = 0;
    DesignerEditorHooks.HighlightEditorHook(nullptr);
    EXPECT_EQ(runs, 2);
}

TEST_F(FormatCommandsWidgetTest, FitToGridIsOneStepAndKeepsLockedPositions) {
    Form().SetGridSize(8);
    // With a grid of 8, Memo1 at 13,5 size 3x20 becomes 16,8 size 8x16.
    page->FindObject("Memo1")->SetBounds(13, 5, 3, 20);
    page->FindObject("Memo2")->SetBounds(13, 45, 3, 20);
    // rfDontMove keeps Memo2 at 13,45, but its size is still fitted to 8x16.
    page->FindObject("Memo2")->Restrictions = rfDontMove;
    SelectShown({"Memo1", "Memo2"});
    Form().Button("GB3")->OnClick();
    const TvlView &fitted = *page->FindObject("Memo1");
    EXPECT_EQ(std::vector<int>({fitted.Left, fitted.Top, fitted.Width, fitted.Height}),
              std::vector<int>({16, 8, 8, 16}));
    const TvlView &kept = *page->FindObject("Memo2");
    EXPECT_EQ(std::vector<int>({kept.Left, kept.Top, kept.Width, kept.Height}),
              std::vector<int>({13, 45, 8, 16}));
    EXPECT_EQ(Form().UndoCount(), 1);
    // One undo puts Memo1's Left back to 13.
    Form().Item("N46")->trigger();
    EXPECT_EQ(page->FindObject("Memo1")->Left, 13);
}

TEST_F(FormatCommandsWidgetTest, TheStatusBarFollowsTheSelection) {
    SelectShown({"Memo1"});
    EXPECT_EQ(Form().ObjectStatus(), "Memo1: Memo1 text");
    EXPECT_EQ(Form().PositionBox().Position, "10;10");
    EXPECT_EQ(Form().PositionBox().Size, "40;20");
    Form().SetUnits(duMillimetres);
    // The status shows 10 px as 2.78 in millimetres, with a space after the semicolon.
    EXPECT_EQ(Form().PositionBox().Position, "2.78; 2.78");
    // The box paints its texts without a running event loop's help.
    const QImage painted = Form().Component("PBox1") != nullptr
                               ? static_cast<QWidget *>(Form().Component("PBox1"))->grab().toImage()
                               : QImage();
    EXPECT_FALSE(painted.isNull());
    // Called on its own, without ShowSelectionFormat, the selection change leaves the object
    // status empty.
    Form().SelectionChanged();
    EXPECT_EQ(Form().ObjectStatus(), "");
}
