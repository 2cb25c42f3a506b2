/*
 * Tests the envelope template tool for every size in kEnvelopeSizes. For each size it fills a
 * report, saves and reloads it, and checks the paper, the object count and key objects. It checks
 * that the raw layout stays on the envelope, clear of the postcode zone, the barcode strip and
 * other items. It also checks that one-line texts fit their width in the envelope font.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "engine/engine_texts.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/line_view.h"
#include "engine/page/page.h"
#include "engine/printer/global_printer.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/printing/fake_printer_system.h"
#include "tools/envelopes/envelope_template.h"

namespace {

using vl_envelopes::EnvelopeItem;
using vl_envelopes::EnvelopeLayout;
using vl_envelopes::EnvelopeSize;
using vl_envelopes::kEnvelopeSizes;

// The printer layer over an empty print system, as the template tool runs it: only the
// virtual printer, which takes any custom paper.
class EnvelopeTemplateTest : public ::testing::Test {
protected:
    // Engine texts are loaded before the printer layer starts, and the destructor stops the layer,
    // so each test has its own printer layer from start to end.
    EnvelopeTemplateTest() {
        vl::LoadEngineTexts();
        vl::StartPrinterLayer(&noPrinters_);
    }
    ~EnvelopeTemplateTest() override { vl::StopPrinterLayer(); }

private:
    rtl::FakePrinterSystem noPrinters_;
};

// Domestic envelopes: 6 addressee boxes, stamp, address, name, line, sender address and name,
// caption, 6 sender boxes. The international one has no addressee boxes.
TEST_F(EnvelopeTemplateTest, EachTemplateLoadsBackWithItsPaperAndObjects) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The array is indexed by size.Number - 1, so the sizes are expected to be numbered 1 to 6. 19
    // counts 6 addressee boxes, 7 single objects and 6 sender boxes; 13 drops the addressee boxes.
    const int expectedObjects[] = {19, 19, 19, 19, 19, 13};
    for (const EnvelopeSize &size : kEnvelopeSizes) {
        SCOPED_TRACE(size.Code);
        // Each size gets its own file in the temporary folder, named by its number, for example
        // "3.vlf".
        const std::string fileName =
            QDir(folder.path()).filePath(QString::number(size.Number) + ".vlf").toUtf8().toStdString();
        {
            vl::TvlReport writer;
            vl_envelopes::FillEnvelopeTemplate(writer, size);
            writer.SaveToFile(fileName);
        }
        vl::TvlReport reader;
        ASSERT_TRUE(reader.LoadFromFile(fileName));
        ASSERT_EQ(reader.Pages().Count(), 1);
        const vl::TvlPage &page = *reader.Pages().Page(0);
        EXPECT_NE(reader.UseDefaultPrinter, 0);
        EXPECT_EQ(page.PaperSize, vl::kCustomPaperSize);
        // The page is landscape, so its width is the long side; sizes are stored in tenths of a
        // millimetre, hence the factor 10.
        EXPECT_EQ(page.PaperWidth_mm10, size.LongSide_mm * 10);
        EXPECT_EQ(page.PaperHeight_mm10, size.ShortSide_mm * 10);
        EXPECT_EQ(page.Orientation, vl::kLandscape);
        EXPECT_EQ(page.Count(), expectedObjects[size.Number - 1]);
        // The loaded count also matches the layout list, so every layout item became exactly one
        // page object.
        EXPECT_EQ(page.Count(), static_cast<int>(EnvelopeLayout(size).size()));

        auto *stamp = dynamic_cast<vl::TvlMemoView *>(page.FindObject("Stamp"));
        ASSERT_NE(stamp, nullptr);
        EXPECT_EQ(stamp->Memo.Text(), rtl::FromUtf8("贴邮票处") + "\r\n");
        EXPECT_EQ(stamp->Font.Name(), rtl::FromUtf8("宋体"));
        EXPECT_EQ(stamp->FrameTyp, vl::vlftAll);
        EXPECT_NE(dynamic_cast<vl::TvlLineView *>(page.FindObject("AddresseeLine")), nullptr);
        auto *address = dynamic_cast<vl::TvlMemoView *>(page.FindObject("AddresseeAddress"));
        auto *name = dynamic_cast<vl::TvlMemoView *>(page.FindObject("AddresseeName"));
        ASSERT_NE(address, nullptr);
        ASSERT_NE(name, nullptr);
        // Font heights are negative here, and the more negative one is the larger font, which is
        // why the name's height is expected below the address's.
        EXPECT_LT(address->Font.Height(), 0);
        EXPECT_LT(name->Font.Height(), address->Font.Height());  // the name is larger
        // Addressee postcode boxes exist only on domestic sizes, while sender boxes are on every
        // size.
        EXPECT_EQ(page.FindObject("AddresseePostcode1") != nullptr, size.Domestic);
        EXPECT_NE(page.FindObject("SenderPostcode6"), nullptr);
    }
}

// Every object lies on the envelope and clear of the others; the postcode zone holds the
// addressee boxes only; the barcode strip along the bottom holds nothing.
TEST(EnvelopeLayout, KeepsTheReservedAreasOfTheFront) {
    using namespace vl_envelopes;
    for (const EnvelopeSize &size : kEnvelopeSizes) {
        SCOPED_TRACE(size.Code);
        const double width = size.LongSide_mm;
        const double height = size.ShortSide_mm;
        int addresseeBoxes = 0;
        int senderBoxes = 0;
        for (const EnvelopeItem &item : EnvelopeLayout(size)) {
            SCOPED_TRACE(item.Name);
            EXPECT_GE(item.Left_mm, 0);
            EXPECT_GE(item.Top_mm, 0);
            EXPECT_LE(item.Left_mm + item.Width_mm, width);
            EXPECT_LE(item.Top_mm + item.Height_mm, height);
            // rfind with position 0 only tests whether the name starts with the prefix.
            const bool addresseeBox = item.Name.rfind("AddresseePostcode", 0) == 0;
            addresseeBoxes += addresseeBox;
            // The Kind test keeps items such as SenderPostcodeLabel, which share the prefix, out
            // of the box count.
            senderBoxes += item.Name.rfind("SenderPostcode", 0) == 0 && item.Kind == ItemKind::Box;
            if (addresseeBox) {
                EXPECT_EQ(item.Ink, kInkRed);
                EXPECT_LE(item.Left_mm + item.Width_mm, kPostcodeZoneWidth_mm);
                EXPECT_LE(item.Top_mm + item.Height_mm, kPostcodeZoneHeight_mm);
            } else {
                // Overlaps takes the other rectangle as left, top, right and bottom, not as width
                // and height.
                EXPECT_FALSE(Overlaps(item, 0, 0, kPostcodeZoneWidth_mm, kPostcodeZoneHeight_mm));
            }
            // The strip runs across from width - kBarcodeStripFarRight_mm to width -
            // kBarcodeStripNearRight_mm and covers kBarcodeStripHeight_mm up from the bottom edge.
            EXPECT_FALSE(Overlaps(item, width - kBarcodeStripFarRight_mm, height - kBarcodeStripHeight_mm,
                                  width - kBarcodeStripNearRight_mm, height));
        }
        const std::vector<EnvelopeItem> items = EnvelopeLayout(size);
        // Each pair is compared once, with j starting after i, and both names are reported on
        // failure.
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const EnvelopeItem &other = items[j];
                EXPECT_FALSE(Overlaps(items[i], other.Left_mm, other.Top_mm, other.Left_mm + other.Width_mm,
                                      other.Top_mm + other.Height_mm))
                    << items[i].Name << " and " << other.Name;
            }
        EXPECT_EQ(addresseeBoxes, size.Domestic ? 6 : 0);
        EXPECT_EQ(senderBoxes, 6);
    }
}

}  // namespace

namespace {

// One-line texts must fit their rectangles in the envelope font, or they would wrap or be cut.
TEST_F(EnvelopeTemplateTest, OneLineTextsFitTheirRectangles) {
    for (const EnvelopeSize &size : kEnvelopeSizes) {
        SCOPED_TRACE(size.Code);
        vl::TvlReport report;
        vl_envelopes::FillEnvelopeTemplate(report, size);
        const vl::TvlPage &page = *report.Pages().Page(0);
        for (const char *name :
             {"Stamp", "AddresseeName", "SenderName", "SenderPostcodeLabel", "SenderPostcode1"}) {
            auto *memo = dynamic_cast<vl::TvlMemoView *>(page.FindObject(name));
            ASSERT_NE(memo, nullptr) << name;
            // Each listed memo is measured on every size, so a font or rectangle change that makes
            // one too wide fails here, naming that memo.
            EXPECT_LE(memo->CalcWidth(memo->Memo), memo->Width) << name;
        }
    }
}

}  // namespace
