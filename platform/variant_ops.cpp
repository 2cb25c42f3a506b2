#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/exceptions.h"
#include "platform/rtl_number.h"
#include "platform/variant.h"
#include "platform/variant_detail.h"

// Variant operators. The result type of a binary operation follows the runtime library's
// table: Null with anything gives Null; Empty takes the other operand's type (0 or '');
// integer with integer or Boolean stays integer (True is -1), and becomes Double on
// overflow; a string with a number or a Boolean is a Double (the string must read as a
// number); '+' and '-' with a date give a date, except that the distance of two dates is
// a Double; two strings concatenate under '+' and are Doubles under the other operators.
// The logical operators take "True"/"False" texts met with a Boolean as Booleans and any
// other text as its number; comparisons set a Boolean against a string as texts.
namespace rtl {

namespace {

using Type = Variant::Type;

enum class Kind { Null, Int, Float, String, Boolean, Date };

Kind KindOf(Type type) {
    switch (type) {
        case Type::Null:
            return Kind::Null;
        case Type::Byte:
        case Type::Smallint:
        case Type::Integer:
            return Kind::Int;
        case Type::Double:
            return Kind::Float;
        case Type::String:
            return Kind::String;
        case Type::Boolean:
            return Kind::Boolean;
        case Type::Date:
            return Kind::Date;
        case Type::Empty:
        case Type::Array:
            break;
    }
    return Kind::Int;
}

[[noreturn]] void InvalidOperation() {
    throw EVariantError("Invalid variant operation");
}

// The kind both operands are brought to.
Kind CommonKind(const Variant &a, const Variant &b) {
    if (a.IsArray() || b.IsArray()) InvalidOperation();
    if (a.IsNull() || b.IsNull()) return Kind::Null;
    if (a.IsEmpty()) return b.IsEmpty() ? Kind::Int : KindOf(b.VType());
    if (b.IsEmpty()) return KindOf(a.VType());
    const Kind x = KindOf(a.VType());
    const Kind y = KindOf(b.VType());
    if (x == y) return x;
    if (x == Kind::Date || y == Kind::Date) return Kind::Date;
    if (x == Kind::Float || y == Kind::Float) return Kind::Float;
    if (x == Kind::String || y == Kind::String)
        return x == Kind::Boolean || y == Kind::Boolean ? Kind::Boolean : Kind::Float;
    return Kind::Int;  // integer with Boolean
}

// An integer result, or a Double when it leaves the 32-bit range.
Variant IntResult(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return Variant(static_cast<double>(value));
    return Variant(static_cast<int>(value));
}

// Ordinal value of an operand of an integer operation: Boolean True is -1.
int64_t Ordinal(const Variant &v) {
    return VarToInt(v);
}

enum class Arith { Add, Subtract, Multiply };

double Apply(Arith op, double x, double y) {
    switch (op) {
        case Arith::Add:
            return x + y;
        case Arith::Subtract:
            return x - y;
        case Arith::Multiply:
            return x * y;
    }
    return 0;
}

// A date operand of '+' or '-': a string that reads as a number counts days.
double DateOperand(const Variant &v) {
    double days = 0;
    if (v.IsString() && TryStrToFloat(v.AsString(), days)) return days;
    return VarToDate(v);
}

Variant Arithmetic(Arith op, const Variant &a, const Variant &b) {
    switch (CommonKind(a, b)) {
        case Kind::Null:
            return Variant::MakeNull();
        case Kind::String:
            if (op == Arith::Add) return Variant(VarToStr(a) + VarToStr(b));
            return Variant(Apply(op, VarToDouble(a), VarToDouble(b)));
        case Kind::Date:
            // A date moved by days stays a date; the distance of two dates is a number.
            if (op == Arith::Multiply ||
                (op == Arith::Subtract && a.VType() == Type::Date && b.VType() == Type::Date))
                return Variant(Apply(op, VarToDouble(a), VarToDouble(b)));
            return Variant::FromDate(Apply(op, DateOperand(a), DateOperand(b)));
        case Kind::Boolean:
            // A Boolean with a string adds as numbers, True counting -1.
            if (a.IsString() || b.IsString()) return Variant(Apply(op, VarToDouble(a), VarToDouble(b)));
            [[fallthrough]];
        case Kind::Int:
        case Kind::Float:
            break;
    }
    if (CommonKind(a, b) == Kind::Float) return Variant(Apply(op, VarToDouble(a), VarToDouble(b)));
    const int64_t x = Ordinal(a);
    const int64_t y = Ordinal(b);
    switch (op) {
        case Arith::Add:
            return IntResult(x + y);
        case Arith::Subtract:
            return IntResult(x - y);
        case Arith::Multiply:
            return IntResult(x * y);
    }
    return {};
}

// Both strings read as "True"/"False": the logical operators work on them as Booleans.
bool IsBooleanText(const Variant &v) {
    return v.IsString() &&
           (detail::SameTextAscii(v.AsString(), "True") || detail::SameTextAscii(v.AsString(), "False"));
}

enum class Logic { And, Or, Xor };

// With Null the logical operators follow three-valued logic: Null and False is False,
// Null or True is True, anything else with Null is Null.
Variant NullLogical(Logic op, const Variant &a, const Variant &b) {
    const Variant &other = a.IsNull() ? b : a;
    if (other.IsNull() || other.IsEmpty() || op == Logic::Xor) return Variant::MakeNull();
    const bool isFalse =
        IsBooleanText(other) || other.VType() == Type::Boolean ? !VarToBool(other) : VarToDouble(other) == 0;
    if (op == Logic::And ? isFalse : !isFalse) return other;
    return Variant::MakeNull();
}

Variant Logical(Logic op, const Variant &a, const Variant &b) {
    const Kind kind = CommonKind(a, b);
    if (kind == Kind::Null) return NullLogical(op, a, b);
    // A Boolean with a number in a string works bitwise like a Boolean with a number.
    const bool textsAreBooleans = (!a.IsString() || IsBooleanText(a)) && (!b.IsString() || IsBooleanText(b));
    if ((kind == Kind::Boolean || kind == Kind::String) && textsAreBooleans) {
        const bool x = VarToBool(a);
        const bool y = VarToBool(b);
        switch (op) {
            case Logic::And:
                return Variant(x && y);
            case Logic::Or:
                return Variant(x || y);
            case Logic::Xor:
                return Variant(x != y);
        }
    }
    const int32_t x = VarToInt(a);
    const int32_t y = VarToInt(b);
    switch (op) {
        case Logic::And:
            return Variant(static_cast<int>(x & y));
        case Logic::Or:
            return Variant(static_cast<int>(x | y));
        case Logic::Xor:
            return Variant(static_cast<int>(x ^ y));
    }
    return {};
}

}  // namespace

Variant operator+(const Variant &a, const Variant &b) {
    return Arithmetic(Arith::Add, a, b);
}
Variant operator-(const Variant &a, const Variant &b) {
    return Arithmetic(Arith::Subtract, a, b);
}
Variant operator*(const Variant &a, const Variant &b) {
    return Arithmetic(Arith::Multiply, a, b);
}

Variant operator/(const Variant &a, const Variant &b) {
    if (CommonKind(a, b) == Kind::Null) return Variant::MakeNull();
    const double x = VarToDouble(a);
    const double y = VarToDouble(b);
    if (y == 0) {
        if (x == 0 || std::isnan(x)) throw EInvalidOperation("Invalid floating point operation");
        throw EZeroDivide("Floating point division by zero");
    }
    return Variant(x / y);
}

// Negation keeps small integer types small, as the runtime library does: a Byte, a
// Boolean (True being -1) or Empty gives a Smallint.
Variant operator-(const Variant &a) {
    switch (a.VType()) {
        case Type::Null:
            return a;
        case Type::Empty:
        case Type::Boolean:
        case Type::Byte:
            return Variant::FromSmallint(static_cast<int16_t>(-Ordinal(a)));
        case Type::Smallint:
            if (a.AsInteger() == -32768) return Variant(32768);
            return Variant::FromSmallint(static_cast<int16_t>(-a.AsInteger()));
        case Type::Double:
            return Variant(-a.AsDouble());
        case Type::Date:
            return Variant::FromDate(-a.AsDouble());
        case Type::String:
            return Variant(-VarToDouble(a));
        case Type::Array:
            InvalidOperation();
        default:
            return IntResult(-Ordinal(a));
    }
}

Variant VarIntDiv(const Variant &a, const Variant &b) {
    if (CommonKind(a, b) == Kind::Null) return Variant::MakeNull();
    const int64_t x = VarToInt(a);
    const int64_t y = VarToInt(b);
    if (y == 0) throw EDivByZero("Division by zero");
    return IntResult(x / y);
}

Variant VarMod(const Variant &a, const Variant &b) {
    if (CommonKind(a, b) == Kind::Null) return Variant::MakeNull();
    const int64_t x = VarToInt(a);
    const int64_t y = VarToInt(b);
    if (y == 0) throw EDivByZero("Division by zero");
    return IntResult(x % y);
}

Variant VarAnd(const Variant &a, const Variant &b) {
    return Logical(Logic::And, a, b);
}
Variant VarOr(const Variant &a, const Variant &b) {
    return Logical(Logic::Or, a, b);
}
Variant VarXor(const Variant &a, const Variant &b) {
    return Logical(Logic::Xor, a, b);
}

Variant VarNot(const Variant &a) {
    switch (a.VType()) {
        case Type::Null:
            return a;
        case Type::Boolean:
            return Variant(!a.AsBoolean());
        case Type::Empty:
            return Variant::FromSmallint(-1);
        case Type::Byte:
            return Variant::FromByte(static_cast<uint8_t>(~a.AsInteger()));
        case Type::Smallint:
            return Variant::FromSmallint(static_cast<int16_t>(~a.AsInteger()));
        case Type::Array:
            InvalidOperation();
        default:
            if (IsBooleanText(a)) return Variant(!VarToBool(a));
            return Variant(static_cast<int>(~VarToInt(a)));
    }
}

// Empty is lower than Null, and Null lower than every other value; Empty equals only Empty
// and Null only Null. A Boolean and a string compare as texts ("True", "False"), a date
// and a string compare as numbers when the string is one. Two strings compare byte by byte.
int VarCompare(const Variant &a, const Variant &b) {
    if (a.IsArray() || b.IsArray()) InvalidOperation();
    const auto rank = [](const Variant &v) { return v.IsEmpty() ? 0 : v.IsNull() ? 1 : 2; };
    if (rank(a) < 2 || rank(b) < 2) return rank(a) < rank(b) ? -1 : rank(a) > rank(b) ? 1 : 0;
    auto order = [](auto x, auto y) { return x < y ? -1 : x > y ? 1 : 0; };
    switch (CommonKind(a, b)) {
        case Kind::String:
            return order(VarToStr(a).compare(VarToStr(b)), 0);
        case Kind::Boolean:
            if (a.IsString() || b.IsString()) return order(VarToStr(a).compare(VarToStr(b)), 0);
            return order(VarToBool(a), VarToBool(b));
        case Kind::Int:
            return order(Ordinal(a), Ordinal(b));
        case Kind::Date:
            return order(DateOperand(a), DateOperand(b));
        default:
            return order(VarToDouble(a), VarToDouble(b));
    }
}

bool operator==(const Variant &a, const Variant &b) {
    return VarCompare(a, b) == 0;
}
bool operator!=(const Variant &a, const Variant &b) {
    return VarCompare(a, b) != 0;
}
bool operator<(const Variant &a, const Variant &b) {
    return VarCompare(a, b) < 0;
}
bool operator>(const Variant &a, const Variant &b) {
    return VarCompare(a, b) > 0;
}
bool operator<=(const Variant &a, const Variant &b) {
    return VarCompare(a, b) <= 0;
}
bool operator>=(const Variant &a, const Variant &b) {
    return VarCompare(a, b) >= 0;
}

}  // namespace rtl
