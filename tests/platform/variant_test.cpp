/*
 * Tests Variant arithmetic, logic, comparison and conversion mainly against a generated table
 * whose rows hold an operation, operands written as Type:value, and a result. Make parses the
 * operands, Compute runs the operation and prints the result, or the caught exception's name, in
 * the same form. ExpectedTable corrects the table's value where this library's rules differ from
 * those of the program that printed the table, and Same compares the texts with a relative
 * tolerance on doubles. Further tests fix error texts, Boolean and Empty division, rounding, date
 * printing, Null and Empty order and array copies.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

#include "platform/exceptions.h"
#include "platform/rtl_datetime.h"
#include "platform/rtl_number.h"
#include "platform/variant.h"
#include "tests/platform/fixture_table.h"

using namespace rtl;

namespace {

// The tables write numbers with ".", whatever the locale the tests run in (std::stod would
// read them in the C library's).
double ReadDouble(const std::string &text) {
    double value = 0;
    // from_chars ignores the locale; a failure throws invalid_argument, while text after a valid
    // number is not checked.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) throw std::invalid_argument("not a number: " + text);
    return value;
}

// An operand written as in the table: "Integer:7", "String:abc", "Null".
Variant Make(const std::string &text) {
    // Without a colon the whole text is the type and the value is empty, as for Empty and Null;
    // any other type name, String included, gives a string Variant of the value part.
    const size_t colon = text.find(':');
    const std::string type = text.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (type == "Empty") return {};
    if (type == "Null") return Variant::MakeNull();
    // stoi reads an int and static_cast narrows it, so a value outside the type's range wraps
    // instead of throwing.
    if (type == "Byte") return Variant::FromByte(static_cast<uint8_t>(std::stoi(value)));
    if (type == "Smallint") return Variant::FromSmallint(static_cast<int16_t>(std::stoi(value)));
    if (type == "Integer") return Variant(std::stoi(value));
    if (type == "Double") return Variant(ReadDouble(value));
    if (type == "Date") return Variant::FromDate(ReadDouble(value));
    // Any value other than exactly True gives false.
    if (type == "Boolean") return Variant(value == "True");
    return Variant(value);
}

const char *TypeText(Variant::Type type) {
    switch (type) {
        case Variant::Type::Empty:
            return "Empty";
        case Variant::Type::Null:
            return "Null";
        case Variant::Type::Byte:
            return "Byte";
        case Variant::Type::Smallint:
            return "Smallint";
        case Variant::Type::Integer:
            return "Integer";
        case Variant::Type::Double:
            return "Double";
        case Variant::Type::Date:
            return "Date";
        case Variant::Type::Boolean:
            return "Boolean";
        case Variant::Type::String:
            return "String";
        case Variant::Type::Array:
            return "Array";
    }
    // Reached only for a value outside the enumeration.
    return "?";
}

// A Date prints its day number through FloatToStr; VarToStr would print a calendar date, as the
// conversion test shows.
std::string Show(const Variant &v) {
    const std::string type = TypeText(v.VType());
    if (v.VType() == Variant::Type::Date) return type + ":" + FloatToStr(v.AsDouble());
    return type + ":" + VarToStr(v);
}

// Comparison results are wrapped back into a Boolean Variant, so every result prints through Show.
// An unknown operation name makes map::at throw std::out_of_range, which Compute does not catch.
Variant Apply(const std::string &op, const Variant &a, const Variant &b) {
    static const std::map<std::string, std::function<Variant(const Variant &, const Variant &)>> ops = {
        {"+", [](auto &x, auto &y) { return x + y; }},
        {"-", [](auto &x, auto &y) { return x - y; }},
        {"*", [](auto &x, auto &y) { return x * y; }},
        {"/", [](auto &x, auto &y) { return x / y; }},
        {"div", [](auto &x, auto &y) { return VarIntDiv(x, y); }},
        {"mod", [](auto &x, auto &y) { return VarMod(x, y); }},
        {"and", [](auto &x, auto &y) { return VarAnd(x, y); }},
        {"or", [](auto &x, auto &y) { return VarOr(x, y); }},
        {"xor", [](auto &x, auto &y) { return VarXor(x, y); }},
        {"=", [](auto &x, auto &y) { return Variant(x == y); }},
        {"<>", [](auto &x, auto &y) { return Variant(x != y); }},
        {"<", [](auto &x, auto &y) { return Variant(x < y); }},
        {">", [](auto &x, auto &y) { return Variant(x > y); }},
        {"<=", [](auto &x, auto &y) { return Variant(x <= y); }},
        {">=", [](auto &x, auto &y) { return Variant(x >= y); }},
    };
    return ops.at(op)(a, b);
}

// Unary operations and conversions use only the left operand, and conversions print their plain
// value with default FormatSettings and no type prefix. The three caught exceptions become !Name
// texts, so expected failures compare like values.
std::string Compute(const fixture::Row &row) {
    const std::string &op = row[0];
    const FormatSettings fs;
    try {
        const Variant a = Make(row[1]);
        if (op == "neg") return Show(-a);
        if (op == "not") return Show(VarNot(a));
        if (op == "VarToStr") return VarToStr(a, fs);
        if (op == "VarToDouble") return FloatToStr(VarToDouble(a, fs), fs);
        if (op == "VarToInt") return std::to_string(VarToInt(a, fs));
        if (op == "VarToBool") return VarToBool(a, fs) ? "True" : "False";
        return Show(Apply(op, a, Make(row[2])));
    } catch (const EVariantError &) {
        return "!EVariantError";
    } catch (const EConvertError &) {
        return "!EConvertError";
    } catch (const EDivByZero &) {
        return "!EDivByZero";
    }
}

// Rows where Free Pascal, which printed the table, differs from the runtime library we
// follow. Key: operation, left and right operand joined by '|'.
const std::map<std::string, std::pair<std::string, const char *>> &Overrides() {
    // Each entry holds the expected text and its reason; Expected checks this map before any other
    // rule. For example Date 45000.5 plus String 12 adds twelve days, giving 45012.5.
    static const std::map<std::string, std::pair<std::string, const char *>> overrides = {
        {"+|Date:45000.5|String:12",
         {"Date:45012.5", "a numeric string counts days; Free Pascal reads a date"}},
        {"+|String:12|Date:45000.5",
         {"Date:45012.5", "a numeric string counts days; Free Pascal reads a date"}},
        {"-|Date:45000.5|String:12",
         {"Date:44988.5", "a numeric string counts days; Free Pascal reads a date"}},
        {"-|String:12|Date:45000.5",
         {"Date:-44988.5", "a numeric string counts days; Free Pascal reads a date"}},
        {"+|Date:45000.5|String:2.5",
         {"Date:45003", "a numeric string counts days; Free Pascal reads a date"}},
        {"+|String:2.5|Date:45000.5",
         {"Date:45003", "a numeric string counts days; Free Pascal reads a date"}},
        {"-|Date:45000.5|String:2.5",
         {"Date:44998", "a numeric string counts days; Free Pascal reads a date"}},
        {"-|String:2.5|Date:45000.5",
         {"Date:-44998", "a numeric string counts days; Free Pascal reads a date"}},
        {"not|Empty|", {"Smallint:-1", "Free Pascal gives a ShortInt, a type we do not have"}},
        {"neg|Boolean:True|", {"Smallint:1", "True is -1, so its negation is 1; Free Pascal gives -1"}},
        {"not|String:2.5|", {"Integer:-3", "a numeric string is its number; Free Pascal reads it as True"}},
        {"VarToInt|String:2.5|", {"2", "a numeric string converts as its number does, rounded"}},
        {"+|Integer:2147483647|Date:45000.5", {"Date:2147528647.5", "no range check on date sums"}},
        {"+|Date:45000.5|Integer:2147483647", {"Date:2147528647.5", "no range check on date sums"}},
        {"-|Integer:2147483647|Date:45000.5", {"Date:2147438646.5", "no range check on date sums"}},
        {"-|Date:45000.5|Integer:2147483647", {"Date:-2147438646.5", "no range check on date sums"}},
    };
    return overrides;
}

// Unary rows have an empty third field, so their keys end with a bar, as in not|Empty|.
std::string Key(const std::string &op, const std::string &a, const std::string &b) {
    return op + "|" + a + "|" + b;
}

// Indexes rows by operation and operands so a rule can hand a row to an equivalent one, such as
// Empty read as Integer:0. It keeps pointers into the vector passed in, which must outlive the
// table unchanged.
class ExpectedTable {
public:
    explicit ExpectedTable(const std::vector<fixture::Row> &rows) {
        // A later row with the same key replaces an earlier one.
        for (const auto &row : rows) byKey_[Key(row[0], row[1], row[2])] = &row;
    }

    // The rules run in order and the first that fits returns, so overrides win, then String:2.5 in
    // integer operations, Empty, integer-with-Boolean logic, Int64 results, integer arithmetic,
    // mixed comparisons and date products; if none fits, the table's value stands.
    std::string Expected(const fixture::Row &row) const {
        const std::string &op = row[0];
        const auto over = Overrides().find(Key(op, row[1], row[2]));
        if (over != Overrides().end()) return over->second.first;
        std::string expected = row[3];
        const bool arithmetic = op == "+" || op == "-" || op == "*";
        const bool logical = op == "and" || op == "or" || op == "xor";
        // integral marks the operations that need integer operands: the three logical ones, div
        // and mod.
        const bool integral = logical || op == "div" || op == "mod";
        // A numeric string converts to an integer as its number does (rounded); Free
        // Pascal refuses "2.5".
        if (integral && row[1] != "Null" && row[2] != "Null" &&
            (row[1] == "String:2.5" || row[2] == "String:2.5"))
            return Lookup(op, row[1] == "String:2.5" ? "Double:2.5" : row[1],
                          row[2] == "String:2.5" ? "Double:2.5" : row[2]);
        // Empty counts as 0, or '' next to a string; Free Pascal gives Empty back.
        if ((arithmetic || logical) && (row[1] == "Empty" || row[2] == "Empty")) {
            const std::string &other = row[1] == "Empty" ? row[2] : row[1];
            // Empty + a string gives the string itself, reading Empty as ''.
            if (op == "+" && other.rfind("String:", 0) == 0) return other;
            // In a logical operation Null outranks Empty, giving Null.
            if (logical && (row[1] == "Null" || row[2] == "Null")) return "Null:";
            // Empty with a Boolean is False.
            if (logical && other.rfind("Boolean:", 0) == 0) {
                const bool y = other == "Boolean:True";
                // Empty reads as False, so and gives False while or and xor give the other
                // Boolean.
                return std::string("Boolean:") + ((op == "and" ? false : y) ? "True" : "False");
            }
            // Empty becomes Integer:0 and the answer is that row's own expectation, after its
            // rules: +|Empty|Integer:7 expects what +|Integer:0|Integer:7 does.
            return Lookup(op, row[1] == "Empty" ? "Integer:0" : row[1],
                          row[2] == "Empty" ? "Integer:0" : row[2]);
        }
        // An integer with a Boolean works bitwise, True being -1; Free Pascal works logically.
        auto integer = [](const std::string &t) {
            return t.rfind("Integer:", 0) == 0 || t.rfind("Smallint:", 0) == 0 || t.rfind("Byte:", 0) == 0;
        };
        auto boolean = [](const std::string &t) { return t.rfind("Boolean:", 0) == 0; };
        // String:12 counts as an integer operand in this rule.
        auto integerOrText = [&](const std::string &t) { return integer(t) || t == "String:12"; };
        if (logical &&
            ((integerOrText(row[1]) && boolean(row[2])) || (boolean(row[1]) && integerOrText(row[2])))) {
            auto value = [](const std::string &t) {
                return t == "Boolean:True"    ? -1
                       : t == "Boolean:False" ? 0
                                              : std::stoi(t.substr(t.find(':') + 1));
            };
            // Worked example: Integer:5 with Boolean:True gives 5 & -1 = 5 for and, and 5 ^ -1 =
            // -6 for xor.
            const int x = value(row[1]), y = value(row[2]);
            return "Integer:" + std::to_string(op == "and" ? x & y : op == "or" ? x | y : x ^ y);
        }
        // Integer overflow gives a Double; Free Pascal has 64-bit integer variants.
        if (expected.rfind("Int64:", 0) == 0) return "Double:" + expected.substr(6);
        // An integer or Boolean with an integer or Boolean stays an Integer (True is -1);
        // Free Pascal makes a Double of it.
        auto ordinal = [](const std::string &t) {
            return t.rfind("Integer:", 0) == 0 || t.rfind("Smallint:", 0) == 0 || t.rfind("Byte:", 0) == 0 ||
                   t.rfind("Boolean:", 0) == 0;
        };
        // Only results within the 32-bit range become Integer; larger ones stay Double, for
        // example Integer:3 * Boolean:True expects Integer:-3.
        if (arithmetic && ordinal(row[1]) && ordinal(row[2]) && expected.rfind("Double:", 0) == 0 &&
            std::fabs(ReadDouble(expected.substr(7))) <= 2147483647.0)
            return "Integer:" + expected.substr(7);
        // An integer and a Boolean compare as numbers, True being -1; a date and a numeric
        // string compare as numbers (Free Pascal reads "12" as a date and refuses dates
        // past the year 9999). Free Pascal compares integers and Booleans as Booleans.
        static const std::map<std::string, std::function<bool(double, double)>> compare = {
            {"=", std::equal_to<double>()},    {"<>", std::not_equal_to<double>()},
            {"<", std::less<double>()},        {">", std::greater<double>()},
            {"<=", std::less_equal<double>()}, {">=", std::greater_equal<double>()}};
        // Reads an operand as a number, True as -1, so Integer:0 > Boolean:True is true.
        auto number = [](const std::string &t) {
            return t == "Boolean:True"    ? -1.0
                   : t == "Boolean:False" ? 0.0
                                          : ReadDouble(t.substr(t.find(':') + 1));
        };
        auto date = [](const std::string &t) { return t.rfind("Date:", 0) == 0; };
        const auto cmp = compare.find(op);
        // Only integer-with-Boolean pairs and a date against String:12, String:2.5 or
        // Integer:2147483647 are recomputed; other comparison rows keep the table's value.
        if (cmp != compare.end() &&
            ((integer(row[1]) && boolean(row[2])) || (boolean(row[1]) && integer(row[2])) ||
             (date(row[1]) &&
              (row[2] == "String:12" || row[2] == "String:2.5" || row[2] == "Integer:2147483647")) ||
             (date(row[2]) &&
              (row[1] == "String:12" || row[1] == "String:2.5" || row[1] == "Integer:2147483647"))))
            return std::string("Boolean:") + (cmp->second(number(row[1]), number(row[2])) ? "True" : "False");
        // A date times a number is a number.
        if (op == "*" && expected.rfind("Date:", 0) == 0) return "Double:" + expected.substr(5);
        return expected;
    }

private:
    // Runs the equivalent row through Expected so its own overrides and rules apply; each rewrite
    // removes the operand that caused it, so the recursion ends. A missing row returns a "?no row"
    // text that fails visibly.
    std::string Lookup(const std::string &op, const std::string &a, const std::string &b) const {
        const auto it = byKey_.find(Key(op, a, b));
        return it == byKey_.end() ? "?no row " + Key(op, a, b) : Expected(*it->second);
    }

    std::map<std::string, const fixture::Row *> byKey_;
};

// Doubles compare by value: Free Pascal writes small ones without an exponent. Free
// Pascal's subclasses of EVariantError count as EVariantError.
bool Same(const std::string &expected, const std::string &actual) {
    if (expected == actual) return true;
    if (expected.rfind("!EVariant", 0) == 0) return actual == "!EVariantError";
    if (expected.rfind("Double:", 0) != 0 || actual.rfind("Double:", 0) != 0) return false;
    const double x = ReadDouble(expected.substr(7));
    const double y = ReadDouble(actual.substr(7));
    // The tolerance is relative to the expected value, so an expected 0 accepts only an exact 0.
    return std::fabs(x - y) <= 1e-14 * std::fabs(x);
}

}  // namespace

// Every row of the generated table, in one test so a change shows all rows it breaks.
TEST(Variant, MatchesGeneratedTable) {
    const auto rows = fixture::ReadTable("variant_cases.tsv");
    // The size check keeps an empty or cut-off table from passing with no rows checked.
    ASSERT_GT(rows.size(), 3000u);
    // Key and Expected read row[0] to row[3], so each row needs four fields; unary rows keep an
    // empty third.
    for (const auto &row : rows) ASSERT_EQ(row.size(), 4u);
    const ExpectedTable table(rows);
    int failures = 0;
    for (const auto &row : rows) {
        const std::string expected = table.Expected(row);
        const std::string actual = Compute(row);
        // Only the first 100 mismatches are printed, but all are counted, so the final check shows
        // the full number.
        if (!Same(expected, actual) && ++failures <= 100)
            ADD_FAILURE() << row[0] << "\t" << row[1] << "\t" << row[2] << "\texpected '" << expected
                          << "', got '" << actual << "'";
    }
    EXPECT_EQ(failures, 0);
}

namespace {

// Returns the message of any rtl::Exception the call throws, or "no error"; the call's result is
// discarded.
template <typename Call>
std::string ErrorOf(Call call) {
    try {
        call();
    } catch (const rtl::Exception &e) {
        return e.Message();
    }
    return "no error";
}

}  // namespace

// A non-numeric string in arithmetic fails converting to Double; div or mod by 0, False or Empty
// raises EDivByZero; float division gives EZeroDivide for 1.0/0 and EInvalidOperation for 0/0. An
// array takes no arithmetic, and Item(1) on a one-item array is out of bounds.
TEST(Variant, ErrorsCarryTheRuntimeLibraryTexts) {
    EXPECT_EQ(ErrorOf([] { return Variant(1) + Variant("abc"); }),
              "Could not convert variant of type (String) into type (Double)");
    EXPECT_EQ(ErrorOf([] { return VarIntDiv(Variant(7), Variant(0)); }), "Division by zero");
    EXPECT_EQ(ErrorOf([] { return VarMod(Variant(7), Variant()); }), "Division by zero");
    EXPECT_THROW(VarIntDiv(Variant(7), Variant(false)), EDivByZero);
    EXPECT_THROW(Variant(1.0) / Variant(0), EZeroDivide);
    EXPECT_THROW(Variant(0) / Variant(0), EInvalidOperation);
    EXPECT_EQ(ErrorOf([] { return VarToDouble(Variant::MakeNull()); }),
              "Could not convert variant of type (Null) into type (Double)");
    EXPECT_EQ(ErrorOf([] { return VarToInt(Variant(3e9)); }),
              "Arithmetic overflow converting variant of type (Double) into type (Integer)");
    const Variant array = Variant::FromArray({Variant(1)});
    EXPECT_EQ(ErrorOf([&] { return array + Variant(1); }), "Invalid variant operation");
    EXPECT_EQ(ErrorOf([&] { return array.Item(1); }), "Variant or safe array index out of bounds");
}

TEST(Variant, DivisionAndBooleansAsNumbers) {
    // Cases Free Pascal cannot run: Booleans divide as -1 and 0, Empty counts 0.
    EXPECT_EQ(Show(Variant(7) / Variant(true)), "Double:-7");
    EXPECT_EQ(Show(Variant(false) / Variant(2)), "Double:0");
    EXPECT_EQ(Show(Variant() / Variant(4)), "Double:0");
    EXPECT_EQ(Show(VarIntDiv(Variant(), Variant(3))), "Integer:0");
    // div truncates toward zero and mod keeps the dividend's sign: -7 div 2 is -3 and -7 mod 2 is
    // -1. MinInt div -1 is 2147483648, one past the Integer range, so it comes back as a Double.
    EXPECT_EQ(Show(VarIntDiv(Variant(-7), Variant(2))), "Integer:-3");
    EXPECT_EQ(Show(VarMod(Variant(-7), Variant(2))), "Integer:-1");
    // The one integer division that overflows.
    EXPECT_EQ(Show(VarIntDiv(Variant(std::numeric_limits<int>::min()), Variant(-1))), "Double:2147483648");
}

// VarToInt rounds halves to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2; a leading $ reads
// hexadecimal, $1F being 31. Doubles print with 15 significant digits.
TEST(Variant, ConversionsRoundHalvesToEvenAndShowDatesLikeTheLibrary) {
    const FormatSettings fs;
    EXPECT_EQ(VarToInt(Variant(2.5), fs), 2);
    EXPECT_EQ(VarToInt(Variant(3.5), fs), 4);
    EXPECT_EQ(VarToInt(Variant(-2.5), fs), -2);
    EXPECT_EQ(VarToInt(Variant("$1F"), fs), 31);
    EXPECT_EQ(VarToStr(Variant(1.0 / 3), fs), "0.333333333333333");
    EXPECT_EQ(VarToStr(Variant(true), fs), "True");
    // Date alone, time alone (day 0), both; short date and long time formats.
    const TDateTime day = EncodeDate(2024, 3, 15);
    const TDateTime time = EncodeTime(13, 5, 0, 0);
    EXPECT_EQ(VarToStr(Variant::FromDate(day), fs), "3/15/2024");
    // Day 0 with a time prints only the time, while exactly 0 prints the base date, since a zero
    // fraction shows the date.
    EXPECT_EQ(VarToStr(Variant::FromDate(time), fs), "13:05:00");
    EXPECT_EQ(VarToStr(Variant::FromDate(day + time), fs), "3/15/2024 13:05:00");
    EXPECT_EQ(VarToStr(Variant::FromDate(0), fs), "12/30/1899");
    EXPECT_DOUBLE_EQ(VarToDate(Variant("3/15/2024"), fs), day);
    // With the de settings the decimal separator is a comma for printing and reading.
    FormatSettings de = fixture::Settings("de");
    EXPECT_EQ(VarToStr(Variant(2.5), de), "2,5");
    EXPECT_DOUBLE_EQ(VarToDouble(Variant("2,5"), de), 2.5);
}

// Empty and Null equal only their own kind and sort below numbers and strings, Empty below Null;
// Null carries through arithmetic and prints as "".
TEST(Variant, NullAndEmptyOrderBelowEveryValue) {
    const Variant empty, null = Variant::MakeNull();
    EXPECT_TRUE(empty == Variant());
    EXPECT_TRUE(null == Variant::MakeNull());
    EXPECT_TRUE(empty < null);
    EXPECT_TRUE(null < Variant(-1000));
    EXPECT_TRUE(null < Variant(""));
    EXPECT_FALSE(empty == Variant(0));
    EXPECT_FALSE(null == Variant(0));
    EXPECT_TRUE((null + Variant(1)).IsNull());
    EXPECT_EQ(VarToStr(null), "");
}

// Changing an item of the copy b leaves a's item as it was. ArrayHighBound is the last index, -1
// for an empty array, and throws EVariantError on a non-array.
TEST(Variant, ArraysShareUntilChanged) {
    Variant a = Variant::FromArray({Variant(1), Variant("x")});
    Variant b = a;
    b.SetItem(0, Variant(2));
    EXPECT_EQ(VarToInt(a.Item(0)), 1);
    EXPECT_EQ(VarToInt(b.Item(0)), 2);
    EXPECT_EQ(a.ArrayHighBound(), 1);
    EXPECT_EQ(Variant::FromArray({}).ArrayHighBound(), -1);
    EXPECT_THROW(Variant(1).ArrayHighBound(), EVariantError);
}
