/*
 * Maps file names to registered graphic formats by their extension and carries out TPicture's
 * copying, loading, saving and drawing of its one owned graphic. LoadFromFile looks up the format,
 * makes a graphic through NewGraphic, loads it, and only then replaces the held graphic.
 */
#include "platform/imaging/picture.h"

#include "platform/strings.h"

namespace rtl {

// The table is built once, on the first call, and its order is the order the formats are listed
// in.
const std::vector<TGraphicFileFormat> &GraphicFileFormats() {
    static const std::vector<TGraphicFileFormat> formats = {
        {"jpg", "JPEG Image File", TGraphicFormat::JPEG},
        {"jpeg", "JPEG Image File", TGraphicFormat::JPEG},
        {"bmp", "Bitmaps", TGraphicFormat::Bitmap},
        {"ico", "Icons", TGraphicFormat::Icon},
        {"emf", "Enhanced Metafiles", TGraphicFormat::Metafile},
        {"wmf", "Metafiles", TGraphicFormat::Metafile},
    };
    return formats;
}

namespace {

// "a/b.EMF" gives "EMF". A name with no dot, or whose last dot lies in a directory part such as
// "dir.v2/file", gives an empty string. A name ending in a dot also gives an empty string.
std::string ExtensionOf(const std::string &fileName) {
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return fileName.substr(dot + 1);
}

}  // namespace

std::optional<TGraphicFormat> GraphicFormatOfFile(const std::string &fileName) {
    // Lowering lets "PIC.JPG" match "jpg". An empty extension matches no entry, since the table
    // has no empty extension.
    const std::string extension = LowerCase(ExtensionOf(fileName));
    for (const TGraphicFileFormat &format : GraphicFileFormats())
        if (extension == format.Extension) return format.Format;
    return std::nullopt;
}

void TPicture::Assign(const TPicture &source) {
    // Assigning a picture to itself returns early and keeps its graphic rather than cloning it.
    if (&source == this) return;
    graphic_ = source.graphic_ ? source.graphic_->Clone() : nullptr;
}

void TPicture::LoadFromFile(const std::string &fileName) {
    const std::optional<TGraphicFormat> format = GraphicFormatOfFile(fileName);
    if (!format) throw EInvalidGraphic("Unknown picture file extension (." + ExtensionOf(fileName) + ")");
    // The graphic loads into a local first, so a throw from its LoadFromFile leaves graphic_ as it
    // was.
    std::unique_ptr<TGraphic> graphic = NewGraphic(*format);
    graphic->LoadFromFile(fileName);
    graphic_ = std::move(graphic);
}

void TPicture::SaveToFile(const std::string &fileName) {
    if (!graphic_) throw EInvalidGraphic("There is no picture to save to " + fileName);
    graphic_->SaveToFile(fileName);
}

void TPicture::Draw(TCanvas &canvas, const TRect &target) const {
    // Empty() is true when there is no graphic, so graphic_ is non-null here.
    if (!Empty()) graphic_->Draw(canvas, target);
}

}  // namespace rtl
