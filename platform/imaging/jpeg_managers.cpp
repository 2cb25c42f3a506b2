/*
 * Plugs libjpeg with an error manager and with a source and destination over a TStream. Both
 * libjpeg's errors, through ErrorExit, and this code's own, through Fail, store a message in
 * ErrorManager and long-jump to the caller's Jump. The source reads up to kStreamBufferSize bytes
 * at a time. At the stream's end it feeds a made-up end marker and notes the warning count, so
 * that RowsMissing can tell cut-off rows from a missing marker. The destination writes its buffer
 * whole each time it fills, and writes the remainder at the end.
 */
#include "platform/imaging/jpeg_managers.h"

#include <cstdio>
#include <cstring>

#include <jerror.h>

namespace rtl::jpeg_detail {

namespace {

ErrorManager &ManagerOf(j_common_ptr cinfo) {
    // Pub is ErrorManager's first member, and InstallErrorManager points err at it.
    return *reinterpret_cast<ErrorManager *>(cinfo->err);
}

void ErrorExit(j_common_ptr cinfo) {
    ErrorManager &manager = ManagerOf(cinfo);
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    // After the data ran out, whatever libjpeg complains about is a consequence of that.
    const auto *source =
        cinfo->is_decompressor
            ? reinterpret_cast<const StreamSource *>(reinterpret_cast<j_decompress_ptr>(cinfo)->src)
            : nullptr;
    // Only a decompressor's source is a StreamSource; for a compressor the source stays null and
    // the message goes through unprefixed.
    if (source && source->HitEnd)
        std::snprintf(manager.Message, sizeof manager.Message, "the JPEG data ends early (%s)", message);
    else
        std::snprintf(manager.Message, sizeof manager.Message, "%s", message);
    // Does not return: control goes back to the setjmp in the function that started libjpeg, which
    // must have filled Jump beforehand.
    std::longjmp(manager.Jump, 1);
}

// Warnings (corrupt data that libjpeg can go on with) are not shown: the picture is still
// drawn, as far as it goes. Nothing is ever printed to stderr.
void OutputMessage(j_common_ptr) {}

// Warnings are counted as libjpeg counts them; the one for a scan cut short by a marker is
// also noted, since a header can claim far more rows than the data that follows holds.
void EmitMessage(j_common_ptr cinfo, int level) {
    // libjpeg passes -1 for a warning and 0 or more for trace levels, so only warnings are
    // counted.
    if (level >= 0) return;  // trace messages
    ++cinfo->err->num_warnings;
    if (cinfo->err->msg_code == JWRN_HIT_MARKER) ManagerOf(cinfo).ScanCutShort = true;
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    auto *source = reinterpret_cast<StreamSource *>(cinfo->src);
    std::size_t count = 0;
    bool readFailed = false;
    try {
        // An exception from the stream must not unwind through libjpeg's C frames, so it is caught
        // here and turned into the long jump below.
        count = source->Stream->Read(source->Buffer, kStreamBufferSize);
    } catch (...) {
        readFailed = true;
    }
    if (readFailed) Fail(*reinterpret_cast<j_common_ptr>(cinfo), "the JPEG data cannot be read");
    if (count == 0) {
        // Only the first run-out records the count, so the further refills libjpeg may ask for do
        // not move the baseline.
        if (!source->HitEnd) source->WarningsAtEnd = cinfo->err->num_warnings;
        source->HitEnd = true;
        source->Buffer[0] = 0xFF;
        source->Buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->Pub.next_input_byte = source->Buffer;
    source->Pub.bytes_in_buffer = count;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr &pub = *cinfo->src;
    // Skips across refills: skipping 5000 with 1000 buffered uses those 1000, refills 4096, then
    // advances the remaining 4000 into the new buffer.
    while (count > static_cast<long>(pub.bytes_in_buffer)) {
        count -= static_cast<long>(pub.bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    pub.next_input_byte += count;
    pub.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void InitDestination(j_compress_ptr cinfo) {
    auto *destination = reinterpret_cast<StreamDestination *>(cinfo->dest);
    destination->Pub.next_output_byte = destination->Buffer;
    destination->Pub.free_in_buffer = kStreamBufferSize;
}

bool WriteAll(StreamDestination &destination, std::size_t count) {
    bool written = false;
    try {
        written = destination.Stream->Write(destination.Buffer, count) == count;
    } catch (...) {
        written = false;
    }
    return written;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
    auto *destination = reinterpret_cast<StreamDestination *>(cinfo->dest);
    // libjpeg asks for the whole buffer to be written, whatever free_in_buffer says.
    if (!WriteAll(*destination, kStreamBufferSize))
        Fail(*reinterpret_cast<j_common_ptr>(cinfo), "the JPEG data cannot be written");
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
    auto *destination = reinterpret_cast<StreamDestination *>(cinfo->dest);
    // What libjpeg filled since the last flush; with 1000 bytes still free, 4096 - 1000 = 3096
    // bytes are written.
    const std::size_t count = kStreamBufferSize - destination->Pub.free_in_buffer;
    if (count > 0 && !WriteAll(*destination, count))
        Fail(*reinterpret_cast<j_common_ptr>(cinfo), "the JPEG data cannot be written");
}

}  // namespace

void InstallErrorManager(jpeg_common_struct &cinfo, ErrorManager &manager) {
    // jpeg_std_error fills in libjpeg's default handlers first; the three set next replace them,
    // to long-jump on errors and keep warnings quiet.
    cinfo.err = jpeg_std_error(&manager.Pub);
    manager.Pub.error_exit = ErrorExit;
    manager.Pub.output_message = OutputMessage;
    manager.Pub.emit_message = EmitMessage;
}

void Fail(jpeg_common_struct &cinfo, const char *message) {
    ErrorManager &manager = ManagerOf(&cinfo);
    std::strncpy(manager.Message, message, sizeof(manager.Message) - 1);
    manager.Message[sizeof(manager.Message) - 1] = '\0';
    std::longjmp(manager.Jump, 1);
}

void InstallSource(jpeg_decompress_struct &cinfo, StreamSource &source, TStream &stream) {
    source.Stream = &stream;
    source.Pub.init_source = InitSource;
    source.Pub.fill_input_buffer = FillInputBuffer;
    source.Pub.skip_input_data = SkipInputData;
    source.Pub.resync_to_restart = jpeg_resync_to_restart;
    source.Pub.term_source = TermSource;
    source.Pub.next_input_byte = nullptr;
    source.Pub.bytes_in_buffer = 0;
    cinfo.src = &source.Pub;
}

bool RowsMissing(const jpeg_decompress_struct &cinfo, const StreamSource &source) {
    const auto *manager = reinterpret_cast<const ErrorManager *>(cinfo.err);
    // Warnings counted after the run-out mean that rows needed data that was not there; a count
    // equal to WarningsAtEnd means that only the end marker was missing.
    return manager->ScanCutShort || (source.HitEnd && cinfo.err->num_warnings > source.WarningsAtEnd);
}

void InstallDestination(jpeg_compress_struct &cinfo, StreamDestination &destination, TStream &stream) {
    destination.Stream = &stream;
    destination.Pub.init_destination = InitDestination;
    destination.Pub.empty_output_buffer = EmptyOutputBuffer;
    destination.Pub.term_destination = TermDestination;
    cinfo.dest = &destination.Pub;
}

}  // namespace rtl::jpeg_detail
