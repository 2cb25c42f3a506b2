/*
 * Checks a view's property table and its access by name: the rows FillPropList builds and their
 * flags, which rows band and subreport classes lose, which rows get editors from the designer
 * hooks, case-blind SetProperty, GetProperty and CallMethod, unique name numbering, bracket
 * expansion in tags, what WriteToPreparedPage puts in a stream, and the designer menu's Stretched
 * item. Most tests hold a ViewGlobalsGuard, so the links, hooks, modes and current band a test
 * installs are put back when it ends.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/stream_helpers.h"
#include "engine/view/stretcheable.h"
#include "tests/engine/view/view_test_support.h"

namespace {

using vl_test::TestView;

class ViewProperties : public ::testing::Test {
protected:
    vl_test::ViewGlobalsGuard guard;
};

// Reads the table back through PropCount and Prop(i) as name and flag pairs, so a whole table,
// order included, is compared in one expectation.
std::vector<std::pair<std::string, int>> Rows(vl::TvlObject &o) {
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < o.PropCount(); ++i) rows.emplace_back(o.Prop(i).Name, o.Prop(i).PropFlags);
    return rows;
}

TEST_F(ViewProperties, RowsInOrderWithTheirFlags) {
    TestView v;
    v.FillPropList();
    v.FillPropList();  // rebuilt from scratch every time
    const std::vector<std::pair<std::string, int>> expected = {
        {"Name", 257},     {"Left", 128},       {"Top", 128},        {"Width", 128},     {"Height", 128},
        {"Flags", 0},      {"FrameTyp", 2},     {"FrameWidth", 132}, {"FrameColor", 16}, {"FrameStyle", 32},
        {"FillColor", 16}, {"Tag", 320},        {"BandAlign", 32},   {"Visible", 8},     {"Memo", 320},
        {"Memo.Count", 0}, {"Restrictions", 64}};
    EXPECT_EQ(Rows(v), expected);
    // FrameStyle offers six choices, and BandAlign maps its entry at index 7 to the code 7.
    EXPECT_EQ(v.FindProp("FrameStyle")->Enum->Count(), 6);
    EXPECT_EQ(rtl::VarToInt(v.FindProp("BandAlign")->EnumCodes.Item(7)), 7);
}

TEST_F(ViewProperties, BandsAndSubreportsHaveNoFrameFillTagOrAlignmentRows) {
    for (const char *className : {"TvlBandView", "TvlSubReportView"}) {
        TestView v;
        // Only the reported class name differs from the first test, yet the table loses the frame,
        // fill, Tag and BandAlign rows.
        v.className = className;
        v.FillPropList();
        const std::vector<std::pair<std::string, int>> expected = {
            {"Name", 257}, {"Left", 128},  {"Top", 128},  {"Width", 128},    {"Height", 128},
            {"Flags", 0},  {"Visible", 8}, {"Memo", 320}, {"Memo.Count", 0}, {"Restrictions", 64}};
        EXPECT_EQ(Rows(v), expected) << className;
    }
}

TEST_F(ViewProperties, EditorsFollowTheRegisteredHooks) {
    TestView v;
    v.FillPropList();
    // With no hooks registered, none of the three rows has an editor.
    for (const char *row : {"Tag", "Memo", "Restrictions"})
        EXPECT_FALSE(static_cast<bool>(v.FindProp(row)->Editor));

    // Starts at the view, so a null afterwards shows the hook ran and received the argument the
    // editor was called with.
    vl::TvlObject *edited = &v;
    vl::DesignerEditorHooks.MemoEditorHook = [&edited](vl::TvlObject *o) { edited = o; };
    vl::DesignerEditorHooks.AttributesEditorHook = [](vl::TvlObject *) {};
    // Rebuilt after the hooks are set: Memo's editor forwards to MemoEditorHook, Tag gets one
    // through the attributes hook, and Restrictions still has none.
    v.FillPropList();
    ASSERT_TRUE(static_cast<bool>(v.FindProp("Memo")->Editor));
    v.FindProp("Memo")->Editor(nullptr);
    EXPECT_EQ(edited, nullptr);
    EXPECT_TRUE(static_cast<bool>(v.FindProp("Tag")->Editor));
    EXPECT_FALSE(static_cast<bool>(v.FindProp("Restrictions")->Editor));
}

TEST_F(ViewProperties, SetAndGetByNameInAnyCase) {
    TestView v;
    // Names match in any case ("name", "frameWidth", "BANDALIGN"). Setting "Unknown" changes
    // nothing, and reading it gives a null Variant.
    v.SetProperty("name", "Memo5");
    v.SetProperty("Left", 12);
    v.SetProperty("frameWidth", 2.5);
    // 3 is taken as the alignment code and reads back as baCenter.
    v.SetProperty("BANDALIGN", 3);
    v.SetProperty("Visible", false);
    v.SetProperty("Memo", "one\r\ntwo");
    v.SetProperty("Stretched", false);
    v.SetProperty("Tag", "t");
    v.SetProperty("Unknown", 1);
    EXPECT_EQ(v.Name, "Memo5");
    EXPECT_EQ(v.Left, 12);
    EXPECT_FLOAT_EQ(v.FrameWidth, 2.5f);
    EXPECT_EQ(v.BandAlign, vl::baCenter);
    EXPECT_FALSE(v.Visible);
    EXPECT_EQ(v.Flags & vl::flStretched, 0);

    EXPECT_EQ(rtl::VarToStr(v.GetProperty("NAME")), "Memo5");
    // The alignment comes back as a Byte Variant, not as a wider integer.
    EXPECT_EQ(v.GetProperty("BandAlign").VType(), rtl::Variant::Type::Byte);
    // Memo reads back with each line ended by CR LF, so the two-line text gains a trailing "\r\n".
    // DataField answers only the first line. GapX reads 2 although nothing set it.
    EXPECT_EQ(rtl::VarToStr(v.GetProperty("Memo")), "one\r\ntwo\r\n");
    EXPECT_EQ(rtl::VarToStr(v.GetProperty("DataField")), "one");
    EXPECT_EQ(rtl::VarToInt(v.GetProperty("Memo.Count")), 2);
    EXPECT_FALSE(rtl::VarToBool(v.GetProperty("Stretched")));
    EXPECT_EQ(rtl::VarToInt(v.GetProperty("GapX")), 2);
    EXPECT_TRUE(v.GetProperty("Unknown").IsNull());

    // Setting DataField replaces the whole memo with one line. Once the memo is empty, DataField
    // reads as an empty string.
    v.SetProperty("DataField", "Table1.Field");
    EXPECT_EQ(v.Memo.Count(), 1);
    v.Memo.Clear();
    EXPECT_EQ(rtl::VarToStr(v.GetProperty("DATAFIELD")), "");
}

TEST_F(ViewProperties, HideAndShowGoThroughTheVirtualSetter) {
    TestView v;
    // Method names are upper case. HIDE and SHOW set Visible through the overridden SetProperty,
    // as lastSetName shows. MEMO.ADD takes a quoted literal and adds x without its quotes. An
    // unknown method gives null.
    v.CallMethod("HIDE", {}, {}, {});
    EXPECT_FALSE(v.Visible);
    EXPECT_EQ(v.lastSetName, "Visible");
    v.CallMethod("SHOW", {}, {}, {});
    EXPECT_TRUE(v.Visible);
    v.CallMethod("MEMO.ADD", "'x'", {}, {});
    EXPECT_EQ(v.Memo[0], "x");
    EXPECT_TRUE(v.CallMethod("NOSUCH", {}, {}, {}).IsNull());
}

// A minimal stretcheable view that draws nothing and has fixed heights; 77 is the content height
// CALCHEIGHT must report.
class TestStretcheable : public vl::TvlStretcheable {
public:
    void Draw(rtl::TCanvas &) override {}
    int ContentHeight() override { return 77; }
    int FirstLineHeight() override { return 1; }
    int LeftoverHeight() override { return 0; }
};

TEST_F(ViewProperties, CalcHeightAnswersTheContentHeight) {
    TestStretcheable s;
    // CALCHEIGHT answers ContentHeight and leaves OutputStage at 0. The stretcheable still handles
    // base methods such as HIDE.
    EXPECT_EQ(rtl::VarToInt(s.CallMethod("CALCHEIGHT", {}, {}, {})), 77);
    EXPECT_EQ(s.OutputStage, 0);
    s.CallMethod("HIDE", {}, {}, {});
    EXPECT_FALSE(s.Visible);
}

TEST_F(ViewProperties, UniqueNameTakesTheSmallestFreeNumber) {
    TestView v;
    // The number counts up from 1, passing every name ObjectNameInUse reports: with Memo1 and
    // Memo3 taken the result is Memo2. When every name is taken, the view ends with an empty name.
    v.NameStem = "Memo";
    v.Name = "old";
    v.MakeUniqueName();
    EXPECT_EQ(v.Name, "Memo1");  // no report linked: every name is free
    vl::ViewLinks.ObjectNameInUse = [](const std::string &name) {
        return name == "Memo1" || name == "Memo3";
    };
    v.MakeUniqueName();
    EXPECT_EQ(v.Name, "Memo2");
    vl::ViewLinks.ObjectNameInUse = [](const std::string &) { return true; };
    v.MakeUniqueName();
    EXPECT_EQ(v.Name, "");
}

TEST(ViewTag, GroupsAreReplacedAndValuesNotScannedAgain) {
    vl_test::ViewGlobalsGuard guard;
    // The inner text of each bracket group goes to GetMemoValue: A yields "[B]", and any other
    // text is wrapped in angle brackets.
    vl::ViewLinks.GetMemoValue = [](const std::string &e) {
        return e == "A" ? std::string("[B]") : "<" + e + ">";
    };
    // Traced: "[[Q]]" nests, so the inner text is "[Q]"; "a[open" runs to the end and passes
    // "open"; "[]" passes an empty text; a "[" at the very end stays. The "[B]" that A yields is
    // not expanded again, so it never becomes "<B>".
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"[A]", "[B]"},
        {"x[A]y[C]z", "x[B]y<C>z"},
        {"[[Q]]", "<[Q]>"},
        {"a[open", "a<open>"},
        {"[]", "<>"},
        {"end[", "end["},
        {"[A][A]", "[B][B]"},
    };
    // The second round expands texts whose cut at their groups is kept from the first.
    for (int round = 0; round < 2; ++round)
        for (const auto &[text, expanded] : cases) EXPECT_EQ(vl::TvlView::ExpandTag(text), expanded) << text;
}

class WriteToPrepared : public ::testing::Test {
protected:
    // Each test prints with hooks that count script runs, wrap every expression in angle brackets
    // and add a "fired" line before print. The view has a one-line memo and a tag holding one
    // group.
    WriteToPrepared() {
        vl::DocumentMode = vl::dmPrinting;
        vl::ViewLinks.RunScript = [this](vl::TvlView &) { ++scriptRuns; };
        vl::ViewLinks.GetMemoValue = [](const std::string &e) { return "<" + e + ">"; };
        vl::ViewLinks.FireBeforePrint = [](rtl::TStringList &lines, vl::TvlView &) { lines.Add("fired"); };
        v.RecordMode = vl::rmPrepared;
        v.Name = "V";
        v.SetBounds(5, 50, 100, 20);
        v.Memo.SetText("[expr]");
        v.Tag = "id[n]";
    }
    vl_test::ViewGlobalsGuard guard;
    TestView v;
    rtl::TMemoryStream stream;
    int scriptRuns = 0;
};

TEST_F(WriteToPrepared, InvisibleObjectRunsItsScriptAndWritesNothing) {
    // An invisible view still runs its script once but leaves the stream empty.
    v.Visible = false;
    v.WriteToPreparedPage(stream);
    EXPECT_EQ(scriptRuns, 1);
    EXPECT_EQ(stream.Size(), 0);
}

TEST_F(WriteToPrepared, WritesTypeClassNameAndRecordWithExpandedTag) {
    v.WriteToPreparedPage(stream);
    EXPECT_EQ(scriptRuns, 1);
    EXPECT_EQ(v.Tag, "id[n]");  // put back after writing
    // The record follows an otAddIn type byte and the class name. The tag is written expanded,
    // "id[n]" becoming "id<n>", while the view keeps its template tag, and reading ends exactly at
    // the stream's end.
    stream.SetPosition(0);
    EXPECT_EQ(vl::ReadByte(stream), vl::otAddIn);
    EXPECT_EQ(vl::ReadString(stream), "TvlTestView");
    TestView read;
    read.RecordMode = vl::rmPrepared;
    read.LoadFromStream(stream);
    EXPECT_EQ(read.Tag, "id<n>");
    ASSERT_EQ(read.Memo.Count(), 2);
    EXPECT_EQ(read.Memo[0], "[expr]");  // the base writes the lines the events left
    EXPECT_EQ(read.Memo[1], "fired");
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST_F(WriteToPrepared, BuiltInTypesWriteNoClassName) {
    // A built-in type code is followed straight by the record, whose first field is the name "V".
    v.TypeCode = vl::otLine;
    v.WriteToPreparedPage(stream);
    stream.SetPosition(0);
    EXPECT_EQ(vl::ReadByte(stream), vl::otLine);
    EXPECT_EQ(vl::ReadString(stream), "V");
}

TEST_F(WriteToPrepared, BandAlignmentFollowsThePrintingBand) {
    vl_test::FakeBand band;
    band.top = 300;
    band.height = 80;
    band.width = 250;
    vl::CurrentBand = band.AsBand();
    v.BandAlign = vl::baBottom;
    // baBottom moves the view's top to the band's bottom less the view's height: 300 + 80 - 20 =
    // 360. baTop moves it to 300. Each write changes the view itself, not only the bytes written.
    v.WriteToPreparedPage(stream);
    EXPECT_EQ(v.Top, 300 + 80 - 20);
    v.BandAlign = vl::baTop;
    v.WriteToPreparedPage(stream);
    EXPECT_EQ(v.Top, 300);
    v.BandAlign = vl::baWidth;
    v.WriteToPreparedPage(stream);
    EXPECT_EQ(v.Width, 100);  // only a cross band lends its width
    band.type = 19;
    v.WriteToPreparedPage(stream);
    EXPECT_EQ(v.Width, 250);
}

TEST(DesignerInterface, BaseEditorReturnsOkAndChangesNothing) {
    vl::TvlObjEditorForm editor;
    TestView v;
    v.Name = "a";
    // The base editor form answers mrOk without touching the view, and no designer form class is
    // set unless a test sets one.
    EXPECT_EQ(editor.OpenEditor(v), vl::mrOk);
    EXPECT_EQ(v.Name, "a");
    EXPECT_FALSE(static_cast<bool>(vl::DesignerFormClass));
}

TEST(DesignerInterface, StretchedItemTogglesSelectedModifiableObjects) {
    vl_test::ViewGlobalsGuard guard;
    TestView a, b, c, unselected;
    a.Flags = 0;
    b.Flags = 0;
    c.Flags = 0;
    unselected.Flags = 0;
    // c is selected but marked rfDontModify, so the toggle must pass it by; unselected is on the
    // page but not in the selection.
    c.Restrictions = vl::rfDontModify;
    const vl::TvlViewList selection = {&a, &b, &c};

    vl::TvlMenuItems items;
    // AddMenuItems adds a separator and a Stretched item whose check mark mirrors the object's
    // flStretched bit.
    a.AddMenuItems(items, {});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Caption, "-");
    EXPECT_EQ(items[1].Caption, "Stretched");
    EXPECT_FALSE(items[1].Checked);
    items[1].OnClick();  // no designer, nothing selected: nothing to change, nothing breaks
    EXPECT_EQ(a.Flags, 0);

    vl_test::FakePage page;
    page.views = {&a, &b, &c, &unselected};
    vl_test::FakeDesigner designer;
    designer.Page = page.AsPage();
    vl::ActiveDesigner = &designer;
    items.clear();
    // With a designer active, the click wraps the change in BeforeChange and AfterChange ("BA")
    // and sets flStretched on a and b only. A menu built again with the bit set is checked, and
    // its click clears the bit.
    a.AddMenuItems(items, selection);
    items[1].OnClick();
    EXPECT_EQ(designer.calls, "BA");
    EXPECT_EQ(a.Flags, vl::flStretched);
    EXPECT_EQ(b.Flags, vl::flStretched);
    EXPECT_EQ(c.Flags, 0);
    EXPECT_EQ(unselected.Flags, 0);

    items.clear();
    a.AddMenuItems(items, selection);
    EXPECT_TRUE(items[1].Checked);
    items[1].OnClick();
    EXPECT_EQ(a.Flags, 0);
}

}  // namespace
