/*
 * Tests TStringList through its public calls: index edits with attached object pointers, bounds
 * errors, sorted mode with its duplicate policies, splitting and joining through Text and
 * CommaText, name=value pairs, copying between lists, and streams and files. The helpers turn a
 * list into a vector so a whole list compares at once, build an unsorted list from literals, and
 * catch EListError to return its message. The last test switches the engine code page to CP936 and
 * sets UTF-8 again at its end, since the setting is shared by later tests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "platform/stream.h"
#include "platform/string_list.h"

using namespace rtl;

namespace {

// Copies the lines in iteration order, so one EXPECT_EQ compares the whole list and gtest prints
// both sides on a mismatch.
std::vector<std::string> Lines(const TStringList &list) {
    return {list.begin(), list.end()};
}

TStringList ListOf(std::initializer_list<std::string> lines) {
    TStringList list;
    for (const std::string &line : lines) list.Add(line);
    return list;
}

// Returns the message of an EListError the action throws, or "no error" if it returns normally;
// any other exception escapes and fails the test.
std::string ListErrorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const EListError &e) {
        return e.Message();
    }
    return "no error";
}

}  // namespace

// Objects travel with their lines: AddObject returns the new index, InsertObject shifts later
// lines up, and Insert without an object leaves nullptr.
TEST(StringListTest, EditsKeepObjectsWithTheirLines) {
    int one = 1, two = 2, three = 3;
    TStringList list;
    EXPECT_EQ(list.AddObject("one", &one), 0);
    EXPECT_EQ(list.AddObject("three", &three), 1);
    list.InsertObject(1, "two", &two);
    list.Insert(3, "four");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(list.Objects(2), &three);
    EXPECT_EQ(list.Objects(3), nullptr);

    list.Move(0, 2);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"two", "three", "one", "four"}));
    EXPECT_EQ(list.Objects(2), &one);
    list.Exchange(0, 3);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"four", "three", "one", "two"}));
    EXPECT_EQ(list.Objects(3), &two);
    // Deleting index 1 shifts the later lines down, so two moves from index 3 to 2.
    list.Delete(1);
    EXPECT_EQ(list[1], "one");
    EXPECT_EQ(list.IndexOfObject(&two), 2);
    list.Set(0, "FOUR");
    EXPECT_EQ(list.IndexOf("four"), 0);  // without regard to case
    EXPECT_EQ(list.IndexOf("five"), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Insert accepts index Count to append, so 3 is its first bad index on two lines, while reads,
// Delete, Exchange and Move already reject 2. The final count shows no failed call changed the
// list.
TEST(StringListTest, IndexErrorsNameTheIndex) {
    TStringList list = ListOf({"a", "b"});
    EXPECT_EQ(ListErrorOf([&] { list.Strings(2); }), "List index out of bounds (2)");
    EXPECT_EQ(ListErrorOf([&] { list.Delete(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(ListErrorOf([&] { list.Insert(3, "x"); }), "List index out of bounds (3)");
    EXPECT_EQ(ListErrorOf([&] { list.Objects(5); }), "List index out of bounds (5)");
    EXPECT_EQ(ListErrorOf([&] { list.Exchange(0, 2); }), "List index out of bounds (2)");
    EXPECT_EQ(ListErrorOf([&] { list.Move(0, 2); }), "List index out of bounds (2)");
    EXPECT_EQ(list.Count(), 2);
}

// Switching to sorted reorders the existing lines without regard to case and carries objects
// along, so pear keeps its marker at index 2.
TEST(StringListTest, SortedListsKeepOrderAndHandleDuplicates) {
    int marker = 0;
    TStringList list;
    list.AddObject("pear", &marker);
    list.Add("Apple");
    list.Add("banana");
    list.SetSorted(true);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Apple", "banana", "pear"}));
    EXPECT_EQ(list.Objects(2), &marker);

    // cherry sorts between banana (1) and pear, so Add returns 2 and pear moves to 3.
    EXPECT_EQ(list.Add("cherry"), 2);
    EXPECT_EQ(list.Add("APPLE"), 0);  // Duplicates::Ignore: nothing added
    EXPECT_EQ(list.Count(), 4);
    int index = -1;
    // Find on a sorted list gives the match's index; on a miss it sets index to where the text
    // would go: coconut falls after cherry (2), giving 3.
    EXPECT_TRUE(list.Find("PEAR", index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(list.Find("coconut", index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(list.IndexOf("Cherry"), 2);
    EXPECT_EQ(list.IndexOf("kiwi"), -1);

    // Under Error a duplicate Add throws, and Insert, Set and Move throw on a sorted list because
    // they would place text at a chosen index; the last check shows no failed call changed the
    // list.
    list.SetDuplicates(Duplicates::Error);
    EXPECT_EQ(ListErrorOf([&] { list.Add("Banana"); }), "String list does not allow duplicates");
    EXPECT_EQ(ListErrorOf([&] { list.Insert(0, "zz"); }), "Operation not allowed on sorted string list");
    EXPECT_EQ(ListErrorOf([&] { list.Set(0, "zz"); }), "Operation not allowed on sorted string list");
    EXPECT_EQ(ListErrorOf([&] { list.Move(0, 1); }), "Operation not allowed on sorted string list");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Apple", "banana", "cherry", "pear"}));

    // With Accept all three banana spellings are kept; b sorts before them at 1, so they fill 2 to
    // 4 and Find reports the lowest.
    list.SetDuplicates(Duplicates::Accept);
    list.Add("b");
    list.Add("BANANA");
    list.Add("banana");
    EXPECT_TRUE(list.Find("banana", index));
    EXPECT_EQ(index, 2);  // the first of the equal lines
    EXPECT_EQ(list[1], "b");
}

// Unsorted, Find compares every line in order without regard to case; on a miss index becomes
// Count, here 3.
TEST(StringListTest, FindOnAnUnsortedListSearchesEveryLine) {
    TStringList list = ListOf({"zeta", "alpha", "mu"});
    int index = -1;
    EXPECT_TRUE(list.Find("ALPHA", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.Find("beta", index));
    EXPECT_EQ(index, 3);
}

// Text adds CRLF after every line, the last and empty ones included. SetText splits on CRLF, lone
// LF and lone CR; a final break adds no empty line, yet one bare break gives one empty line.
TEST(StringListTest, TextEndsEveryLineWithCrLf) {
    EXPECT_EQ(ListOf({"a", "", "b"}).Text(), "a\r\n\r\nb\r\n");
    EXPECT_EQ(TStringList().Text(), "");

    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR is two breaks
        {"\n", {""}},
        {"", {}},
        {std::string("a\0b", 3), {std::string("a\0b", 3)}},  // a NUL byte is kept
    };
    // Each case starts from a one-line list, so it also shows that SetText drops the old content.
    for (const Case &c : cases) {
        TStringList list = ListOf({"old"});
        list.SetText(c.text);
        EXPECT_EQ(Lines(list), c.lines) << c.text;
    }
}

// A line splits at its first '=', so Expr=a=b has the value a=b; names match without regard to
// case. A line without '=' has an empty name, and a missing name and an empty value both give "",
// so only IndexOfName tells them apart.
TEST(StringListTest, NamesAndValues) {
    TStringList list = ListOf({"Left=10", "Top=20", "plain", "Empty=", "Expr=a=b"});
    EXPECT_EQ(list.Names(0), "Left");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.Values("top"), "20");
    EXPECT_EQ(list.Values("Expr"), "a=b");
    EXPECT_EQ(list.Values("Empty"), "");
    EXPECT_EQ(list.Values("missing"), "");
    EXPECT_EQ(list.IndexOfName("EMPTY"), 3);
    EXPECT_EQ(list.IndexOfName("plain"), -1);

    // SetValue rewrites the line with the spelling passed in, appends name=value for a new name,
    // and deletes the line for an empty value: Width makes six lines, Left's removal leaves five.
    list.SetValue("TOP", "30");
    EXPECT_EQ(list[1], "TOP=30");
    list.SetValue("Width", "5");
    EXPECT_EQ(list[5], "Width=5");
    list.SetValue("Left", "");
    EXPECT_EQ(list.IndexOfName("Left"), -1);
    EXPECT_EQ(list.Count(), 5);

    // On a sorted list a new name goes through sorted insertion, so a=0 lands first, while b=9
    // replaces b=1 in its slot.
    TStringList sorted = ListOf({"b=1", "c=2"});
    sorted.SetSorted(true);
    sorted.SetValue("b", "9");
    sorted.SetValue("a", "0");
    EXPECT_EQ(Lines(sorted), (std::vector<std::string>{"a=0", "b=9", "c=2"}));
}

// CommaText quotes an item holding a blank, a quote or a comma, or an empty item, doubling inner
// quotes. SetCommaText splits at commas and unquoted blanks, trims blanks around items, ends an
// item at a closing quote, and drops the empty item after a final comma.
TEST(StringListTest, CommaTextQuotesWhatWouldNotReadBack) {
    EXPECT_EQ(ListOf({"a", "b c", "d\"e", "", "f,g", "h"}).CommaText(),
              "a,\"b c\",\"d\"\"e\",\"\",\"f,g\",h");
    // A lone empty item needs its quotes; bare, the result would be "", which reads back as no
    // items.
    EXPECT_EQ(ListOf({""}).CommaText(), "\"\"");
    EXPECT_EQ(ListOf({"a", ""}).CommaText(), "a,\"\"");
    EXPECT_EQ(TStringList().CommaText(), "");

    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a,b", {"a", "b"}},
        {"a b", {"a", "b"}},  // a blank outside quotes separates
        {" a , b ", {"a", "b"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"d\"\"e\"", {"d\"e"}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {"\"\"", {""}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"\"abc", {"abc"}},  // an unclosed quote keeps all of its text
        {std::string("a\0b", 3), {"a", "b"}},
        {"", {}},
    };
    for (const Case &c : cases) {
        TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(Lines(list), c.lines) << c.text;
    }

    // Round trip: blanks, quotes and empty items in the middle all read back unchanged from the
    // list's own CommaText.
    const TStringList original = ListOf({"x y", "", "q\"", "", "z"});
    TStringList copy;
    copy.SetCommaText(original.CommaText());
    EXPECT_EQ(Lines(copy), Lines(original));
}

// Assign replaces the target's lines and objects, so old is gone and b keeps its marker.
// AddStrings into a sorted list sorts each line, and adding the list to itself under the default
// Ignore policy adds nothing.
TEST(StringListTest, AssignAndAddStrings) {
    int marker = 0;
    TStringList source;
    source.AddObject("b", &marker);
    source.Add("a");
    TStringList target = ListOf({"old"});
    target.Assign(source);
    EXPECT_EQ(Lines(target), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(target.Objects(0), &marker);

    TStringList sorted;
    sorted.SetSorted(true);
    sorted.AddStrings(source);
    sorted.AddStrings(sorted);  // duplicates are ignored
    EXPECT_EQ(Lines(sorted), (std::vector<std::string>{"a", "b"}));
}

// SaveToStream writes at the stream's current position, with no header and the bytes unchanged,
// each line ended by CRLF; LoadFromStream reads from the current position, so setting it to 4
// skips the prefix.
TEST(StringListTest, StreamsAndFilesKeepTheBytes) {
    SetEngineCodePage(CodePage::Cp936);
    const std::string chinese = "\xD6\xD0\xCE\xC4";
    TStringList list = ListOf({chinese, "second"});

    TMemoryStream stream;
    stream.WriteBuffer("head", 4);
    list.SaveToStream(stream);
    EXPECT_EQ(std::string(stream.Bytes().begin() + 4, stream.Bytes().end()), chinese + "\r\nsecond\r\n");
    stream.SetPosition(4);
    TStringList read;
    read.LoadFromStream(stream);
    EXPECT_EQ(Lines(read), Lines(list));

    QTemporaryDir dir;
    const std::string fileName = QDir(dir.path()).filePath("list.txt").toStdString();
    list.SaveToFile(fileName);
    TStringList fromFile;
    fromFile.LoadFromFile(fileName);
    EXPECT_EQ(Lines(fromFile), Lines(list));
    // A failed LoadFromFile throws EFOpenError and keeps the previous lines.
    EXPECT_THROW(fromFile.LoadFromFile(fileName + ".missing"), EFOpenError);
    EXPECT_EQ(Lines(fromFile), Lines(list));
    SetEngineCodePage(CodePage::Utf8);
}
