#include <cstdio>
#include <memory>
#include <string>

#include "platform/imaging/jpeg_codec.h"
#include "platform/imaging/jpeg_managers.h"

namespace rtl {

namespace {

using jpeg_detail::Fail;

// Everything a decoding keeps lives here, made before setjmp: a long jump out of libjpeg then
// lands in DecodeJpeg with no C++ object left half-destroyed on the way.
struct DecodeState {
    jpeg_decompress_struct Info;
    jpeg_detail::ErrorManager Errors;
    jpeg_detail::StreamSource Source;
    QImage Image;
    bool Gray = false;
    JSAMPARRAY Row = nullptr;
};

j_common_ptr Common(DecodeState &s) {
    return reinterpret_cast<j_common_ptr>(&s.Info);
}

// CMYK as Adobe programs write it is stored inverted (the Adobe marker tells).
QRgb CmykToRgb(const JSAMPLE *p, bool inverted) {
    int c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    return qRgb(c * k / 255, m * k / 255, y * k / 255);
}

// The grey of a colour as JPEG's own colour conversion makes it.
uchar Luma(QRgb rgb) {
    return static_cast<uchar>((299 * qRed(rgb) + 587 * qGreen(rgb) + 114 * qBlue(rgb) + 500) / 1000);
}

void StoreRow(DecodeState &s, int y) {
    const JSAMPLE *src = s.Row[0];
    const int width = static_cast<int>(s.Info.output_width);
    uchar *line = s.Image.scanLine(y);
    if (s.Info.out_color_space == JCS_CMYK) {
        const bool inverted = s.Info.saw_Adobe_marker;
        for (int x = 0; x < width; ++x) {
            const QRgb rgb = CmykToRgb(src + 4 * x, inverted);
            if (s.Gray)
                line[x] = Luma(rgb);
            else
                reinterpret_cast<QRgb *>(line)[x] = rgb;
        }
    } else if (s.Info.out_color_space == JCS_GRAYSCALE) {
        for (int x = 0; x < width; ++x) line[x] = src[x];
    } else {
        auto *dst = reinterpret_cast<QRgb *>(line);
        for (int x = 0; x < width; ++x) dst[x] = qRgb(src[3 * x], src[3 * x + 1], src[3 * x + 2]);
    }
}

void ReadRows(DecodeState &s) {
    while (s.Info.output_scanline < s.Info.output_height) {
        const int y = static_cast<int>(s.Info.output_scanline);
        if (jpeg_read_scanlines(&s.Info, s.Row, 1) != 1) Fail(*Common(s), "the JPEG rows cannot be read");
        // Rows made up for missing data end the decoding at once: a header claiming a huge
        // picture over a few bytes of data costs no more than those bytes.
        if (jpeg_detail::RowsMissing(s.Info, s.Source)) Fail(*Common(s), "the JPEG data ends early");
        StoreRow(s, y);
    }
}

// Runs libjpeg from the header to the last row. Only plain values live in this frame.
void Decode(DecodeState &s, const TJpegDecodeOptions &options) {
    jpeg_read_header(&s.Info, TRUE);
    const int64_t width = s.Info.image_width;
    const int64_t height = s.Info.image_height;
    if (width > 0 && height > kMaxGraphicPixels / width) {
        char message[128];
        std::snprintf(message, sizeof message,
                      "the image size %lld x %lld is too large (at most %lld megapixels)",
                      static_cast<long long>(width), static_cast<long long>(height),
                      static_cast<long long>(kMaxGraphicPixels / 1'000'000));
        Fail(*Common(s), message);
    }
    const bool cmyk = s.Info.jpeg_color_space == JCS_CMYK || s.Info.jpeg_color_space == JCS_YCCK;
    s.Gray = options.Grayscale || s.Info.jpeg_color_space == JCS_GRAYSCALE;
    s.Info.out_color_space = cmyk ? JCS_CMYK : s.Gray ? JCS_GRAYSCALE : JCS_RGB;
    // Progressive images are decoded in buffered-image mode: all scans are taken in first and
    // one output pass then gives the rows at full quality.
    s.Info.buffered_image = s.Info.progressive_mode;

    jpeg_start_decompress(&s.Info);
    s.Image = QImage(static_cast<int>(s.Info.output_width), static_cast<int>(s.Info.output_height),
                     s.Gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (s.Image.isNull()) Fail(*Common(s), "no memory for the image");
    s.Row = (*s.Info.mem->alloc_sarray)(
        Common(s), JPOOL_IMAGE, s.Info.output_width * static_cast<JDIMENSION>(s.Info.output_components), 1);
    if (s.Info.buffered_image) {
        int status = 0;
        do {
            status = jpeg_consume_input(&s.Info);
        } while (status != JPEG_REACHED_EOI && status != JPEG_SUSPENDED);
        // Every scan of a progressive image refines all rows, so one that ends early always
        // lacks data, even when it stops right between two scans.
        if (s.Source.HitEnd) Fail(*Common(s), "the JPEG data ends early");
        jpeg_start_output(&s.Info, s.Info.input_scan_number);
        ReadRows(s);
        jpeg_finish_output(&s.Info);
    } else {
        ReadRows(s);
    }
    // Data that lacks only its end marker is still a whole picture; rows made up for missing
    // data are not.
    if (jpeg_detail::RowsMissing(s.Info, s.Source)) Fail(*Common(s), "the JPEG data ends early");
    jpeg_finish_decompress(&s.Info);
}

}  // namespace

QImage DecodeJpeg(TStream &source, const TJpegDecodeOptions &options) {
    const auto state = std::make_unique<DecodeState>();
    DecodeState &s = *state;
    jpeg_detail::InstallErrorManager(*Common(s), s.Errors);
    if (setjmp(s.Errors.Jump) != 0) {
        jpeg_destroy_decompress(&s.Info);
        throw EJPEGError(std::string("JPEG error: ") + s.Errors.Message);
    }
    jpeg_create_decompress(&s.Info);
    jpeg_detail::InstallSource(s.Info, s.Source, source);
    Decode(s, options);
    jpeg_destroy_decompress(&s.Info);
    constexpr int kDotsPerMeterAt96Dpi = 3780;
    s.Image.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    s.Image.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    return std::move(s.Image);
}

}  // namespace rtl
