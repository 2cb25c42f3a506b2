/*
 * Checks the mapping between Windows paper codes and page sizes in both directions, the mapping of
 * media-source names to Windows bin codes and names, and a fake printer system. The page-size
 * tests treat kCustomPaperCode as the answer for any size without a code of its own. The fake
 * system takes a requested device mode, keeps only the paper and bin the printer offers, logs the
 * request, and derives pixel metrics from the paper kept.
 */
#include "platform/printing/paper_codes.h"

#include <gtest/gtest.h>

#include "platform/printing/fake_printer_system.h"
#include "platform/printing/printer_types.h"

namespace {

TEST(PaperCodes, EveryCodeMapsBackToItsPageSize) {
    int mapped = 0;
    // Codes with no page size are skipped, but each code that has one must map back to exactly the
    // same code.
    for (int code = 1; code < rtl::kCustomPaperCode; ++code) {
        const auto id = rtl::PageSizeForPaperCode(code);
        if (!id) continue;
        ++mapped;
        EXPECT_EQ(rtl::PaperCodeForPageSize(*id), code) << "paper code " << code;
    }
    // Guards against the loop passing by mapping almost nothing: more than 60 codes must
    // round-trip.
    EXPECT_GT(mapped, 60);
}

TEST(PaperCodes, SizesWithoutAWindowsCodeAreCustom) {
    struct Case {
        QPageSize size;
        int16_t code;
    };
    const Case cases[] = {
        {QPageSize(QPageSize::A4), 9},
        {QPageSize(QPageSize::Letter), 1},
        {QPageSize(QPageSize::EnvelopeDL), 27},
        {QPageSize(QPageSize::B5), rtl::kCustomPaperCode},  // ISO B5: Windows only knows the envelope
        {QPageSize(QPageSize::A0), rtl::kCustomPaperCode},
        {QPageSize(QSizeF(100, 100), QPageSize::Millimeter), rtl::kCustomPaperCode},
        {QPageSize(), rtl::kCustomPaperCode},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rtl::PaperCodeForPageSize(c.size), c.code) << c.size.name().toStdString();
    // A code may exist without a page size, so the mapping is not onto all codes.
    EXPECT_FALSE(rtl::PageSizeForPaperCode(55));  // A4 transverse: no page size of its own
    EXPECT_FALSE(rtl::PageSizeForPaperCode(rtl::kCustomPaperCode));
}

TEST(PaperCodes, MediaSourcesWithAWindowsBin) {
    EXPECT_EQ(rtl::BinCodeForMediaSource("auto"), rtl::kAutoBinCode);
    EXPECT_EQ(rtl::BinCodeForMediaSource("manual"), 4);
    EXPECT_EQ(rtl::BinCodeForMediaSource("tray-2"), 2);
    // An unknown source gets bin code 0, while its name falls back to the source text itself.
    EXPECT_EQ(rtl::BinCodeForMediaSource("photo-tray"), 0);
    EXPECT_EQ(rtl::BinNameForMediaSource("top"), "Upper tray");
    EXPECT_EQ(rtl::BinNameForMediaSource("manual"), "Manual feed");
    EXPECT_EQ(rtl::BinNameForMediaSource("photo-tray"), "photo-tray");
}

TEST(FakePrinterSystem, TakesOnlyWhatTheDriverHasAndLogsIt) {
    rtl::FakePrinter printer;
    printer.name = "Office";
    printer.papers = {{9, "A4", 2100, 2970}};
    printer.bins = {{2, "Lower"}};
    printer.dpi = 300;
    rtl::FakePrinterSystem system({printer});

    rtl::DeviceMode mode;
    mode.paperCode = 55;  // not offered by this printer
    mode.orientation = rtl::kDeviceLandscape;
    mode.defaultSource = 5;  // no such tray
    system.SetDeviceMode(mode);

    // The printer offers only paper 9 and bin 2, so the unoffered paper 55 gives way to 9 and tray
    // 5 leaves no default source.
    const rtl::DeviceMode taken = *system.GetDeviceMode();
    EXPECT_EQ(taken.paperCode, 9);
    EXPECT_FALSE(taken.defaultSource);
    const rtl::DeviceMetrics metrics = system.Metrics();
    // A4's 297 mm is 297 / 25.4 × 300 ≈ 3507.9, so 3508 px; its 210 mm gives 2480 px.
    EXPECT_EQ(metrics.physicalWidth_px, 3508);  // 297 mm at 300 dpi, across in landscape
    EXPECT_EQ(metrics.physicalHeight_px, 2480);
    // The log records the request as asked, not what was taken.
    EXPECT_EQ(system.log, std::vector<std::string>{"SetDeviceMode paper=55 orientation=2 source=5 copies=1"});
    // There is only one printer, so index 1 is out of range.
    EXPECT_THROW(system.SetPrinterIndex(1), rtl::EPrinter);
}

}  // namespace
