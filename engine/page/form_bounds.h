#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>

// A dialog form's place and size as its page stores them, in screen pixels. A template may
// claim any of them (a form of 20,000 x 20,000 pixels, a place near INT_MAX), and a window is
// as large as the image it is drawn into: shown as read, a few bytes of file would ask for
// gigabytes, and place + size would overflow. The page keeps the values as read, so the
// template saves back unchanged; only the window shown for them is kept on the screen.
namespace vl {

struct TvlFormBounds {
    int32_t Left_px = 0;
    int32_t Top_px = 0;
    int32_t Width_px = 0;
    int32_t Height_px = 0;

    friend bool operator==(const TvlFormBounds &, const TvlFormBounds &) = default;
};

// With no screen to show on (an empty area), a form is kept within one of this size.
inline constexpr int kNoScreenWidth_px = 1024;
inline constexpr int kNoScreenHeight_px = 768;

// The centre of the stored form, kept within int whatever the values: it picks the screen
// the form is shown on.
QPoint FormCentre(const TvlFormBounds &stored);

// The window shown for the stored bounds on the available screen area `area`: at least 1 x 1
// (a stored zero or negative size would hide it), no larger than the area, and moved inside
// it, as a window placement restored from the settings is.
QRect ShownFormBounds(const TvlFormBounds &stored, const QRect &area);

// The stored bounds once the user has moved or resized the window shown for them from `shown`
// to `now`: a side the user changed takes the window's value and the others keep the stored
// one, so a form larger than the screen keeps its size when it is only moved.
TvlFormBounds FormBoundsAfterUserChange(const TvlFormBounds &stored, const QRect &shown, const QRect &now);

}  // namespace vl
