#include "shell/program_style.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace vl {

void ApplyProgramStyle() {
    QStyle *style = QStyleFactory::create(QStringLiteral("Windows"));
    if (style == nullptr) return;  // Qt always builds it in; keep the default otherwise
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}

}  // namespace vl
