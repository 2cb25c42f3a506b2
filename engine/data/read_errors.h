#pragma once

#include <exception>
#include <optional>
#include <string>

// The errors of reading records (platform/data/fetch_stop.h) in the system's own words, for
// the message that ends a preparation run.
namespace vl {

// For a read stopped by the run's stop check (Cancel in the progress window, or the stop an
// earlier error set), the message for a stop by Cancel: the run ends with it alone and no
// pages. Nothing for any other error.
std::optional<std::string> ReadCancelledText(const std::exception &error);

// The text a calculation-error message shows for the error: a value too large for a report
// in the string table's words; any other error's own text.
std::string ReadErrorText(const std::exception &error);

}  // namespace vl
