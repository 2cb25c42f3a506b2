#include <gtest/gtest.h>

#include "engine/picture/picture_view.h"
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

}  // namespace
