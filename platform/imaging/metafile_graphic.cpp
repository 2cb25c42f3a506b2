/*
 * Reads a metafile's header to find its kind and size, and keeps the bytes unchanged for saving.
 * It draws through a TMetafileDrawing, taken from the shared cache on first use. LoadFromStream
 * sets its fields only after every check passes, so a failed load leaves the object as Reset made
 * it. The size is kept in hundredths of a millimetre and in pixels at 96 per inch.
 */
#include "platform/imaging/metafile_graphic.h"

#include <string>

#include <QPainter>

#include "platform/graphics/canvas.h"
#include "platform/imaging/metafile_drawing.h"

namespace rtl {

namespace {

constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kEmfHeaderMinSize = 88;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr int kHundredthMmPerInch = 2540;
constexpr int kScreenDpi = 96;

uint16_t U16(const uint8_t *p) {
    // Little-endian reads: the bytes 0x34 0x12 give 0x1234, whatever the host's byte order.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t *p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
int32_t I32(const uint8_t *p) {
    return static_cast<int32_t>(U32(p));
}

[[noreturn]] void Fail(const std::string &message) {
    throw EInvalidGraphic("Metafile: " + message);
}

// The placeable header's checksum: the exclusive or of its first ten 16-bit words.
uint16_t PlaceableChecksum(const uint8_t *header) {
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= U16(header + 2 * i);
    return sum;
}

}  // namespace

void TMetafileGraphic::Reset() {
    data_.clear();
    drawing_.reset();
    enhanced_ = false;
    mmWidth_ = mmHeight_ = widthPx_ = heightPx_ = 0;
}

void TMetafileGraphic::LoadFromStream(TStream &stream) {
    Reset();
    std::vector<uint8_t> bytes = ReadRemainingBytes(stream);
    // An empty stream leaves an empty graphic rather than failing.
    if (bytes.empty()) return;
    const uint8_t *p = bytes.data();
    int64_t mmWidth = 0;
    int64_t mmHeight = 0;
    bool enhanced = false;
    // Enhanced when the first record's type is the header and the signature sits at offset 40; the
    // frame is then read as four 32-bit values from offset 24.
    if (bytes.size() >= kEmfHeaderMinSize && U32(p) == kEmrHeader && U32(p + 40) == kEmfSignature) {
        // rclFrame, the picture's extent in hundredths of a millimetre.
        enhanced = true;
        // Widened to 64 bits, so right minus left of any two 32-bit values cannot overflow; the
        // range test below then catches the results.
        mmWidth = int64_t(I32(p + 32)) - I32(p + 24);
        mmHeight = int64_t(I32(p + 36)) - I32(p + 28);
    } else if (bytes.size() >= kPlaceableHeaderSize && U32(p) == kPlaceableKey) {
        if (PlaceableChecksum(p) != U16(p + 20)) Fail("the placeable header's checksum is wrong");
        const int unitsPerInch = U16(p + 14);
        if (unitsPerInch == 0) Fail("the placeable header gives no units per inch");
        // The box's corners are signed 16-bit values: left -100 and right 1340 give a width of
        // 1440 units.
        const int boxWidth = static_cast<int16_t>(U16(p + 10)) - static_cast<int16_t>(U16(p + 6));
        const int boxHeight = static_cast<int16_t>(U16(p + 12)) - static_cast<int16_t>(U16(p + 8));
        // Units to hundredths of a millimetre: 1440 units at 1440 per inch give 2540.
        mmWidth = MulDiv(boxWidth, kHundredthMmPerInch, unitsPerInch);
        mmHeight = MulDiv(boxHeight, kHundredthMmPerInch, unitsPerInch);
    } else {
        Fail("neither an enhanced nor a placeable metafile");
    }
    // A frame or box given right-to-left gives a negative extent; anything above INT32_MAX would
    // not fit the int fields.
    if (mmWidth < 0 || mmHeight < 0 || mmWidth > INT32_MAX || mmHeight > INT32_MAX)
        Fail("the picture's extent " + std::to_string(mmWidth) + " x " + std::to_string(mmHeight) +
             " is not a size");
    const int widthPx = MulDiv(static_cast<int>(mmWidth), kScreenDpi, kHundredthMmPerInch);
    const int heightPx = MulDiv(static_cast<int>(mmHeight), kScreenDpi, kHundredthMmPerInch);
    CheckGraphicSize(widthPx, heightPx, "Metafile");
    // Fields change only here, after every check, so any throw above leaves the graphic empty.
    data_ = std::move(bytes);
    enhanced_ = enhanced;
    mmWidth_ = static_cast<int>(mmWidth);
    mmHeight_ = static_cast<int>(mmHeight);
    widthPx_ = widthPx;
    heightPx_ = heightPx;
}

void TMetafileGraphic::SaveToStream(TStream &stream) {
    if (!data_.empty()) stream.WriteBuffer(data_.data(), data_.size());
}

const TMetafileDrawing *TMetafileGraphic::Drawing() const {
    if (data_.empty()) return nullptr;
    // Taken from the shared cache once and then held, so later calls skip the lookup; the member
    // is mutable for this reason.
    if (!drawing_) drawing_ = TMetafileDrawing::Of(data_, enhanced_);
    return drawing_.get();
}

std::string TMetafileGraphic::DrawError() const {
    const TMetafileDrawing *drawing = Drawing();
    return drawing ? drawing->Error() : std::string();
}

QImage TMetafileGraphic::ToImage() const {
    const TMetafileDrawing *drawing = Drawing();
    // A drawing that cannot be played gives a null image, not the placeholder.
    if (Empty() || !drawing || !drawing->Valid()) return {};
    QImage image(widthPx_, heightPx_, QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing->Render(painter, QRectF(0, 0, widthPx_, heightPx_));
    return image;
}

void TMetafileGraphic::Draw(TCanvas &canvas, const TRect &target) const {
    if (Empty() || target.IsEmpty()) return;
    const TMetafileDrawing *drawing = Drawing();
    if (drawing && drawing->Valid()) {
        // The lambda captures its own shared reference, so the drawing it renders is still held
        // whenever the canvas runs it.
        std::shared_ptr<const TMetafileDrawing> kept = drawing_;
        canvas.StretchDrawVector(target,
                                 [kept](QPainter &painter, const QRectF &r) { kept->Render(painter, r); });
        return;
    }
    DrawPlaceholder(canvas, target);
}

void TMetafileGraphic::DrawPlaceholder(TCanvas &canvas, const TRect &target) const {
    const TPen savedPen = canvas.Pen();
    const TColor savedBrushColor = canvas.Brush().Color();
    const TBrushStyle savedBrushStyle = canvas.Brush().Style();
    const QImage savedPattern = canvas.Brush().Pattern();
    // Pattern and style are reset so the frame comes out solid grey; every saved setting is put
    // back at the end.
    canvas.Brush().SetPattern(QImage());
    canvas.Brush().SetStyle(TBrushStyle::Solid);
    canvas.Brush().SetColor(clGray);
    canvas.FrameRect(target);
    canvas.Pen() = TPen();
    canvas.Pen().SetColor(clGray);
    canvas.MoveTo(target.Left, target.Top);
    canvas.LineTo(target.Right, target.Bottom);
    canvas.MoveTo(target.Right - 1, target.Top);
    canvas.LineTo(target.Left - 1, target.Bottom);
    canvas.Pen() = savedPen;
    canvas.Brush().SetColor(savedBrushColor);
    canvas.Brush().SetStyle(savedBrushStyle);
    canvas.Brush().SetPattern(savedPattern);
}

std::unique_ptr<TGraphic> TMetafileGraphic::Clone() const {
    auto copy = std::make_unique<TMetafileGraphic>();
    copy->data_ = data_;
    copy->enhanced_ = enhanced_;
    copy->mmWidth_ = mmWidth_;
    copy->mmHeight_ = mmHeight_;
    copy->widthPx_ = widthPx_;
    copy->heightPx_ = heightPx_;
    // The drawing is shared, not rebuilt: both graphics point at the same cached one.
    copy->drawing_ = drawing_;
    return copy;
}

}  // namespace rtl
