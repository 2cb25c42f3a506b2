#include "platform/printing/cups_jobs.h"

#include <gtest/gtest.h>

// The media option of a job: the driver's name where it lists the size, else the exact size.
namespace {

TEST(CupsJobs, TheMediaOptionNamesTheDriversSheetOrGivesTheExactSize) {
    const QList<QPageSize> driver = {QPageSize(QPageSize::A4), QPageSize(QPageSize::EnvelopeDL)};
    struct Case {
        QSizeF size_mm;
        QByteArray media;
    };
    const Case cases[] = {
        {{210, 297}, "A4"},
        {{110, 220}, QPageSize(QPageSize::EnvelopeDL).key().toUtf8()},
        {{110.3, 219.8}, QPageSize(QPageSize::EnvelopeDL).key().toUtf8()},  // within half a millimetre
        {{120, 230}, "Custom.120x230mm"},  // ZL: Qt calls it EnvPRC6, a name this driver lacks
        {{111, 220}, "Custom.111x220mm"},
        {{120.5, 230}, "Custom.120.5x230mm"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rtl::MediaOptionFor(QPageSize(c.size_mm, QPageSize::Millimeter, {}, QPageSize::ExactMatch), driver),
                  c.media)
            << c.size_mm.width() << " x " << c.size_mm.height();
    EXPECT_EQ(rtl::MediaOptionFor(QPageSize(QSizeF(120, 230), QPageSize::Millimeter), {}), "Custom.120x230mm");
}

}  // namespace
