/*
 * Compresses a QImage to JPEG through libjpeg. EncodeJpeg flattens the image over white into
 * RGB888 rows, installs the error manager and a setjmp landing point, and creates a compressor
 * that writes to the target stream. It then lets Encode set the parameters and write each row. A
 * libjpeg error jumps back to that setjmp, where the compressor is destroyed and an EJPEGError
 * carrying its message is raised.
 */
#include <QPainter>
#include <algorithm>
#include <memory>
#include <string>

#include "platform/imaging/jpeg_codec.h"
#include "platform/imaging/jpeg_managers.h"

namespace rtl {

namespace {

// As in decoding, all state is made before setjmp (see jpeg_managers.h).
struct EncodeState {
    jpeg_compress_struct Info;
    jpeg_detail::ErrorManager Errors;
    jpeg_detail::StreamDestination Destination;
    QImage Pixels;  // RGB888 rows, as libjpeg takes them
    bool Gray = false;
};

// The picture over white, in the row format libjpeg reads.
QImage RowsForEncoding(const QImage &image) {
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    return flat;
}

void Encode(EncodeState &s, const TJpegEncodeOptions &options) {
    s.Info.image_width = static_cast<JDIMENSION>(s.Pixels.width());
    s.Info.image_height = static_cast<JDIMENSION>(s.Pixels.height());
    s.Info.input_components = 3;
    s.Info.in_color_space = JCS_RGB;
    // libjpeg's defaults depend on in_color_space, so the input description must be set before
    // jpeg_set_defaults, and the colour space and quality changes after it.
    jpeg_set_defaults(&s.Info);
    // libjpeg makes the grey itself, with the same weights its decoder uses.
    if (s.Gray) jpeg_set_colorspace(&s.Info, JCS_GRAYSCALE);
    // Out-of-range qualities are pinned: 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(&s.Info, std::clamp(options.Quality, 1, 100), TRUE);
    if (options.Progressive) jpeg_simple_progression(&s.Info);
    jpeg_start_compress(&s.Info, TRUE);
    while (s.Info.next_scanline < s.Info.image_height) {
        // Qt's RGB888 rows hold three bytes per pixel in red, green, blue order, matching the
        // three-component RGB input declared in Encode.
        JSAMPROW row = const_cast<JSAMPROW>(s.Pixels.constScanLine(static_cast<int>(s.Info.next_scanline)));
        jpeg_write_scanlines(&s.Info, &row, 1);
    }
    jpeg_finish_compress(&s.Info);
}

}  // namespace

void EncodeJpeg(const QImage &image, TStream &target, const TJpegEncodeOptions &options) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        throw EJPEGError("JPEG error: an empty image cannot be compressed");
    const auto state = std::make_unique<EncodeState>();
    EncodeState &s = *state;
    // The flattening runs before setjmp, so no QPainter is alive when a long jump can occur.
    s.Pixels = RowsForEncoding(image);
    s.Gray = options.Grayscale;
    jpeg_detail::InstallErrorManager(*reinterpret_cast<j_common_ptr>(&s.Info), s.Errors);
    if (setjmp(s.Errors.Jump) != 0) {
        jpeg_destroy_compress(&s.Info);
        throw EJPEGError(std::string("JPEG error: ") + s.Errors.Message);
    }
    jpeg_create_compress(&s.Info);
    jpeg_detail::InstallDestination(s.Info, s.Destination, target);
    Encode(s, options);
    jpeg_destroy_compress(&s.Info);
}

}  // namespace rtl
