#include "platform/data/sql_values.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace rtl {
namespace {

// A text counts its UTF-8 bytes, as SQLite's length limit does, whatever its QString length:
// one unit holds up to 3 bytes, a pair of units 4.
TEST(SqlValuesTest, CellBytesCountsATextInUtf8AndABlobAsItIs) {
    struct Case {
        const char *what;
        QVariant value;
        int64_t bytes;
    };
    const std::vector<Case> cases = {
        {"ASCII", QString("abc"), 3},
        {"two-byte letters", QString::fromUtf8("\xC3\xA9\xC3\xA9"), 4},
        {"three-byte signs", QString::fromUtf8("\xE2\x82\xAC\xE4\xB8\xAD"), 6},
        {"a character past 16 bits", QString::fromUtf8("a\xF0\x9F\x98\x80"), 5},
        {"a lone surrogate", QString(QChar(0xD800)), 3},
        {"a high surrogate at the end", QString("x") + QChar(0xDBFF), 4},
        {"an empty text", QString(""), 0},
        {"a blob", QByteArray("\0\xff\x10", 3), 3},
        {"a number", QVariant(12345678), 0},
        {"Null", QVariant(), 0},
    };
    for (const Case &c : cases) EXPECT_EQ(CellBytes(c.value), c.bytes) << c.what;
    // The count agrees with the conversion the engine's text goes through.
    const QString mixed = QString::fromUtf8(
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(CellBytes(mixed), mixed.toUtf8().size());
}

}  // namespace
}  // namespace rtl
