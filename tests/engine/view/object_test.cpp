/*
 * Exercises TvlObject's property list, its font-property accessors and its script index methods.
 * The property-list tests add rows by name and flags, look them up with FindProp and Prop, clear
 * them, or hand them to another object. The font tests go through static setters and getters keyed
 * by upper-case names, and the IndexMethods fixture routes script calls over one string list under
 * the prefix MEMO.
 */
#include <gtest/gtest.h>

#include "engine/object.h"
#include "platform/exceptions.h"
#include "platform/graphics/graphics_objects.h"

namespace {

// A subclass that adds nothing, so only base-class behaviour is tested.
class PlainObject : public vl::TvlObject {};

// Names longer than 32 characters are stored cut to 32, while lookups are not cut, so the full
// 40-character name finds nothing. Lookup ignores case but needs the whole name, and with
// duplicate names the earliest row wins.
TEST(ObjectPropList, NamesAreCutTo32AndFoundWithoutRegardToCase) {
    PlainObject o;
    const std::string longName(40, 'A');
    o.AddProperty(longName, vl::pfString);
    o.AddProperty("Font.Name", vl::pfString);
    o.AddProperty("font.name", vl::pfInteger);
    EXPECT_EQ(o.Prop(0).Name.size(), 32u);
    EXPECT_EQ(o.FindProp(longName), nullptr);
    EXPECT_EQ(o.FindProp(longName.substr(0, 32)), &o.Prop(0));
    ASSERT_NE(o.FindProp("FONT.NAME"), nullptr);
    EXPECT_EQ(o.FindProp("FONT.NAME")->PropFlags, vl::pfString);  // the first of two equal names
    EXPECT_EQ(o.FindProp("Font"), nullptr);
    o.ClearPropList();
    EXPECT_EQ(o.PropCount(), 0);
}

// Codes given as a list are kept per item, and a list holding only Null leaves EnumCodes Null. A
// Variant array is taken as it is, and an enum row gets no editor.
TEST(ObjectPropList, EnumPropertiesKeepTheirCodesOrUseTheirNames) {
    PlainObject o;
    o.AddEnumProperty("Style", "a;b;c", {0, 1, 2});
    o.AddEnumProperty("Kind", "x;y", {rtl::Variant::MakeNull()});
    o.AddEnumProperty("Given", "p;q", rtl::Variant::FromArray({10, 20}));
    const vl::TvlPropRec &style = o.Prop(0);
    EXPECT_EQ(style.PropFlags, vl::pfEnum);
    ASSERT_NE(style.Enum, nullptr);
    EXPECT_EQ(style.Enum->Count(), 3);
    EXPECT_EQ((*style.Enum)[2], "c");
    ASSERT_TRUE(style.EnumCodes.IsArray());
    EXPECT_EQ(style.EnumCodes.ArrayHighBound(), 2);
    EXPECT_EQ(rtl::VarToInt(style.EnumCodes.Item(2)), 2);
    EXPECT_TRUE(o.Prop(1).EnumCodes.IsNull());
    EXPECT_EQ(rtl::VarToInt(o.Prop(2).EnumCodes.Item(1)), 20);
    EXPECT_FALSE(static_cast<bool>(style.Editor));
}

// Rows with the same item text share one Enum list object, compared by pointer, while each row
// keeps its own codes.
TEST(ObjectPropList, EqualEnumerationsShareOneListAndDifferentCodesDoNot) {
    PlainObject a;
    PlainObject b;
    a.AddEnumProperty("Style", "a;b;c", {0, 1, 2});
    b.AddEnumProperty("Style", "a;b;c", {0, 1, 2});
    b.AddEnumProperty("Other", "a;b;c", {5, 6, 7});
    EXPECT_EQ(a.Prop(0).Enum, b.Prop(0).Enum);
    EXPECT_EQ(rtl::VarToInt(b.Prop(0).EnumCodes.Item(2)), 2);
    // The same names with other values keep their own values.
    EXPECT_EQ(rtl::VarToInt(b.Prop(1).EnumCodes.Item(2)), 7);
    EXPECT_EQ(rtl::VarToInt(a.Prop(0).EnumCodes.Item(2)), 2);
    EXPECT_EQ(b.Prop(1).Enum->CommaText(), "a,b,c");
    // A record reused for a plain row holds no list.
    a.ClearPropList();
    a.AddProperty("Style", vl::pfString);
    EXPECT_EQ(a.Prop(0).Enum, nullptr);
    EXPECT_TRUE(a.Prop(0).EnumCodes.IsEmpty());
}

// After PassPropList both objects report no rows; the receiver then takes new rows normally and
// finds none of the sender's.
TEST(ObjectPropList, AListHandedOnLeavesItsObjectEmptyAndFillsTheNext) {
    PlainObject from;
    PlainObject to;
    from.AddProperty("Left", vl::pfSize);
    from.AddEnumProperty("Style", "a;b", {0, 1});
    to.AddProperty("Top", vl::pfSize);
    vl::TvlObject::PassPropList(from, to);
    EXPECT_EQ(from.PropCount(), 0);
    EXPECT_EQ(from.FindProp("Left"), nullptr);
    EXPECT_EQ(to.PropCount(), 0);
    to.AddProperty("Width", vl::pfSize);
    ASSERT_EQ(to.PropCount(), 1);
    EXPECT_EQ(to.Prop(0).Name, "Width");
    EXPECT_EQ(to.FindProp("Style"), nullptr);
    // Handing a list to its own object keeps it.
    vl::TvlObject::PassPropList(to, to);
    EXPECT_EQ(to.PropCount(), 1);
}

// Style is a bit set: 3 turns on bold and italic but not underline. FONT.CHARSET is written but
// never read back here.
TEST(ObjectFontProps, ReadAndWriteTheFourFontNames) {
    rtl::TFont font;
    vl::TvlObject::SetFontProp(font, "FONT.NAME", "Courier New");
    vl::TvlObject::SetFontProp(font, "FONT.SIZE", 12);
    vl::TvlObject::SetFontProp(font, "FONT.STYLE", 3);  // italic and bold
    vl::TvlObject::SetFontProp(font, "FONT.COLOR", 0xFF);
    vl::TvlObject::SetFontProp(font, "FONT.CHARSET", 5);
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Size(), 12);
    EXPECT_TRUE(font.Style().Bold);
    EXPECT_TRUE(font.Style().Italic);
    EXPECT_FALSE(font.Style().Underline);
    EXPECT_EQ(font.Color(), 0xFF);

    rtl::Variant result = 1;
    vl::TvlObject::GetFontProp(font, "FONT.STYLE", result);
    EXPECT_EQ(rtl::VarToInt(result), 3);
    vl::TvlObject::GetFontProp(font, "FONT.NAME", result);
    EXPECT_EQ(rtl::VarToStr(result), "Courier New");
    // An unknown font name overwrites the result with Null rather than leaving the earlier name in
    // it.
    vl::TvlObject::GetFontProp(font, "FONT.WIDTH", result);
    EXPECT_TRUE(result.IsNull());
}

class IndexMethods : public ::testing::Test {
protected:
    rtl::Variant Call(const std::string &method, const rtl::Variant &p1 = {}, const rtl::Variant &p2 = {},
                      const rtl::Variant &p3 = {}) {
        // The result starts as Null, so a method that writes nothing reads back as Null; "MEMO" is
        // the prefix that method names must carry.
        rtl::Variant result = rtl::Variant::MakeNull();
        vl::TvlObject::DoIndexMethods(list, method, p1, p2, p3, result, "MEMO");
        return result;
    }
    rtl::TStringList list;
};

// ADD evaluates its argument as an expression before storing it, so "1+2" stores 3 and the quoted
// 'Abc' stores Abc. Clearing an already empty list raises nothing.
TEST_F(IndexMethods, AddEvaluatesItsArgumentAndIndexOfFindsWithoutCase) {
    Call("MEMO.ADD", "1+2");
    Call("MEMO.ADD", "'Abc'");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "3");
    EXPECT_EQ(rtl::VarToInt(Call("MEMO.INDEXOF", "'ABC'")), 1);
    EXPECT_EQ(rtl::VarToInt(Call("MEMO.INDEXOF", "'none'")), -1);
    Call("MEMO.DELETE", "0");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], "Abc");
    Call("MEMO.CLEAR");
    Call("MEMO.CLEAR");
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(IndexMethods, IndexedAccessOnlyForItsOwnList) {
    list.SetText("a\r\nb");
    Call("SETINDEXPROPERTY", "MEMO", 1, "changed");
    EXPECT_EQ(list[1], "changed");
    EXPECT_EQ(rtl::VarToStr(Call("GETINDEXPROPERTY", "MEMO", 0)), "a");
    // Only the name MEMO reaches the list; LINES or a number as the name leaves it untouched and
    // reads Null.
    Call("SETINDEXPROPERTY", "LINES", 0, "other");
    Call("SETINDEXPROPERTY", 7, 0, "other");
    EXPECT_EQ(list[0], "a");
    EXPECT_TRUE(Call("GETINDEXPROPERTY", "LINES", 0).IsNull());
    EXPECT_TRUE(Call("UNKNOWN").IsNull());
}

// Out-of-range indexes for set, get and delete all raise EListError and leave the one line in
// place.
TEST_F(IndexMethods, IndexOutsideTheListRaisesListError) {
    list.SetText("a");
    EXPECT_THROW(Call("SETINDEXPROPERTY", "MEMO", 1, "x"), rtl::EListError);
    EXPECT_THROW(Call("GETINDEXPROPERTY", "MEMO", -1), rtl::EListError);
    EXPECT_THROW(Call("MEMO.DELETE", "5"), rtl::EListError);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
