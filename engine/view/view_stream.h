#pragma once

#include <string>

#include "platform/stream.h"
#include "platform/string_list.h"

// Record readers choose the string and memo encoding by the version of the stream being read
// (StreamFormatVersion): templates below version 23 hold the old zero-terminated forms.
namespace vl {

// The first version whose strings and memos carry 16-bit lengths.
inline constexpr int kFirstLengthPrefixedVersion = 23;

void ReadStreamString(rtl::TStream &stream, std::string &text);
void ReadStreamMemo(rtl::TStream &stream, rtl::TStringList &lines);

}  // namespace vl
