#pragma once

#include "platform/stream.h"

// The hook through which prepared-report files could compress their page streams. The engine
// installs this base class, whose operations do nothing and whose Enabled flag stays false,
// so prepared reports are written uncompressed; a program that wants compression derives its
// own class and points GlobalCompressor at it.
namespace vl {

class TvlCompressor {
public:
    virtual ~TvlCompressor() = default;

    // Both read the source from its position to its end and append to the target.
    virtual void Compress(rtl::TStream &source, rtl::TStream &target) {
        (void)source;
        (void)target;
    }
    virtual void Decompress(rtl::TStream &source, rtl::TStream &target) {
        (void)source;
        (void)target;
    }

    // Saving compresses page streams only while this is set; it is also the file's flag byte.
    bool Enabled = false;
};

}  // namespace vl
