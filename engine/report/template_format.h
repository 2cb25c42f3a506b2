#pragma once

#include <cstdint>
#include <string>

#include "platform/exceptions.h"
#include "platform/stream.h"

// The pieces of the template format that the report's file operations share with the body
// reader and writer (template_format.cpp).
namespace vl {

// The byte that ends the body of a template stream; the report information follows.
inline constexpr uint8_t kSectionEnd = 252;

struct TvlReportInfo;
class TvlView;

// A template stream that cannot be read as one: an unknown section byte, an object record
// framed outside its stream or belonging to a page that does not exist, a trailer cut short.
// The report turns it into its "Unsupported VLF format" message.
class ETemplateFormatError : public rtl::EReadError {
public:
    using rtl::EReadError::EReadError;
};

// Raises rtl::EWriteError when the pages do not fit the format's one-byte page index.
void CheckTemplatePageCount(int pageCount);

// The object record of the body: type byte, class name (add-ins), page index, end offset and
// the object's own record.
void WriteObjectRecord(rtl::TStream &stream, TvlView &view, uint8_t pageIndex);

// The report information after the body; the password is stored as hexadecimal text.
void WriteReportInfo(rtl::TStream &stream, const TvlReportInfo &info);
void ReadReportInfo(rtl::TStream &stream, TvlReportInfo &info);

}  // namespace vl
