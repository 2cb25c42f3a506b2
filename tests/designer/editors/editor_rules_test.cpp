/*
 * Checks the editor's free rule functions without a designer window. They cover recognising a
 * default script, reading an error place from a compiler message, and reading stored editor
 * settings with fallbacks. Also covered are splitter clamping, which objects have a memo pane, the
 * lock and restriction rules, the choice of editor by object and band type, and how font dialog
 * changes are merged. Each test builds its inputs inline, mostly from tables, and compares the
 * returned values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "designer/editors/editor_hook_rules.h"
#include "designer/editors/editor_rules.h"
#include "designer/base/designer_globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/control.h"
#include "engine/objects/line_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/picture/picture_view.h"

using namespace vl;

namespace {

// Splits text into lines with SetText, since the script rules work on line lists.
rtl::TStringList Lines(const std::string &text) {
    rtl::TStringList lines;
    lines.SetText(text);
    return lines;
}

}  // namespace

// Loose ignores case, blank lines and spacing, and accepts begin and end on one line. ExactLines
// accepts only lowercase begin, one blank or whitespace-only line, then end, with spaces around
// each allowed; two or four lines fail it. An empty list passes both, and any statement or text
// after end fails both.
TEST(EditorRules, DefaultScriptUnderBothRules) {
    struct Case {
        const char *text;
        bool loose;
        bool exact;
    };
    const Case cases[] = {
        {"", true, true},
        {kDefaultScriptText, true, true},
        {"begin\r\n\r\nend", true, true},
        {" begin \r\n\t\r\n end", true, true},
        {"BEGIN END", true, false},
        {"Begin\r\n\r\nEnd", true, false},
        {"begin\r\nend", true, false},
        {"begin\r\n\r\n\r\nend", true, false},
        {"begin\r\n  x := 1;\r\nend", false, false},
        {"begin end;", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsDefaultScript(Lines(c.text), TvlDefaultScriptRule::Loose), c.loose) << c.text;
        EXPECT_EQ(IsDefaultScript(Lines(c.text), TvlDefaultScriptRule::ExactLines), c.exact) << c.text;
    }
}

TEST(EditorRules, ErrorPlaceFromTheCompilersLine) {
    struct Case {
        const char *line;
        TvlScriptErrorPlace place;
    };
    const Case cases[] = {
        {"Line 3/7: Undeclared identifier", {3, 7}},
        {"Line 12/1: Expected ';'", {12, 1}},
        {"Line 4/0: Unexpected end of script", {4, 0}},
        {"Syntax error", {0, 1}},
        {"Line x/2: bad", {0, 2}},
        {"Line 2/: bad", {2, 0}},
        {"Line 5/9", {5, 9}},
        {"", {0, 1}},
    };
    for (const Case &c : cases) EXPECT_EQ(ParseScriptErrorPlace(c.line), c.place) << c.line;
}

// An empty store yields the default settings, and valid values come back unchanged, including a
// script size of 200. Sizes of 0, -3, 201, 12.5 or a word fall back to 10, and a splitter position
// of -40 falls back to 100.
TEST(EditorRules, StoredSettingsTheEditorCannotUseReadAsDefaults) {
    const std::string section = "Form\\TvlDesignerForm";
    rtl::TMemorySettings empty;
    EXPECT_EQ(ReadEditorSettings(empty, section), TvlEditorSettings{});

    rtl::TMemorySettings good;
    good.WriteString(section, "TextFontName", "Times New Roman");
    good.WriteInteger(section, "TextFontSize", 14);
    good.WriteString(section, "ScriptFontName", "Liberation Mono");
    good.WriteInteger(section, "ScriptFontSize", 200);
    good.WriteBool(section, "UseDefaultFont", false);
    good.WriteInteger(section, "SplitterPos", 250);
    EXPECT_EQ(ReadEditorSettings(good, section),
              (TvlEditorSettings{"Times New Roman", 14, "Liberation Mono", 200, false, 250}));

    for (const char *badSize : {"0", "-3", "201", "12.5", "big"}) {
        rtl::TMemorySettings bad;
        bad.WriteString(section, "TextFontSize", badSize);
        bad.WriteString(section, "ScriptFontSize", badSize);
        bad.WriteString(section, "SplitterPos", "-40");
        const TvlEditorSettings read = ReadEditorSettings(bad, section);
        EXPECT_EQ(read.TextFontSize, 10) << badSize;
        EXPECT_EQ(read.ScriptFontSize, 10) << badSize;
        EXPECT_EQ(read.SplitterPos, 100);
    }
}

TEST(EditorRules, SplitterStaysInsideTheWindow) {
    // toolbar 33, client 450, splitter 2: the splitter's top runs from 33 to 448.
    EXPECT_EQ(ClampSplitterPos(100, 33, 450, 2), 100);
    // The upper bound is the client height less the splitter: 450 - 2 = 448.
    EXPECT_EQ(ClampSplitterPos(5000, 33, 450, 2), 448);
    EXPECT_EQ(ClampSplitterPos(0, 33, 450, 2), 33);
    // When the client height (20) is below the toolbar, the toolbar bound wins and 33 comes back.
    EXPECT_EQ(ClampSplitterPos(100, 33, 20, 2), 33);
}

TEST(EditorRules, BandsAndControlsHaveTheScriptPaneOnly) {
    EXPECT_TRUE(HasMemoPane(TvlMemoView()));
    EXPECT_TRUE(HasMemoPane(TvlPictureView()));
    EXPECT_TRUE(HasMemoPane(TvlLineView()));
    EXPECT_FALSE(HasMemoPane(TvlBandView()));
    EXPECT_FALSE(HasMemoPane(TvlControl()));
}

// A null view is never editable. Across these pairs the view is editable unless the lock has
// dlEditObject or the restriction is rfDontEditContents; dlChangeProperties, rfDontModify and
// rfDontEditMemo do not block it. ChooseEditAction refuses in exactly the same cases.
TEST(EditorHookRules, LockAndContentsRestrictionGateTheEditors) {
    TvlMemoView text;
    EXPECT_FALSE(CanEditView(nullptr, 0));
    for (const uint16_t lock : {uint16_t(0), dlEditObject, dlChangeProperties}) {
        for (const uint16_t restriction : {uint16_t(0), rfDontEditContents, rfDontModify, rfDontEditMemo}) {
            text.Restrictions = restriction;
            const bool expected = (lock & dlEditObject) == 0 && restriction != rfDontEditContents;
            EXPECT_EQ(CanEditView(&text, lock), expected) << lock << " " << restriction;
            EXPECT_EQ(ChooseEditAction(&text, lock) != TvlEditAction::Refused, expected);
        }
    }
}

// Memos and pictures get their object editor and a subreport a jump to its page. Band types 5, 8
// and 11 get the band editor, 16 the group editor and 19 the cross band editor; the other listed
// types get none. rfDontEditContents turns every band into Refused, even types with no editor.
TEST(EditorHookRules, EditChoosesByObjectAndBandType) {
    EXPECT_EQ(ChooseEditAction(nullptr, 0), TvlEditAction::Refused);
    EXPECT_EQ(ChooseEditAction(std::make_unique<TvlMemoView>().get(), 0), TvlEditAction::ObjectEditor);
    EXPECT_EQ(ChooseEditAction(std::make_unique<TvlPictureView>().get(), 0), TvlEditAction::ObjectEditor);
    EXPECT_EQ(ChooseEditAction(std::make_unique<TvlSubReportView>().get(), 0), TvlEditAction::SubreportPage);
    struct Case {
        int bandType;
        TvlEditAction action;
    };
    const Case cases[] = {
        {0, TvlEditAction::NoEditor},   {2, TvlEditAction::NoEditor},    {5, TvlEditAction::BandEditor},
        {8, TvlEditAction::BandEditor}, {11, TvlEditAction::BandEditor}, {16, TvlEditAction::GroupEditor},
        {17, TvlEditAction::NoEditor},  {18, TvlEditAction::NoEditor},   {19, TvlEditAction::CrossBandEditor},
        {22, TvlEditAction::NoEditor},
    };
    for (const Case &c : cases) {
        TvlBandView band;
        band.SetBandType(c.bandType);
        EXPECT_EQ(ChooseEditAction(&band, 0), c.action) << c.bandType;
        band.Restrictions = rfDontEditContents;
        EXPECT_EQ(ChooseEditAction(&band, 0), TvlEditAction::Refused);
    }
}

// The merge compares the font the dialog started from with the one it returned and copies onto
// each target only the properties that differ.
TEST(EditorHookRules, FontMergeCopiesOnlyWhatTheDialogChanged) {
    rtl::TFont arial;
    arial.SetName("Arial");
    arial.SetSize(10);
    rtl::TFont times;
    times.SetName("Times New Roman");
    times.SetSize(12);
    times.SetStyle({.Bold = true});
    rtl::TFont courier;
    courier.SetName("Courier New");
    courier.SetSize(8);
    courier.SetColor(rtl::clRed);

    // The dialog started from the last font and only its size changed.
    rtl::TFont chosen = courier;
    // Only the size differs, so all three fonts take 16 and keep their names, the bold style and
    // the red color.
    chosen.SetSize(16);
    for (rtl::TFont *font : {&arial, &times, &courier}) MergeFontChanges(courier, chosen, *font);
    EXPECT_EQ(arial.Name(), "Arial");
    EXPECT_EQ(times.Name(), "Times New Roman");
    EXPECT_EQ(courier.Name(), "Courier New");
    for (const rtl::TFont *font : {&arial, &times, &courier}) EXPECT_EQ(font->Size(), 16);
    EXPECT_TRUE(times.Style().Bold);
    EXPECT_EQ(arial.Color(), rtl::clBlack);
    EXPECT_EQ(courier.Color(), rtl::clRed);

    // Now charset and style differ; arial takes both and keeps the size 16 from the earlier merge.
    rtl::TFont charsetChosen = courier;
    charsetChosen.SetCharset(rtl::RUSSIAN_CHARSET);
    charsetChosen.SetStyle({.Italic = true});
    MergeFontChanges(courier, charsetChosen, arial);
    EXPECT_EQ(arial.Charset(), rtl::RUSSIAN_CHARSET);
    EXPECT_TRUE(arial.Style().Italic);
    EXPECT_EQ(arial.Size(), 16);
}
