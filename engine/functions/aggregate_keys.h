#pragma once

#include <string>

#include "platform/variant.h"

// The keys under which a data band keeps the totals that footers print:
//   footer name, chr(1), kind, chr(1), expression text, chr(1), option text, chr(1)
// A footer holding cross-tab cells registers a template key with "0" and chr(1) in front;
// the data band makes one entry per column from it, with the column number instead of "0".
namespace vl {

inline constexpr char kAggregateSeparator = '\x01';

// The kind is one character with this code.
inline constexpr char akSum = 11;
inline constexpr char akMin = 12;
inline constexpr char akMax = 13;
inline constexpr char akAvg = 14;
inline constexpr char akCount = 15;

// The value a total starts from: 1e300 for MIN (so the first value wins), the integer 0 else.
rtl::Variant AggregateStartValue(char kind);

std::string AggregateKey(const std::string &prefix, char kind, const std::string &expressionText,
                         const std::string &optionText);

// The n-th field of a key (1-based): the text before the n-th chr(1); "" when the key has
// fewer fields.
std::string AggregatePart(const std::string &key, int n);

}  // namespace vl
