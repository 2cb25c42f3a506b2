/*
 * Expands a format string in the library's style: Run copies literal bytes, turns "%%" into one
 * '%', and for every other '%' has ReadSpec parse an optional "index:", '-', width, precision and
 * type letter, then converts an argument with Convert and pads it with Pad. The argument cursor
 * next_ is shared by NextArg, ReadNumber (for '*') and ReadSpec (for an index), so a '*' width or
 * precision takes its argument before the value it applies to. A malformed spec, a missing
 * argument or an argument of the wrong kind raises EConvertError.
 */
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace rtl {

namespace {

// Widths and precisions beyond this are taken as a damaged format rather than a request
// for megabytes of padding.
constexpr int kMaxWidth = 65535;
// The most significant digits the library's floating-point conversion yields.
constexpr int kMaxFloatPrecision = 18;

// A parsed conversion; width and precision are -1 when absent.
struct Spec {
    bool leftJustify = false;
    int width = -1;
    int precision = -1;
    char type = 0;
};

class Formatter {
public:
    Formatter(const std::string &format, std::span<const FormatArg> args, const FormatSettings &fs)
        : format_(format), args_(args), fs_(fs) {}

    std::string Run() {
        std::string out;
        out.reserve(format_.size() + 16);
        std::size_t i = 0;
        while (i < format_.size()) {
            const char c = format_[i++];
            if (c != '%') {
                out += c;
                continue;
            }
            if (i < format_.size() && format_[i] == '%') {
                out += '%';
                ++i;
                continue;
            }
            // ReadSpec runs as its own statement before NextArg, so '*' arguments are taken first:
            // "%*d" with (5, 42) prints 42 in width 5.
            const Spec spec = ReadSpec(i);
            Pad(out, Convert(spec, NextArg()), spec);
        }
        return out;
    }

private:
    [[noreturn]] void Invalid() const {
        throw EConvertError("Format '" + format_ + "' invalid or incompatible with argument");
    }

    const FormatArg &NextArg() {
        if (next_ >= args_.size()) throw EConvertError("No argument for format '" + format_ + "'");
        return args_[next_++];
    }

    // A run of digits or '*' (the value of the next argument); -1 when neither is there.
    int ReadNumber(std::size_t &i) {
        // A '*' value is clamped to 0..kMaxWidth+1; the +1 lets ReadSpec refuse an oversized value
        // rather than cap it.
        if (i < format_.size() && format_[i] == '*') {
            ++i;
            const FormatArg &arg = NextArg();
            if (!arg.IsInteger()) Invalid();
            return arg.Integer() < 0           ? 0
                   : arg.Integer() > kMaxWidth ? kMaxWidth + 1
                                               : static_cast<int>(arg.Integer());
        }
        if (i >= format_.size() || format_[i] < '0' || format_[i] > '9') return -1;
        int value = 0;
        while (i < format_.size() && format_[i] >= '0' && format_[i] <= '9') {
            // Saturating at kMaxWidth+1 keeps a long digit run from overflowing int; "%99999d"
            // reads 65536 and ReadSpec then refuses it.
            value = std::min(value * 10 + (format_[i] - '0'), kMaxWidth + 1);
            ++i;
        }
        return value;
    }

    // "%" ["index:"] ["-"] [width] ["." precision] type, read from just after the '%'.
    Spec ReadSpec(std::size_t &i) {
        Spec spec;
        // Digits followed by ':' are an argument index, otherwise the width: "%1:5d" prints the
        // second argument in width 5, and later specs continue with the argument after it. A '*'
        // is never an index.
        std::size_t end = i;
        while (end < format_.size() && format_[end] >= '0' && format_[end] <= '9') ++end;
        if (end > i && end < format_.size() && format_[end] == ':') {
            const int index = ReadNumber(i);
            if (index >= static_cast<int>(args_.size())) {
                throw EConvertError("No argument for format '" + format_ + "'");
            }
            next_ = static_cast<std::size_t>(index);
            ++i;
        }
        if (i < format_.size() && format_[i] == '-') {
            spec.leftJustify = true;
            ++i;
        }
        spec.width = ReadNumber(i);
        if (i < format_.size() && format_[i] == '.') {
            ++i;
            // A '.' with no number means precision 0, so "%.s" gives an empty text.
            spec.precision = std::max(ReadNumber(i), 0);
        }
        // Also refuses a format that ends after the '%', flags or width with no type letter.
        if (spec.width > kMaxWidth || spec.precision > kMaxWidth || i >= format_.size()) Invalid();
        const char type = format_[i++];
        spec.type = type >= 'a' && type <= 'z' ? static_cast<char>(type - 'a' + 'A') : type;
        return spec;
    }

    std::string Convert(const Spec &spec, const FormatArg &arg) {
        // Each accepted letter checks the argument's kind first; Invalid never returns, so the
        // default case needs no return.
        switch (spec.type) {
            case 'D':
            case 'U':
            case 'X':
                if (!arg.IsInteger()) Invalid();
                return FormatInteger(spec, arg);
            case 'S':
                if (arg.kind() != FormatArg::Kind::Text) Invalid();
                return spec.precision >= 0 ? CutAtCharacter(arg.Text(), spec.precision) : arg.Text();
            case 'E':
            case 'F':
            case 'G':
            case 'N':
            case 'M':
                if (arg.kind() != FormatArg::Kind::Float) Invalid();
                return FormatFloatArg(spec, arg.Float());
            default:
                Invalid();
        }
    }

    static std::string CutAtCharacter(const std::string &text, int maxBytes) {
        std::size_t end = 0;
        while (end < text.size()) {
            const std::size_t length = CharLength(text, end);
            // Stops before a character that would cross the limit, so no multibyte character is
            // split: "%.1s" on a text starting with a two-byte character gives "".
            if (end + length > static_cast<std::size_t>(maxBytes)) break;
            end += length;
        }
        return text.substr(0, end);
    }

    static std::string FormatInteger(const Spec &spec, const FormatArg &arg) {
        const int64_t value = arg.Integer();
        const bool asUnsigned = arg.kind() == FormatArg::Kind::Unsigned;
        bool negative = false;
        uint64_t magnitude = 0;
        // Only D on a signed argument shows a sign; 0 - value computed in uint64_t gives the
        // magnitude even for INT64_MIN.
        if (spec.type == 'D' && !asUnsigned) {
            negative = value < 0;
            magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        } else if (!asUnsigned && value < 0 && value >= INT32_MIN) {
            // A negative 32-bit integer shows its two's complement as the library's
            // 32-bit integers do: -1 is 4294967295 or FFFFFFFF.
            magnitude = static_cast<uint32_t>(static_cast<int32_t>(value));
        } else {
            // Remaining cases show the value's 64-bit pattern, including negatives below the
            // 32-bit range under U and X.
            magnitude = static_cast<uint64_t>(value);
        }
        std::string digits;
        const unsigned base = spec.type == 'X' ? 16 : 10;
        do {
            digits.insert(digits.begin(), "0123456789ABCDEF"[magnitude % base]);
            magnitude /= base;
        } while (magnitude != 0);
        // Precision is a minimum digit count, with zeros going before the sign: "%.4d" with -5
        // gives "-0005".
        if (spec.precision > static_cast<int>(digits.size())) {
            digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
        }
        return negative ? "-" + digits : digits;
    }

    std::string FormatFloatArg(const Spec &spec, double value) const {
        switch (spec.type) {
            case 'E':
                return FloatToStrF(value, FloatFormat::Exponent, SignificantDigits(spec), 3, fs_);
            case 'G':
                return FloatToStrF(value, FloatFormat::General, SignificantDigits(spec), 3, fs_);
            case 'F':
                // For F, N and M the precision counts decimals, capped at kMaxFloatPrecision,
                // while significant digits stay at the maximum; F and N default to 2 decimals.
                return FloatToStrF(value, FloatFormat::Fixed, kMaxFloatPrecision, Decimals(spec, 2), fs_);
            case 'N':
                return FloatToStrF(value, FloatFormat::Number, kMaxFloatPrecision, Decimals(spec, 2), fs_);
            // Only 'M' reaches here, as Convert sends no other letter; its decimals default to the
            // settings' CurrencyDecimals.
            default:
                return FloatToStrF(value, FloatFormat::Currency, kMaxFloatPrecision,
                                   Decimals(spec, fs_.CurrencyDecimals), fs_);
        }
    }

    static int SignificantDigits(const Spec &spec) {
        // A missing precision, or one above 18, falls back to 15 significant digits.
        return spec.precision < 0 || spec.precision > kMaxFloatPrecision ? 15 : spec.precision;
    }

    static int Decimals(const Spec &spec, int fallback) {
        return spec.precision < 0 ? fallback : std::min(spec.precision, kMaxFloatPrecision);
    }

    static void Pad(std::string &out, const std::string &text, const Spec &spec) {
        // Width counts bytes, not characters; a missing width (-1) never pads.
        const int padding = spec.width - static_cast<int>(text.size());
        if (padding > 0 && !spec.leftJustify) out.append(static_cast<std::size_t>(padding), ' ');
        out += text;
        if (padding > 0 && spec.leftJustify) out.append(static_cast<std::size_t>(padding), ' ');
    }

    const std::string &format_;
    std::span<const FormatArg> args_;
    const FormatSettings &fs_;
    std::size_t next_ = 0;
};

}  // namespace

std::string Format(const std::string &format, std::initializer_list<FormatArg> args) {
    return Formatter(format, std::span<const FormatArg>(args.begin(), args.size()), DefaultFormatSettings())
        .Run();
}

std::string Format(const std::string &format, std::span<const FormatArg> args, const FormatSettings &fs) {
    return Formatter(format, args, fs).Run();
}

}  // namespace rtl
