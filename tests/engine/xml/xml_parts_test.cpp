/*
 * Unit tests of the XML export's building blocks: the OnBeforePrint procedure text made from a
 * memo's script, the tagged byte blob of the data dictionary, unit and text conversions, and the
 * mappings of frame, restriction and band values onto the exported format's numbers. Each test
 * calls a free function of vl directly and compares its whole result, so no report or file is
 * needed.
 */
#include <gtest/gtest.h>

#include "engine/dictionary/data_dictionary.h"
#include "engine/memo/memo_flags.h"
#include "engine/view/view.h"
#include "engine/xml/xml_dictionary.h"
#include "engine/xml/xml_export.h"
#include "engine/xml/xml_objects.h"
#include "engine/xml/xml_script.h"
#include "engine/xml/xml_writer.h"

namespace {

// Builds a string list from literals, so that expected text can be written inline and compared
// through Text().
rtl::TStringList Lines(std::initializer_list<const char *> texts) {
    rtl::TStringList list;
    for (const char *text : texts) list.Add(text);
    return list;
}

// One script, and the lines AppendProcedureBlock must write after its fixed four-line header.
struct ScriptCase {
    std::vector<const char *> script;
    std::vector<const char *> block;  // after the four header lines
};

TEST(XmlScriptText, ProcedureBlocks) {
    const std::vector<ScriptCase> cases = {
        // A script that is its own block keeps it; its last line ends the procedure.
        {{"begin", "  x := 1;", "end"}, {"  x := 1;", "  end", "end;", ""}},
        // The test is case-sensitive: "Begin" is an ordinary first line.
        {{"Begin", "  x := 1;", "end"}, {"Begin", "  x := 1;", "end", "  end", "end;", ""}},
        {{"Stop;"}, {"Stop;", "  end", "end;", ""}},
        {{"a;", "b;"}, {"a;", "b;", "  end", "end;", ""}},
        {{"begin", "end"}, {"  end", "end;", ""}},
    };
    // Each case's expected output is the shared header followed by its block; the first script
    // line is streamed on failure to name the case.
    for (const ScriptCase &c : cases) {
        rtl::TStringList script;
        for (const char *line : c.script) script.Add(line);
        rtl::TStringList lines;
        vl::AppendProcedureBlock(script, "Memo1", lines);
        rtl::TStringList expected = Lines({"procedure Memo1OnBeforePrint(Sender: TvlComponent);", "begin",
                                           "  with Memo1, Engine do", "  begin"});
        for (const char *line : c.block) expected.Add(line);
        EXPECT_EQ(lines.Text(), expected.Text()) << c.script[0];
    }
    // An empty script adds no lines at all, not even the header.
    rtl::TStringList lines;
    vl::AppendProcedureBlock(rtl::TStringList(), "Memo1", lines);
    EXPECT_EQ(lines.Count(), 0);
}

TEST(XmlDictionaryBlob, TaggedStrings) {
    vl::TvlDataDictionary dictionary;
    EXPECT_EQ(vl::XmlDictionaryBlob(dictionary),
              (std::vector<uint8_t>{8,   'D', 'a', 't', 'a', 's', 'e', 't', 's', 14, 0, 9,
                                    'V', 'a', 'r', 'i', 'a', 'b', 'l', 'e', 's', 14, 0}));

    // A 256-byte value and a two-byte UTF-8 name exercise lengths beyond one byte and non-ASCII
    // names.
    dictionary.VariableList.SetValue("\xC3\xA4", std::string(256, 'x'));
    const std::vector<uint8_t> blob = vl::XmlDictionaryBlob(dictionary);
    std::vector<uint8_t> expected{8,   'D', 'a', 't', 'a', 's', 'e', 't', 's', 14,   0,    9,
                                  'V', 'a', 'r', 'i', 'a', 'b', 'l', 'e', 's', 14,   1,    4,
                                  'N', 'a', 'm', 'e', 20,  2,   0,   0,   0,   0xC3, 0xA4, 5,
                                  'V', 'a', 'l', 'u', 'e', 12,  0,   1,   0,   0};
    expected.insert(expected.end(), 256, 'x');
    expected.insert(expected.end(), {0, 0});
    EXPECT_EQ(blob, expected);

    dictionary.VariableList.Clear();
    dictionary.VariableList.SetValue("N", 12);
    const std::vector<uint8_t> shortBlob = vl::XmlDictionaryBlob(dictionary);
    // The empty blob is 23 bytes and its last byte is the variable count, so offset 22 starts the
    // tail at that count; the number 12 shows up as its decimal text.
    const std::vector<uint8_t> tail(shortBlob.begin() + 22, shortBlob.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{1,   4,   'N', 'a', 'm', 'e', 6,   1,   'N', 5, 'V',
                                          'a', 'l', 'u', 'e', 6,   2,   '1', '2', 0,   0}));
}

TEST(XmlWriter, Conversions) {
    // A4 in layout units (2100 and 2970 tenths of a millimetre on the printer layer).
    EXPECT_EQ(vl::MillimetresFromLayoutUnits(758), 210);
    // Results are whole millimetres; 18 units already give 5.
    EXPECT_EQ(vl::MillimetresFromLayoutUnits(1071), 297);
    EXPECT_EQ(vl::MillimetresFromLayoutUnits(0), 0);
    EXPECT_EQ(vl::MillimetresFromLayoutUnits(18), 5);
    EXPECT_EQ(vl::HexBytes({0x00, 0xAB, 0x7F}), "00AB7F");
    EXPECT_EQ(vl::XmlAttributeText("a&b<c>\"d\"\r\n\te"), "a&#38;b&#60;c&#62;&#34;d&#34;&#13;&#10;&#9;e");
    // The explicit length keeps the embedded zero byte; it and the other control characters except
    // tab, CR and LF are dropped.
    EXPECT_EQ(vl::XmlAttributeText(std::string("x\0y\x0B\x0C\x1Fz", 7)), "xyz");
}

TEST(XmlWriter, BitSetsOfTheExportedFormat) {
    EXPECT_EQ(vl::XmlFrameLines(vl::vlftLeft), 1);
    EXPECT_EQ(vl::XmlFrameLines(vl::vlftRight), 2);
    EXPECT_EQ(vl::XmlFrameLines(vl::vlftTop), 4);
    EXPECT_EQ(vl::XmlFrameLines(vl::vlftBottom), 8);
    EXPECT_EQ(vl::XmlFrameLines(vl::vlftAll), 15);
    EXPECT_EQ(vl::XmlRestrictions(vl::rfDontEditMemo), 1);
    // Different flag sets can map to the same exported bit: rfDontEditMemo and this pair both give
    // 1.
    EXPECT_EQ(vl::XmlRestrictions(vl::rfDontModify | vl::rfDontEditContents), 1);
    EXPECT_EQ(vl::XmlRestrictions(vl::rfDontSize | vl::rfDontMove | vl::rfDontDelete), 14);
    EXPECT_EQ(vl::XmlBandAlign(vl::baRest), 4);
    EXPECT_EQ(vl::XmlBandAlign(vl::baTop), 0);
    // baWidth maps to the same number as baRest.
    EXPECT_EQ(vl::XmlBandAlign(vl::baWidth), 4);
    EXPECT_EQ(vl::XmlBandAlign(vl::baBottom), 5);
    // Band numbers outside the named ones, here 13 and 23, yield a null name rather than a string.
    EXPECT_EQ(vl::XmlBandElementName(13), nullptr);
    EXPECT_STREQ(vl::XmlBandElementName(12), "TvlFooter");
    EXPECT_STREQ(vl::XmlBandElementName(21), "TvlChild");
    EXPECT_EQ(vl::XmlBandElementName(23), nullptr);
}

TEST(XmlWriter, PasswordBytesAsReferences) {
    EXPECT_EQ(vl::XmlPasswordText("ab"), "&#225;&#226;");
    // The number of references need not match the bytes given: three bytes give one here.
    EXPECT_EQ(vl::XmlPasswordText(std::string("\x81\x9F\x8A", 3)), "&#10;");
    EXPECT_EQ(vl::XmlPasswordText("\xA6"), "&#38;");
}

}  // namespace
