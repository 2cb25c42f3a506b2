#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

#include "platform/stream.h"

// The pieces libjpeg is plugged with: an error manager that long-jumps back to the function
// that started libjpeg, and source and destination managers over a TStream. The functions that
// call libjpeg keep all their state in one heap block made before setjmp, so the long jump
// skips no C++ destructor, and raise the C++ exception only after libjpeg's frames are gone.
namespace rtl::jpeg_detail {

inline constexpr std::size_t kStreamBufferSize = 4096;

struct ErrorManager {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX + 32] = {};  // libjpeg's text and our prefix
    // A marker came where a scan's data should have gone on: the rows after it are made up.
    bool ScanCutShort = false;
};

// Installs the error manager into cinfo (before jpeg_create_*).
void InstallErrorManager(jpeg_common_struct &cinfo, ErrorManager &manager);
// Ends the libjpeg call with our own message, through the same long jump as libjpeg's errors.
[[noreturn]] void Fail(jpeg_common_struct &cinfo, const char *message);

struct StreamSource {
    jpeg_source_mgr Pub;
    TStream *Stream = nullptr;
    // Running out of data ends the image with a made-up end marker, as libjpeg's own sources
    // do; the decoder then tells a missing end marker from cut-off rows by the warnings that
    // follow (rows that needed the missing data).
    bool HitEnd = false;
    long WarningsAtEnd = 0;
    JOCTET Buffer[kStreamBufferSize];
};

struct StreamDestination {
    jpeg_destination_mgr Pub;
    TStream *Stream = nullptr;
    JOCTET Buffer[kStreamBufferSize];
};

void InstallSource(jpeg_decompress_struct &cinfo, StreamSource &source, TStream &stream);
// True when libjpeg had to make up rows: the data ran out, or a marker (an end marker, say)
// came in the middle of a scan.
bool RowsMissing(const jpeg_decompress_struct &cinfo, const StreamSource &source);
void InstallDestination(jpeg_compress_struct &cinfo, StreamDestination &destination, TStream &stream);

}  // namespace rtl::jpeg_detail
