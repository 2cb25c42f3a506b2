#pragma once

#include <cstdint>
#include <string>

#include "platform/format_settings.h"

// Number formatting and parsing as the runtime library does it. Floating-point values are
// rounded in decimal, halves away from zero on the value's first 18 significant digits,
// so 0.125 with two decimals gives "0.13" (see float_decimal.h).
namespace rtl {

// Patterns of up to three sections "positive;negative;zero" with '0', '#', '.', ',',
// "E+00"/"E-00" and quoted text; see format_float.cpp for the details.
std::string FormatFloat(const std::string &format, double value,
                        const FormatSettings &fs = DefaultFormatSettings());

enum class FloatFormat { General, Exponent, Fixed, Number, Currency };

std::string FloatToStrF(double value, FloatFormat format, int precision, int digits,
                        const FormatSettings &fs = DefaultFormatSettings());
// General format with 15 significant digits.
std::string FloatToStr(double value, const FormatSettings &fs = DefaultFormatSettings());

// Leading and trailing blanks are allowed; the decimal separator is the settings' one.
// Raises EConvertError "'x' is not a valid floating point value".
double StrToFloat(const std::string &text, const FormatSettings &fs = DefaultFormatSettings());
bool TryStrToFloat(const std::string &text, double &value,
                   const FormatSettings &fs = DefaultFormatSettings());

// Decimal with an optional sign, or hexadecimal after '$', 'x' or "0x"; leading blanks allowed.
// Raises EConvertError "'x' is not a valid integer value".
int32_t StrToInt(const std::string &text);
int32_t StrToIntDef(const std::string &text, int32_t fallback);
bool TryStrToInt(const std::string &text, int32_t &value);

std::string IntToStr(int64_t value);
// Upper-case hexadecimal with at least `digits` digits; negative values in two's complement.
std::string IntToHex(int64_t value, int digits);

// Halves go to the even neighbour (the processor's default rounding), so Round(2.5) = 2.
// Raises EInvalidOperation for values outside the 64-bit range and for NaN.
int64_t Round(double value);
int64_t Trunc(double value);
double Frac(double value);
double Int(double value);

}  // namespace rtl
