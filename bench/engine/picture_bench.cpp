#include <benchmark/benchmark.h>

#include <QImage>

#include "engine/picture/picture_view.h"
#include "platform/imaging/jpeg_codec.h"
#include "platform/imaging/jpeg_image.h"

namespace {

// A photo-sized picture with some detail, so the entropy coder has work to do.
QImage Photo() {
    QImage image(1200, 800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (y * 3) & 0xFF));
    return image;
}

std::vector<uint8_t> PhotoJpeg(bool progressive) {
    rtl::TMemoryStream stream;
    rtl::TJpegEncodeOptions options;
    options.Progressive = progressive;
    rtl::EncodeJpeg(Photo(), stream, options);
    return stream.Bytes();
}

// Decoding a 1200 x 800 JPEG, baseline (0) or progressive (1).
void BM_DecodeJpeg(benchmark::State &state) {
    const std::vector<uint8_t> bytes = PhotoJpeg(state.range(0) != 0);
    for (auto _ : state) {
        rtl::TMemoryStream stream(bytes);
        benchmark::DoNotOptimize(rtl::DecodeJpeg(stream));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading a picture object with a 1200 x 800 JPEG from a prepared page's stream, as every
// drawing of the page does.
void BM_ReadPictureRecord(benchmark::State &state) {
    const std::vector<uint8_t> bytes = PhotoJpeg(false);
    vl::TvlPictureView source;
    source.RecordMode = vl::rmPrepared;
    rtl::TMemoryStream file(bytes);
    source.Picture.SetGraphic(rtl::NewGraphic(rtl::TGraphicFormat::JPEG));
    source.Picture.Graphic()->LoadFromStream(file);
    rtl::TMemoryStream record;
    source.SaveToStream(record);
    for (auto _ : state) {
        vl::TvlPictureView view;
        view.RecordMode = vl::rmPrepared;
        record.SetPosition(0);
        view.LoadFromStream(record);
        benchmark::DoNotOptimize(view.Picture.Width());
    }
}
BENCHMARK(BM_ReadPictureRecord)->Unit(benchmark::kMillisecond);

}  // namespace
