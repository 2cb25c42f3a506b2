/*
 * Builds small solid-colour images and their BMP and JPEG file bytes with the platform's own
 * encoders, so the picture tests can feed real file data to graphics and records.
 */
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/imaging/bmp_codec.h"
#include "platform/imaging/jpeg_codec.h"
#include "platform/stream.h"

// Small pictures in their file forms for the picture object's tests.
namespace picture_test {

inline QImage Filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline std::vector<uint8_t> BmpBytes(int width, int height) {
    return rtl::EncodeBmpFile(Filled(width, height, qRgb(200, 0, 0)));
}

// progressive selects a progressive JPEG instead of a baseline one; the encoder writes into a
// memory stream whose bytes are returned.
inline std::vector<uint8_t> JpegBytes(int width, int height, bool progressive = false) {
    rtl::TMemoryStream stream;
    rtl::TJpegEncodeOptions options;
    options.Progressive = progressive;
    rtl::EncodeJpeg(Filled(width, height, qRgb(0, 0, 200)), stream, options);
    return stream.Bytes();
}

}  // namespace picture_test
