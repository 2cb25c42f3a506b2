/*
 * Checks a picture object's defaults, its designer property rows, its script properties and
 * methods, loading from database blob fields, and its designer menu items. Tests point the global
 * script constants or parser at local objects. The fixture therefore saves both pointers when
 * built and puts them back in its destructor. PictureBlob adds an in-memory table with a graphic
 * field, whose single record each Field call rebuilds.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "engine/globals.h"
#include "engine/parser/parser.h"
#include "engine/picture/picture_view.h"
#include "engine/variables.h"
#include "platform/data/mem_dataset.h"
#include "platform/imaging/jpeg_image.h"
#include "tests/engine/picture/picture_test_support.h"
#include "tests/engine/view/view_test_support.h"

namespace {

class PictureView : public ::testing::Test {
protected:
    PictureView() : savedConstants(vl::ScriptConstants), savedParser(vl::GlobalParser) {}
    ~PictureView() override {
        vl::ScriptConstants = savedConstants;
        vl::GlobalParser = savedParser;
    }

    vl_test::ViewGlobalsGuard guard;
    vl::TvlVariables *savedConstants;
    vl::TvlParser *savedParser;
};

TEST_F(PictureView, NewObjectIsStretchedWithAspectKeptAndSetsTheBlobConstants) {
    vl::TvlVariables constants;
    vl::ScriptConstants = &constants;
    // A stale btJPG value is put in first to show that construction overwrites it.
    constants.SetValue("btJPG", 77);
    vl::TvlPictureView first;
    vl::TvlPictureView second;
    EXPECT_EQ(first.TypeCode, vl::otPicture);
    EXPECT_EQ(first.NameStem, "Picture");
    EXPECT_EQ(first.Flags, 5);
    EXPECT_EQ(first.BlobType, vl::btBMP);
    // Two objects were built, yet the list holds only the four blob names, each set to its enum
    // value; btJPG is now 1 instead of 77.
    EXPECT_EQ(constants.Count(), 4);
    EXPECT_EQ(rtl::VarToInt(constants.GetValue("btBMP")), 0);
    EXPECT_EQ(rtl::VarToInt(constants.GetValue("btJPG")), 1);
    EXPECT_EQ(rtl::VarToInt(constants.GetValue("btICO")), 2);
    EXPECT_EQ(rtl::VarToInt(constants.GetValue("btWMF")), 3);
}

TEST_F(PictureView, PropertyRowsFollowTheViewRows) {
    vl::TvlPictureView p;
    p.FillPropList();
    // The picture's six rows are the last ones, right after the view's Restrictions row.
    const int first = p.PropCount() - 6;
    ASSERT_GE(first, 0);
    EXPECT_EQ(p.Prop(first - 1).Name, "Restrictions");
    const std::pair<const char *, vl::TvlPropFlags> rows[] = {{"Picture", 64},    {"Stretched", 8},
                                                              {"Center", 8},      {"KeepAspect", 8},
                                                              {"DataField", 321}, {"BlobType", 32}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.Prop(first + i).Name, rows[i].first);
        EXPECT_EQ(p.Prop(first + i).PropFlags, rows[i].second) << rows[i].first;
    }
    const vl::TvlPropRec &blobType = p.Prop(first + 5);
    // BlobType's row carries an enum list in blob-type order.
    ASSERT_TRUE(blobType.Enum);
    EXPECT_EQ(blobType.Enum->CommaText(), "btBMP,btJPG,btICO,btWMF");
}

TEST_F(PictureView, PropertiesAndPictureReferences) {
    vl::TvlPictureView p;
    // Property names match case-insensitively: set as "center", read back as "CENTER".
    p.SetProperty("center", true);
    p.SetProperty("KeepAspect", false);
    p.SetProperty("BlobType", 3);
    p.SetProperty("DataField", "Photos.Image");
    // The default flags, with KeepAspect taken away and Center added, give stretched and centred.
    EXPECT_EQ(p.Flags, vl::flStretched | vl::flPictureCenter);
    EXPECT_EQ(p.BlobType, vl::btWMF);
    // DataField is kept in the Memo as one line with a CRLF ending.
    EXPECT_EQ(p.Memo.Text(), "Photos.Image\r\n");
    EXPECT_TRUE(rtl::VarToBool(p.GetProperty("CENTER")));
    EXPECT_FALSE(rtl::VarToBool(p.GetProperty("KEEPASPECT")));
    EXPECT_EQ(rtl::VarToInt(p.GetProperty("BLOBTYPE")), 3);
    EXPECT_EQ(rtl::VarToStr(p.GetProperty("DATAFIELD")), "Photos.Image");

    // "PICTURE" of one object set into another copies the graphic.
    vl::TvlPictureView source;
    auto jpeg = std::make_unique<rtl::TJPEGImage>();
    jpeg->Assign(picture_test::Filled(7, 5, qRgb(1, 2, 3)));
    source.Picture.SetGraphic(std::move(jpeg));
    // The PICTURE value read from one object is a number naming its picture. Setting it on another
    // object copies the graphic, as the differing pointers show.
    p.SetProperty("Picture", source.GetProperty("PICTURE"));
    ASSERT_NE(p.Picture.Graphic(), nullptr);
    EXPECT_NE(p.Picture.Graphic(), source.Picture.Graphic());
    EXPECT_EQ(p.Picture.Width(), 7);

    // A number that names no picture (a script's mistake, or an object freed since) changes
    // nothing and reads no memory.
    int32_t gone = 0;
    {
        vl::TvlPictureView freed;
        gone = rtl::VarToInt(freed.GetProperty("Picture"));
    }
    for (int32_t wrong : {0, -1, 123456789, gone}) p.SetProperty("PICTURE", wrong);
    EXPECT_EQ(p.Picture.Width(), 7);
}

TEST_F(PictureView, LoadFromFileTakesAnExpressionAndClearsForMissingFiles) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("photo.bmp").toStdString();
    rtl::WriteFileAtomically(path, picture_test::BmpBytes(6, 3));
    vl::TvlParser parser;
    // LOADFROMFILE's argument is an expression, so the path is quoted as a string literal and
    // evaluated by the global parser set here.
    vl::GlobalParser = &parser;

    vl::TvlPictureView p;
    p.CallMethod("LOADFROMFILE", "'" + path + "'", {}, {});
    ASSERT_NE(p.Picture.Graphic(), nullptr);
    EXPECT_EQ(p.Picture.Graphic()->Format(), rtl::TGraphicFormat::Bitmap);
    EXPECT_EQ(p.Picture.Width(), 6);

    // A missing file clears the picture instead of keeping the previous one.
    p.CallMethod("LOADFROMFILE", "'" + dir.filePath("missing.bmp").toStdString() + "'", {}, {});
    EXPECT_EQ(p.Picture.Graphic(), nullptr);
    // Reloaded directly, so the empty-name call below has a picture to clear.
    p.LoadPictureFromFile(path);
    p.CallMethod("LOADFROMFILE", "''", {}, {});
    EXPECT_EQ(p.Picture.Graphic(), nullptr);
}

class PictureBlob : public PictureView {
protected:
    PictureBlob() {
        table.AddField("Image", rtl::TFieldType::ftGraphic);
        table.AddField("Name", rtl::TFieldType::ftString);
    }
    // Replaces the table's content with one record holding bytes in Image, or a null when bytes is
    // empty, and returns Image from the reopened table.
    rtl::TField *Field(const std::vector<uint8_t> &bytes) {
        table.Close();
        table.ClearRecords();
        if (bytes.empty())
            table.AppendRecord({rtl::Variant::MakeNull(), "x"});
        else
            table.AppendRecord({std::string(bytes.begin(), bytes.end()), "x"});
        table.Open();
        return table.FindField("Image");
    }
    rtl::TMemDataSet table;
};

TEST_F(PictureBlob, TheBlobTypeChoosesTheGraphic) {
    vl::TvlPictureView p;
    // A bitmap as some databases keep it: behind an 8-byte graphic header.
    std::vector<uint8_t> bmp = picture_test::BmpBytes(4, 2);
    // The 8-byte header is four bytes 1, 0, 0, 1, then the BMP's size as a little-endian 32-bit
    // number, added byte by byte.
    std::vector<uint8_t> withHeader = {1, 0, 0, 1};
    const uint32_t size = static_cast<uint32_t>(bmp.size());
    for (int i = 0; i < 4; ++i) withHeader.push_back((size >> (8 * i)) & 0xFF);
    withHeader.insert(withHeader.end(), bmp.begin(), bmp.end());
    // BlobType is still the default btBMP, and the 4-pixel width shows that the BMP behind the
    // header was read.
    p.GetBlob(Field(withHeader));
    ASSERT_NE(p.Picture.Graphic(), nullptr);
    EXPECT_EQ(p.Picture.Graphic()->Format(), rtl::TGraphicFormat::Bitmap);
    EXPECT_EQ(p.Picture.Width(), 4);

    p.BlobType = vl::btJPG;
    const std::vector<uint8_t> jpeg = picture_test::JpegBytes(9, 8);
    p.GetBlob(Field(jpeg));
    ASSERT_NE(p.Picture.Graphic(), nullptr);
    EXPECT_EQ(p.Picture.Graphic()->Format(), rtl::TGraphicFormat::JPEG);
    // Under btJPG, the blob's bytes are kept unchanged as the JPEG data.
    EXPECT_EQ(static_cast<rtl::TJPEGImage *>(p.Picture.Graphic())->Data(), jpeg);

    // A null field clears the picture.
    p.GetBlob(Field({}));
    EXPECT_EQ(p.Picture.Graphic(), nullptr);
}

TEST_F(PictureBlob, UndecodableBlobRaisesAndLeavesAnEmptyPicture) {
    vl::TvlPictureView p;
    p.BlobType = vl::btJPG;
    // Only the start of a JPEG: the decoder's error escapes GetBlob as EJPEGError.
    EXPECT_THROW(p.GetBlob(Field({0xFF, 0xD8, 0xFF, 0xE0, 0, 16})), rtl::EJPEGError);
    EXPECT_TRUE(p.Picture.Empty());
}

TEST_F(PictureView, MenuItemsToggleTheSelectedObjects) {
    vl_test::FakePage page;
    vl_test::FakeDesigner designer;
    designer.Page = page.AsPage();
    // The click below is expected to leave "BA" in the fake designer's call record.
    vl::ActiveDesigner = &designer;
    vl::TvlPictureView a, b, locked;
    for (vl::TvlPictureView *v : {&a, &b, &locked}) page.views.push_back(v);
    locked.Restrictions = vl::rfDontModify;
    const vl::TvlViewList selection = {&a, &b, &locked};

    vl::TvlMenuItems items;
    a.AddMenuItems(items, selection);
    // Four items, with the picture's two toggles at indexes 2 and 3. Their checks follow object
    // a's flags: no centre yet, keep aspect on by default.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2].Caption, "Center picture");
    EXPECT_FALSE(items[2].Checked);
    EXPECT_EQ(items[3].Caption, "Keep aspect ratio");
    EXPECT_TRUE(items[3].Enabled);
    EXPECT_TRUE(items[3].Checked);
    // The click sets centre on every selected object except the one restricted from modification.
    items[2].OnClick();
    EXPECT_EQ(designer.calls, "BA");
    EXPECT_EQ(a.Flags & vl::flPictureCenter, vl::flPictureCenter);
    EXPECT_EQ(b.Flags & vl::flPictureCenter, vl::flPictureCenter);
    EXPECT_EQ(locked.Flags & vl::flPictureCenter, 0);

    // Without the stretch flag, keep aspect has no effect, so its item is disabled and unchecked.
    a.Flags = 0;
    items.clear();
    a.AddMenuItems(items, selection);
    EXPECT_FALSE(items[3].Enabled);
    EXPECT_FALSE(items[3].Checked);
}

}  // namespace
