#include "preview/controls/title_width.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>

namespace vl {

namespace {

// What a window manager puts beside a title: the window menu, iconify, maximize and close
// buttons and the paddings around the text.
constexpr int kTitleButtonsPx = 4 * 22 + 24;

}  // namespace

int TitleTextWidthPx(const QString &title) {
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(title);
}

int WidthForTitle(int titleText_px, int width) {
    return std::max(width, titleText_px + kTitleButtonsPx);
}

}  // namespace vl
