#pragma once

#include <exception>
#include <string>

// The errors of reading records (platform/data/fetch_stop.h) in the system's own words, for
// the message that ends a preparation run.
namespace vl {

// A read stopped by the run's stop check (Cancel in the progress window, a script that stops
// the report, or the stop an earlier error set): no error of its own, only the stop.
bool IsReadStop(const std::exception &error);

// The text a calculation-error message shows for the error: a value or record too large for
// a report in the string table's words; any other error's own text.
std::string ReadErrorText(const std::exception &error);

}  // namespace vl
