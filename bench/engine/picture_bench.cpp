#include <benchmark/benchmark.h>

#include <QImage>

#include "bench/support/bench_measure.h"
#include "engine/picture/picture_view.h"
#include "platform/imaging/bmp_codec.h"
#include "platform/imaging/graphic.h"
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

// Pictures whose headers claim more than their data holds, as hostile templates carry them:
// (0) a 64-byte run-length encoded bitmap claiming 8,192 x 8,192 pixels, (1) a bitmap of
// 4 x 8,257,539 pixels whose rows are missing. Each read is refused; the counters
// peak_resident_MB and peak_virtual_MB show what the refusals cost in memory (run one
// argument at a time, as the peaks are the process's).
std::vector<uint8_t> PictureBomb(int kind) {
    auto u16 = [](std::vector<uint8_t> &b, uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto u32 = [&](std::vector<uint8_t> &b, uint32_t v) {
        u16(b, v & 0xFFFF);
        u16(b, v >> 16);
    };
    const bool rle = kind == 0;
    const uint32_t width = rle ? 8192 : 4, height = rle ? 8192 : 8'257'539;
    const uint32_t offBits = rle ? 58 : 54;
    std::vector<uint8_t> b = {'B', 'M'};
    u32(b, rle ? 64 : 54);
    u32(b, 0);
    u32(b, offBits);
    u32(b, 40);
    u32(b, width);
    u32(b, height);
    u16(b, 1);
    u16(b, rle ? 8 : 32);
    u32(b, rle ? 1 : 0);
    for (int i = 0; i < 3; ++i) u32(b, 0);
    u32(b, rle ? 1 : 0);
    u32(b, 0);
    if (rle) b.insert(b.end(), {0, 0, 255, 0, 255, 0, 0, 0, 0, 1});
    return b;
}

// (2) a JPEG of 16 x 16 pixels whose frame header claims 8,192 x 8,192.
std::vector<uint8_t> JpegBomb() {
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    rtl::TMemoryStream stream;
    rtl::EncodeJpeg(small, stream, rtl::TJpegEncodeOptions());
    std::vector<uint8_t> bytes = stream.Bytes();
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = 0x20, bytes[i + 6] = 0x00;  // height
            bytes[i + 7] = 0x20, bytes[i + 8] = 0x00;  // width
            break;
        }
    return bytes;
}

void BM_ReadPictureBomb(benchmark::State &state) {
    const int kind = static_cast<int>(state.range(0));
    const std::vector<uint8_t> bytes = kind == 2 ? JpegBomb() : PictureBomb(kind);
    int64_t refused = 0;
    for (auto _ : state) {
        try {
            if (kind == 2) {
                rtl::TMemoryStream stream(bytes);
                benchmark::DoNotOptimize(rtl::DecodeJpeg(stream));
            } else {
                benchmark::DoNotOptimize(rtl::DecodeBmpFile(bytes.data(), bytes.size()));
            }
        } catch (const rtl::Exception &) {
            ++refused;
        }
    }
    state.counters["refused"] = benchmark::Counter(double(refused), benchmark::Counter::kAvgIterations);
    state.counters["peak_resident_MB"] = vlbench::PeakResidentMB();
    state.counters["peak_virtual_MB"] = vlbench::PeakVirtualMB();
}
BENCHMARK(BM_ReadPictureBomb)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
