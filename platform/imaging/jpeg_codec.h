#pragma once

#include <QImage>

#include "platform/imaging/graphic.h"
#include "platform/stream.h"

// JPEG through libjpeg (API version 62). Every libjpeg error leaves libjpeg by its error
// handler's long jump and reaches the caller as an EJPEGError with libjpeg's own message; no
// exception ever passes through libjpeg's frames and libjpeg never ends the process.
namespace rtl {

class EJPEGError : public EInvalidGraphic {
    using EInvalidGraphic::EInvalidGraphic;
};

struct TJpegDecodeOptions {
    // Decode to grey even when the image has colour.
    bool Grayscale = false;
};

struct TJpegEncodeOptions {
    int Quality = 90;  // 1 to 100
    bool Progressive = false;
    bool Grayscale = false;  // one grey component instead of three colours
};

// Decodes the JPEG data from the stream's position (RGB, greyscale, CMYK; baseline and
// progressive). Greyscale images give a Format_Grayscale8 image, the others Format_RGB32.
// Data that ends before the last row raises EJPEGError; only a missing end marker after
// complete rows is accepted.
QImage DecodeJpeg(TStream &source, const TJpegDecodeOptions &options = {});

// Compresses the image into the stream at its position. Transparent pixels become white.
void EncodeJpeg(const QImage &image, TStream &target, const TJpegEncodeOptions &options = {});

}  // namespace rtl
