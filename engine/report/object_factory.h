#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/view/view.h"
#include "platform/exceptions.h"

// Makes the object a stream record names: by its type code (0 text, 1 picture, 2 band,
// 3 subreport, 4 line) or, for code 10, by the class name an add-in unit registered in
// AddInObjects. Both readers of object streams (templates and prepared pages) go through it.
namespace vl {

// Raised for a class name no add-in registered. ErrorFlag is set and the name with a carriage
// return is appended to ErrorMessage first, so a reader that goes on collects every missing
// name; the error's text is the whole list so far.
class EMissingClassError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// A new object with the next ObjectIDCounter value as its ID, or null for a code that names no
// object kind (5 to 9, 11 and above). Class names are compared exactly.
std::unique_ptr<TvlView> NewReportObject(uint8_t typeCode, const std::string &className);

}  // namespace vl
