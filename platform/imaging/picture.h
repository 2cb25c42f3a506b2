#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/imaging/graphic.h"

// TPicture: a holder of at most one graphic of any format, loaded from files by their
// extension among the registered formats.
namespace rtl {

struct TGraphicFileFormat {
    const char *Extension;  // lower case, without the dot
    const char *Description;
    TGraphicFormat Format;
};

// The registered graphic file formats, in the order an open dialog lists them.
const std::vector<TGraphicFileFormat> &GraphicFileFormats();
// The format of a file name's extension (compared without regard to case); none when the
// extension is not registered.
std::optional<TGraphicFormat> GraphicFormatOfFile(const std::string &fileName);

class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture &) = delete;
    TPicture &operator=(const TPicture &) = delete;

    // Null when the picture holds no graphic.
    TGraphic *Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic) { graphic_ = std::move(graphic); }
    // A copy of the other picture's graphic (none when it has none).
    void Assign(const TPicture &source);
    void Clear() { graphic_.reset(); }

    // True with no graphic or an empty one.
    bool Empty() const { return !graphic_ || graphic_->Empty(); }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // A new graphic of the format of the file's extension, loaded from the file. Raises
    // EInvalidGraphic "Unknown picture file extension (.xyz)" for an unregistered extension,
    // EFOpenError for a file that cannot be opened, and the graphic's own error for data that
    // does not decode; the picture keeps its previous graphic in all three cases.
    void LoadFromFile(const std::string &fileName);
    // Raises EInvalidGraphic when the picture holds no graphic.
    void SaveToFile(const std::string &fileName);

    // Draws the graphic stretched into target; nothing for an empty picture.
    void Draw(TCanvas &canvas, const TRect &target) const;

private:
    std::unique_ptr<TGraphic> graphic_;
};

}  // namespace rtl
