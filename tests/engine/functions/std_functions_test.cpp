#include <string>

#include "engine/functions/function_hosts.h"
#include "fake_function_hosts.h"
#include "library_fixture.h"
#include "platform/exceptions.h"

namespace {

using StdFunctions = LibraryFixture;

struct PrintCase {
    const char *expression;
    const char *printed;
};

TEST_F(StdFunctions, EveryFunctionPrintsItsValue) {
    values["AMOUNT"] = rtl::Variant(1234567);
    values["NAME"] = rtl::Variant("  mARY ann ");
    const PrintCase cases[] = {
        // Strings.
        {"POS('b', 'abc')", "2"},
        {"POS('B', 'abc')", "0"},
        {"POS('', 'abc')", "0"},
        {"POS('c', 'abcabc')", "3"},
        {"NAMECASE('jOHN')", "John"},
        {"NAMECASE('')", ""},
        {"NAMECASE('éCOLE')", "École"},  // the first character takes two bytes
        {"NAMECASE(TRIM([Name]))", "Mary ann"},
        {"LENGTH(123)", "3"},
        {"LENGTH('')", "0"},
        {"LENGTH([Name])", "11"},
        {"LOWERCASE('AbC ÄÖ')", "abc äö"},
        {"UPPERCASE('abc é')", "ABC É"},
        {"TRIM('  a b  ')", "a b"},
        {"TRIM([Name]) + '|'", "mARY ann|"},
        // Formatting.
        {"FORMATFLOAT('0.00', 3.14159)", "3.14"},
        {"FORMATFLOAT('#,##0', [Amount])", "1,234,567"},
        {"FORMATFLOAT('0', '12')", "12"},
        {"FORMATDATETIME('yyyy-mm-dd', STRTODATE('05.03.2020'))", "2020-03-05"},
        {"FORMATDATETIME('hh:nn', 0.75)", "18:00"},
        {"FORMATTEXT('000-000', '123456')", "123-456"},
        {"FORMATTEXT('000-000', 12)", "12 -   "},
        {"FORMATTEXT('(000) 000', '1234567')", "(123) 4567"},
        // Dates: the day, month and year of a date value or a day count.
        {"DAYOF(STRTODATE('05.03.2020'))", "5"},
        {"MONTHOF(STRTODATE('05.03.2020'))", "3"},
        {"YEAROF(STRTODATE('05.03.2020'))", "2020"},
        {"DAYOF(2)", "1"},
        {"MONTHOF(0)", "12"},
        {"YEAROF(0)", "1899"},
        // Numbers: the value itself, the second one on a tie.
        {"MAXNUM(2, 2)", "2"},
        {"MINNUM(2, 2)", "2"},
        {"MAXNUM('b', 'a')", "b"},
        {"MINNUM('b', 'a')", "a"},
        {"MAXNUM(1.5, 2)", "2"},
        {"MINNUM(3, 1 + 1)", "2"},
        {"MAXNUM([Amount], 5)", "1234567"},
        // Without anyone at the screen and without a report.
        {"INPUT('Name?')", "0"},
        {"INPUT('Name?', 'Bob')", "Bob"},
        {"MESSAGEBOX('Go?', 'Title', mb_YesNo + mb_IconQuestion)", "0"},  // no box: no answer
        {"SUM([Amount])", "0"},
        {"AVG([Amount], MasterData1, 1)", "0"},
        {"MIN([Amount])", "0"},
        {"MAX([Amount])", "0"},
        {"COUNT(MasterData1)", "0"},
        {"FIELDISNULL('Table1.Name')", "True"},
        // Names in no library: the report's handler goes on, and here nothing else answers.
        {"FOO(1)", "0"},
        {"LENGTH(FOO(1)) + 1", "2"},
        // Names are found without regard to case.
        {"pos('b', 'abc')", "2"},
    };
    for (const PrintCase &c : cases) EXPECT_EQ(Print(c.expression), c.printed) << c.expression;
}

TEST_F(StdFunctions, ResultsHaveTheirTypes) {
    struct TypeCase {
        const char *expression;
        rtl::Variant::Type type;
    } cases[] = {
        {"LENGTH('abc')", rtl::Variant::Type::Integer},
        {"POS('b', 'abc')", rtl::Variant::Type::Integer},
        {"DAYOF(1)", rtl::Variant::Type::Integer},
        {"FORMATFLOAT('0', 1)", rtl::Variant::Type::String},
        {"FIELDISNULL('Table1.Name')", rtl::Variant::Type::Boolean},
        {"MAXNUM('a', 'b')", rtl::Variant::Type::String},
        {"SUM(1)", rtl::Variant::Type::String},
    };
    for (const TypeCase &c : cases) EXPECT_EQ(parser.Evaluate(c.expression).VType(), c.type) << c.expression;
}

TEST_F(StdFunctions, ConversionErrorsOfArgumentsReachTheCaller) {
    const char *faulty[] = {
        "DAYOF('05.03.2020')",        // a date text is not a day count
        "FORMATFLOAT('0', 'abc')",    // not a number
        "MESSAGEBOX('a', 'b', 'c')",  // flags that are no integer
        "LENGTH(STRTODATE('x'))",     // a nested evaluation's error
    };
    for (const char *expression : faulty) EXPECT_THROW(Print(expression), rtl::Exception) << expression;
}

TEST_F(StdFunctions, DialogFunctionsGoThroughTheInstalledDialogs) {
    RecordingDialogs dialogs;
    RecordingMessageBox box;
    vl::SetFunctionDialogs(&dialogs);
    vl::TvlMessageBox *previous = vl::SetMessageBox(&box);
    EXPECT_EQ(Print("MESSAGEBOX('Save?', 'Question', mb_YesNo + mb_IconQuestion)"), "7");
    EXPECT_EQ(Print("MESSAGEBOX('Done')"), "7");
    EXPECT_EQ(Print("INPUT('Name?', 'Bob')"), "typed");
    EXPECT_EQ(Print("INPUT('Age?')"), "typed");
    vl::SetFunctionDialogs(nullptr);
    vl::SetMessageBox(previous);
    // An absent argument evaluates to 0: no flags, and "0" as the initial text.
    EXPECT_EQ(box.log, "box [Save?] [Question] 36;box [Done] [0] 0;");
    EXPECT_EQ(dialogs.log, "input [] [Name?] [Bob];input [] [Age?] [0];");
}

}  // namespace
