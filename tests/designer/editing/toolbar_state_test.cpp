/*
 * Checks how a page's selection becomes a selection kind, a set of enabled toolbar controls and a
 * toolbar format of down buttons and field texts. It also checks that the designer window shows
 * that format on its own buttons and combo boxes. The fixture's Add puts views on page 0 and can
 * select them. Enabled chains SelectionKind into CommandStates for a page type. Controls expands
 * command groups through the CommandGroups table, so expectations name groups instead of single
 * controls.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "designer/document/selection.h"
#include "designer/editing/toolbar_state.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_flags.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/picture/picture_view.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

class ToolbarStateTest : public vl_test::DesignerFixture {
protected:
    // Tests add, clear and remove objects on this first page directly, so object indices depend on
    // the order of Add calls.
    ToolbarStateTest() : page_(MakeReport().Pages().Page(0)) {}

    template <typename T>
    T &Add(bool selected) {
        // The page takes ownership, and the object it stores is cast back to T. An unselected
        // object is only placed, which lets a test control object positions apart from the
        // selection.
        auto view = std::make_unique<T>();
        T &added = static_cast<T &>(*page_->Add(std::move(view)));
        if (!selected) return added;
        // Once selectInto is set, selection goes through the document so the window sees it, and
        // the fixture's own selection stays empty.
        if (selectInto != nullptr)
            selectInto->AddToSelection({&added});
        else
            selection.Add(&added);
        return added;
    }

    // The enabled controls for the page's selection.
    std::set<std::string> Enabled(bool clipboardFilled, int pageType = 0) const {
        std::set<std::string> enabled;
        // CommandStates gives each control with an on flag, and only the true ones are kept, so a
        // disabled control and an absent one compare the same.
        for (const auto &[control, on] :
             CommandStates(SelectionKind(page_, selection, clipboardFilled), pageType)) {
            if (on) enabled.insert(control);
        }
        return enabled;
    }

    static std::map<std::string, bool> DownStates(const TvlToolbarFormat &format) {
        std::map<std::string, bool> down;
        // Buttons that are up are copied too, so a test can tell an up button (false) from one the
        // format leaves out (missing key).
        for (const auto &[button, isDown] : format.Down) down[button] = isDown;
        return down;
    }

    TvlPage *page_;
    TvlSelection selection;
    // Where Add selects: the designer window's document once a test has one.
    TvlDesignDocument *selectInto = nullptr;
};

std::set<std::string> Controls(std::initializer_list<TvlCommandGroup> groups) {
    std::set<std::string> controls;
    // A control listed in two chosen groups, or a group passed twice, still appears once because
    // the result is a set.
    for (const TvlCommandGroupRow &row : CommandGroups()) {
        if (std::find(groups.begin(), groups.end(), row.Group) != groups.end())
            controls.insert(row.Controls.begin(), row.Controls.end());
    }
    return controls;
}

}  // namespace

TEST_F(ToolbarStateTest, SelectionKindByCountTypeAndClipboard) {
    // With nothing selected the kind is 0, unless the clipboard is filled, which adds skClipboard
    // on its own.
    EXPECT_EQ(SelectionKind(page_, selection, false), 0);
    EXPECT_EQ(SelectionKind(page_, selection, true), skClipboard);
    // The unselected memo goes first, so the band is Object(1) and the next memo Object(2), the
    // indices the later Remove calls use.
    Add<TvlMemoView>(false);
    Add<TvlBandView>(true);
    EXPECT_EQ(SelectionKind(page_, selection, false), skBand);
    Add<TvlMemoView>(true);
    // Two objects give skMany with no type bit, and the clipboard flag is still ORed in.
    EXPECT_EQ(SelectionKind(page_, selection, true), skMany | skClipboard);
    selection.Remove(page_->Object(1));
    EXPECT_EQ(SelectionKind(page_, selection, false), skText);
    selection.Remove(page_->Object(2));
    Add<TvlPictureView>(true);
    EXPECT_EQ(SelectionKind(page_, selection, false), skOther);
}

TEST_F(ToolbarStateTest, CommandGroupsFollowTheSelection) {
    using G = TvlCommandGroup;
    // Nothing selected, the clipboard filled: only paste.
    EXPECT_EQ(Enabled(true), Controls({G::Paste}));
    EXPECT_TRUE(Enabled(false).empty());

    TvlBandView &band = Add<TvlBandView>(true);
    // A band enables ordering, clipboard and edit commands but neither the frame nor the text
    // group.
    EXPECT_EQ(Enabled(false), Controls({G::OrderAndSnap, G::Cut, G::Copy, G::Delete, G::Edit}));

    selection.Remove(&band);
    Add<TvlPictureView>(true);
    EXPECT_EQ(Enabled(false), Controls({G::Frame, G::OrderAndSnap, G::Cut, G::Copy, G::Delete, G::Edit}));

    page_->Clear();
    selection.Clear();
    Add<TvlMemoView>(true);
    // On a dialog page a text object has no frame.
    EXPECT_EQ(Enabled(false, kDialogPageType),
              Controls({G::Text, G::OrderAndSnap, G::Cut, G::Copy, G::Delete, G::Edit}));
    // Page type 0 is an ordinary page, where the same text object also gets the frame group.
    EXPECT_EQ(Enabled(false, 0),
              Controls({G::Frame, G::Text, G::OrderAndSnap, G::Cut, G::Copy, G::Delete, G::Edit}));

    // Several bands still enable the text and frame groups; the commands skip what they cannot change.
    page_->Clear();
    selection.Clear();
    Add<TvlBandView>(true);
    Add<TvlBandView>(true);
    // With two objects Edit drops out, and the filled clipboard adds Paste.
    EXPECT_EQ(Enabled(true),
              Controls({G::Frame, G::Text, G::OrderAndSnap, G::Cut, G::Copy, G::Paste, G::Delete}));
}

TEST_F(ToolbarStateTest, FormatOfOneObjectFromFrameAndAlignmentBits) {
    TvlMemoView &text = Add<TvlMemoView>(true);
    text.FrameTyp = vlftTop | vlftRight;
    text.FrameWidth = 0.5f;
    text.FillColor = 0x00FF00;
    text.Font.SetName("Times New Roman");
    text.Font.SetSize(12);
    text.Font.SetStyle({.Bold = true, .Underline = true});
    struct Case {
        int alignment;
        std::set<std::string> down;
    };
    // The horizontal values 1, 2 and 3 pick AlB2, AlB3 and AlB4. AlB5 and AlB6 follow the vertical
    // bits, and vltaMiddle with vltaDown together leaves no vertical button down.
    const Case cases[] = {
        {vltaLeft, {"AlB1", "AlB6"}},       {1, {"AlB2", "AlB6"}},
        {2 | vltaMiddle, {"AlB3", "AlB5"}}, {3 | vltaDown | vltaVertical, {"AlB8", "AlB7", "AlB4"}},
        {vltaMiddle | vltaDown, {"AlB1"}},
    };
    rtl::FormatSettings comma = rtl::DefaultFormatSettings();
    // FrameWidth 0.5 must show as "0,5", so the width text follows the settings passed in rather
    // than a fixed separator.
    comma.DecimalSeparator = ',';
    for (const Case &c : cases) {
        text.Alignment = c.alignment;
        const TvlToolbarFormat format = SelectionFormat(page_, selection, comma);
        std::set<std::string> down;
        for (const auto &[button, isDown] : format.Down) {
            if (isDown) down.insert(button);
        }
        std::set<std::string> expected = c.down;
        // The frame bits and bold with underline add the same four buttons to every alignment
        // case.
        expected.insert({"FrB1", "FrB4", "FnB1", "FnB3"});
        EXPECT_EQ(down, expected) << c.alignment;
        EXPECT_EQ(format.FrameWidthText, "0,5");
        EXPECT_EQ(format.FontName, "Times New Roman");
        EXPECT_EQ(format.FontSizeText, "12");
        EXPECT_EQ(format.FillColor, TColorValue(0x00FF00));
    }
}

TEST_F(ToolbarStateTest, FormatOfAPictureASelectionOfSeveralAndABand) {
    TvlPictureView &picture = Add<TvlPictureView>(true);
    picture.FrameTyp = vlftAll;
    TvlToolbarFormat format = SelectionFormat(page_, selection);
    // A picture reports only the four frame buttons, and its unset frame width shows as "1".
    EXPECT_EQ(DownStates(format),
              (std::map<std::string, bool>{{"FrB1", true}, {"FrB2", true}, {"FrB3", true}, {"FrB4", true}}));
    EXPECT_EQ(format.FrameWidthText, "1");
    EXPECT_FALSE(format.FontName.has_value());

    // Picture plus text: the frame, font and alignment buttons the two do not share are reported
    // up. AlB6 is left out entirely, and the font name is present but empty rather than absent as
    // for the picture alone.
    Add<TvlMemoView>(true);
    format = SelectionFormat(page_, selection);
    const std::map<std::string, bool> many = DownStates(format);
    EXPECT_TRUE(many.at("AlB1"));
    for (const char *up : {"FrB1", "FrB2", "FrB3", "FrB4", "FnB1", "FnB2", "FnB3", "AlB4", "AlB5"})
        EXPECT_FALSE(many.at(up)) << up;
    EXPECT_EQ(many.count("AlB6"), 0u);
    EXPECT_EQ(format.FontName, "");
    EXPECT_EQ(format.FrameWidthText, "1");

    page_->Clear();
    selection.Clear();
    Add<TvlBandView>(true);
    format = SelectionFormat(page_, selection);
    // A band yields no buttons at all and no frame width text.
    EXPECT_TRUE(format.Down.empty());
    EXPECT_FALSE(format.FrameWidthText.has_value());
}

TEST_F(ToolbarStateTest, TheWindowShowsTheSelectionOnItsControls) {
    TvlDesignerForm form(vl::MasterReport, true);
    form.ShowPage(0);
    // From here on Add selects in the window's document, which is what ShowSelectionFormat reads.
    selectInto = &form.Document();
    TvlMemoView &text = Add<TvlMemoView>(true);
    text.Font.SetName("Courier New");
    text.Font.SetSize(14);
    text.Font.SetStyle({.Italic = true});
    text.Alignment = 2;
    form.ShowSelectionFormat();
    // ShowSelectionFormat must leave its updating guard cleared when it returns.
    EXPECT_FALSE(form.ToolbarUpdating());
    EXPECT_TRUE(form.Button("FnB2")->Down());
    EXPECT_FALSE(form.Button("FnB1")->Down());
    // Alignment 2 puts AlB3 down, as in the format test.
    EXPECT_TRUE(form.Button("AlB3")->Down());
    EXPECT_EQ(form.ComponentAs<QComboBox>("C3")->currentText(), "14");
    EXPECT_EQ(form.ComponentAs<QComboBox>("C4")->currentText(), "1");
    EXPECT_TRUE(form.Item("N36")->isEnabled());
    EXPECT_FALSE(form.Item("N13")->isEnabled());

    // Deselecting the only object and re-running EnableCommands disables the selection controls
    // again.
    form.Document().ToggleSelected(&text);
    form.EnableCommands();
    EXPECT_FALSE(form.Item("N36")->isEnabled());
    EXPECT_FALSE(form.Button("FnB2")->isEnabled());
}
