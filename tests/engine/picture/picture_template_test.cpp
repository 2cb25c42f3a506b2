#include <gtest/gtest.h>

#include <algorithm>

#include "engine/picture/picture_view.h"
#include "platform/imaging/bitmap_graphic.h"
#include "platform/imaging/jpeg_image.h"
#include "tests/engine/picture/picture_test_support.h"
#include "tests/engine/report/report_test_support.h"

// JPEG pictures in whole template files: the compressed bytes are stored as they were loaded,
// so a template saved, read and saved again carries them byte for byte, with no second
// compression on the way.
namespace {

class PictureTemplate : public ::testing::Test, protected vl_test::ReportFixture {};

vl::TvlPictureView &AddJpegPicture(vl::TvlPage &page, const std::string &name,
                                   const std::vector<uint8_t> &jpeg) {
    auto picture = std::make_unique<vl::TvlPictureView>();
    picture->Name = name;
    picture->SetBounds(20, 20 + 60 * page.Count(), 80, 50);
    auto graphic = std::make_unique<rtl::TJPEGImage>();
    rtl::TMemoryStream file(jpeg);
    graphic->LoadFromStream(file);
    picture->Picture.SetGraphic(std::move(graphic));
    return static_cast<vl::TvlPictureView &>(*page.Add(std::move(picture)));
}

const std::vector<uint8_t> &JpegDataOf(vl::TvlReport &report, const std::string &name) {
    auto *picture = dynamic_cast<vl::TvlPictureView *>(report.FindObject(name));
    EXPECT_NE(picture, nullptr) << name;
    static const std::vector<uint8_t> none;
    if (!picture) return none;
    auto *jpeg = dynamic_cast<rtl::TJPEGImage *>(picture->Picture.Graphic());
    EXPECT_NE(jpeg, nullptr) << name;
    return jpeg ? jpeg->Data() : none;
}

TEST_F(PictureTemplate, JpegBytesSurviveATemplateFileRoundTrip) {
    const std::vector<uint8_t> baseline = picture_test::JpegBytes(37, 21);
    const std::vector<uint8_t> progressive = picture_test::JpegBytes(64, 48, true);
    const std::string fileName = testing::TempDir() + "jpeg pictures.vlf";

    vl::TvlReport report;
    vl::TvlPage &page = *report.Pages().Add();
    page.Name = "Page1";
    AddJpegPicture(page, "Baseline", baseline);
    AddJpegPicture(page, "Progressive", progressive);
    report.SaveToFile(fileName);

    vl::TvlReport copy;
    ASSERT_TRUE(copy.LoadFromFile(fileName));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(JpegDataOf(copy, "Baseline"), baseline);
    EXPECT_EQ(JpegDataOf(copy, "Progressive"), progressive);
    auto *picture = dynamic_cast<vl::TvlPictureView *>(copy.FindObject("Progressive"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture.Width(), 64);
    EXPECT_EQ(picture->Picture.Height(), 48);

    // Saving the copy writes the same template again (the file's last-change time aside).
    rtl::TMemoryStream first, second;
    report.SaveToStream(first);
    copy.ReportInfo.LastChange = report.ReportInfo.LastChange;
    copy.SaveToStream(second);
    EXPECT_EQ(second.Bytes(), first.Bytes());
}

// A 2 x 1 run-length encoded bitmap of 62 bytes: file header, info header, one colour, one run.
std::vector<uint8_t> SmallRleBitmap() {
    std::vector<uint8_t> b = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 58, 0, 0, 0};
    const uint8_t info[40] = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0,
                              4,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    b.insert(b.end(), std::begin(info), std::end(info));
    b.insert(b.end(), {0, 0, 255, 0, 2, 0, 0, 1});
    return b;
}

// A picture whose header claims more pixels than its data can hold costs only itself: the
// object stays with no picture, and the objects around it load.
TEST_F(PictureTemplate, APictureBombIsLeftEmptyAndTheRestLoads) {
    const std::vector<uint8_t> rle = SmallRleBitmap();
    vl::TvlReport report;
    vl::TvlPage &page = *report.Pages().Add();
    page.Name = "Page1";
    for (const char *name : {"Bomb", "Kept"}) {
        auto picture = std::make_unique<vl::TvlPictureView>();
        picture->Name = name;
        auto graphic = std::make_unique<rtl::TBitmapGraphic>();
        rtl::TMemoryStream file(std::string(name) == "Bomb" ? rle : picture_test::BmpBytes(3, 3));
        graphic->LoadFromStream(file);
        picture->Picture.SetGraphic(std::move(graphic));
        page.Add(std::move(picture));
    }
    rtl::TMemoryStream saved;
    report.SaveToStream(saved);

    // The bomb's header now claims 8,192 x 8,192 pixels over its four bytes of runs.
    std::vector<uint8_t> bytes = saved.Bytes();
    const auto at = std::search(bytes.begin(), bytes.end(), rle.begin(), rle.end());
    ASSERT_NE(at, bytes.end());
    for (const std::size_t field : {18u, 22u}) {
        at[field] = 0x00;
        at[field + 1] = 0x20;
    }
    rtl::TMemoryStream bombed(std::move(bytes));
    vl::TvlReport copy;
    ASSERT_TRUE(copy.LoadFromStream(bombed));
    auto *bomb = dynamic_cast<vl::TvlPictureView *>(copy.FindObject("Bomb"));
    auto *kept = dynamic_cast<vl::TvlPictureView *>(copy.FindObject("Kept"));
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(bomb->Picture.Empty());
    EXPECT_EQ(kept->Picture.Width(), 3);
    EXPECT_EQ(kept->Picture.Height(), 3);
}

}  // namespace
