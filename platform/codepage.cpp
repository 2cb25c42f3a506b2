#include "platform/codepage.h"

namespace rtl {

namespace {
CodePage g_codePage = CodePage::Utf8;
}

void SetEngineCodePage(CodePage codePage) { g_codePage = codePage; }
CodePage EngineCodePage() { return g_codePage; }

QString ToQString(const std::string &text) {
    return QString::fromUtf8(ToUtf8(text).c_str(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString &text) { return FromUtf8(text.toStdString()); }

std::string ToUtf8(const std::string &text) { return text; }
std::string FromUtf8(const std::string &utf8) { return utf8; }

std::size_t CharLength(const std::string &text, std::size_t index) {
    (void)text;
    (void)index;
    return 1;
}

bool IsLeadByte(unsigned char byte) { return byte >= 0xC0; }

}  // namespace rtl
