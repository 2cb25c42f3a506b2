/*
 * Shared helpers for the picture classes: a size check against negative or oversized dimensions,
 * and file loading and saving that go through each subclass's stream methods. It also holds a
 * default Draw that stretches the pixel form onto a canvas, a factory from format to an empty
 * graphic, and a reader for a stream's remaining bytes.
 */
#include "platform/imaging/graphic.h"

#include "platform/graphics/canvas.h"
#include "platform/imaging/bitmap_graphic.h"
#include "platform/imaging/icon_graphic.h"
#include "platform/imaging/jpeg_image.h"
#include "platform/imaging/metafile_graphic.h"

namespace rtl {

void CheckGraphicSize(int64_t widthPx, int64_t heightPx, const char *what) {
    if (widthPx < 0 || heightPx < 0)
        throw EInvalidGraphic(std::string(what) + ": negative size " + std::to_string(widthPx) + " x " +
                              std::to_string(heightPx));
    // Dividing instead of multiplying keeps the product from overflowing: width 20000 allows
    // heights up to 100000000 / 20000 = 5000, so 20000 x 5000 passes and 20000 x 5001 is refused;
    // a width of 0 skips the division.
    if (widthPx > 0 && heightPx > kMaxGraphicPixels / widthPx)
        throw EInvalidGraphic(std::string(what) + ": size " + std::to_string(widthPx) + " x " +
                              std::to_string(heightPx) + " is too large (at most " +
                              std::to_string(kMaxGraphicPixels / 1'000'000) + " megapixels)");
}

void TGraphic::LoadFromFile(const std::string &fileName) {
    TFileStream stream(fileName, FileMode::OpenRead);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string &fileName) {
    TMemoryStream stream;
    // The whole file form is built in memory first, so a SaveToStream that raises leaves the named
    // file unwritten.
    SaveToStream(stream);
    WriteFileAtomically(fileName, stream.Bytes());
}

void TGraphic::Draw(TCanvas &canvas, const TRect &target) const {
    if (Empty()) return;
    canvas.StretchDraw(target, ToImage());
}

std::unique_ptr<TGraphic> NewGraphic(TGraphicFormat format) {
    switch (format) {
        case TGraphicFormat::Bitmap:
            return std::make_unique<TBitmapGraphic>();
        case TGraphicFormat::Metafile:
            return std::make_unique<TMetafileGraphic>();
        case TGraphicFormat::Icon:
            return std::make_unique<TIconGraphic>();
        case TGraphicFormat::JPEG:
            return std::make_unique<TJPEGImage>();
    }
    // Reached only for a value outside the four named formats.
    return nullptr;
}

std::vector<uint8_t> ReadRemainingBytes(TStream &stream) {
    const int64_t remaining = stream.Remaining();
    // A negative remaining count is taken as 0, and no read is made for an empty result.
    std::vector<uint8_t> bytes(remaining > 0 ? static_cast<std::size_t>(remaining) : 0);
    if (!bytes.empty()) stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace rtl
