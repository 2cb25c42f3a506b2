#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

// Metafiles written with libuemf the way report output draws: a line, a filled rectangle with
// a frame, a text and a bitmap, in a picture of 200 x 100 pixels (2.083 x 1.042 inches):
//   a red line 3 pixels wide from (10, 10) to (190, 10);
//   a blue rectangle (10, 20)-(90, 60) with a black one-pixel frame;
//   "HHHH" in green, Arial 24 pixels, its cell's top left at (100, 20);
//   a 2 x 2 magenta bitmap stretched over (150, 60)-(190, 90).
namespace vltest {

std::vector<uint8_t> SampleEmf();
// A placeable metafile at 96 units per inch whose window is the same 200 x 100.
std::vector<uint8_t> SampleWmf();
// The same with the font "宋体" (CP936 in the metafile) and a text of two CJK characters.
std::vector<uint8_t> SampleWmfCjk();

// The picture's parts in its own pixels, to be scaled to where it was drawn.
inline const QRect kSampleLine{20, 9, 160, 3};
inline const QRect kSampleFill{20, 28, 60, 24};
inline const QRect kSampleText{100, 20, 80, 28};
inline const QRect kSampleBitmap{155, 65, 30, 20};

// Pixels in area of image whose colour is near colour (each channel within 60).
int CountNear(const QImage &image, const QRect &area, QRgb colour);

}  // namespace vltest
