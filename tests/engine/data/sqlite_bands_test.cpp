#include <QSqlQuery>
#include <QTemporaryDir>

#include "engine/data/db_dataset.h"
#include "engine/data/db_rel.h"
#include "engine/picture/picture_view.h"
#include "platform/data/sql_dataset.h"
#include "platform/imaging/jpeg_image.h"
#include "tests/engine/picture/picture_test_support.h"
#include "tests/engine/prepare/prepare_fixture.h"
#include "tests/support/sqlite_file.h"

using namespace vl;

// Data bands over a SQLite file the test writes: a table with nulls and JPEG pictures in a
// blob column, and an empty table. Each table is reached the way a report reaches it: a
// TvlDBDataSet named by the band's data-source text, over a query on the file.
namespace vl_test {
namespace {

class SqliteBandsTest : public PrepareFixture {
protected:
    static constexpr const char *kConnection = "sqlite_bands_test";

    SqliteBandsTest() {
        EXPECT_TRUE(dir_.isValid());
        {
            QSqlQuery q(db_.Database());
            EXPECT_TRUE(q.exec("CREATE TABLE people (id INTEGER, name TEXT, weight REAL, photo BLOB)"));
            EXPECT_TRUE(q.prepare("INSERT INTO people VALUES (?, ?, ?, ?)"));
            const auto insert = [&](const QVariant &id, const QVariant &name, const QVariant &weight,
                                    const QVariant &photo) {
                q.addBindValue(id);
                q.addBindValue(name);
                q.addBindValue(weight);
                q.addBindValue(photo);
                EXPECT_TRUE(q.exec());
            };
            const std::vector<uint8_t> jpeg = picture_test::JpegBytes(40, 20);
            insert(
                1, "Ann", 70.5,
                QByteArray(reinterpret_cast<const char *>(jpeg.data()), static_cast<qsizetype>(jpeg.size())));
            insert(2, QVariant(), QVariant(), QVariant());
            insert(
                3, "Cy", 80,
                QByteArray(reinterpret_cast<const char *>(jpeg.data()), static_cast<qsizetype>(jpeg.size())));
            EXPECT_TRUE(q.exec("CREATE TABLE empty (id INTEGER, name TEXT)"));
            jpeg_ = jpeg;
        }
        AddSource("People", "PeopleSource", "people");
        AddSource("Empty", "EmptySource", "empty");
        // The report's before-print step as the engine defines it: an object bound to a blob
        // field takes its content from the field.
        if (!vl::ViewLinks.FireBeforePrint)
            vl::ViewLinks.FireBeforePrint = [](rtl::TStringList &, TvlView &view) {
                if (!view.DataSet || view.DataField.empty()) return;
                rtl::TField *field = view.DataSet->FindField(view.DataField);
                if (IsBlobField(field)) view.GetBlob(field);
            };
    }
    ~SqliteBandsTest() override {
        DoneReportPages(*report_);
        for (rtl::TSqlDataSet *table : tables_) table->Close();
    }

    void AddSource(const std::string &tableName, const std::string &sourceName, const std::string &sqlTable) {
        auto *table = new rtl::TSqlDataSet(&home_);
        table->SetName(tableName);
        table->SetConnectionName(kConnection);
        table->SetTableName(sqlTable);
        auto *source = new TvlDBDataSet(&home_);
        source->SetName(sourceName);
        source->SetDataSet(table);
        tables_.push_back(table);
    }

    // The pictures of the prepared pages' picture objects, in writing order: width x height,
    // or "empty".
    std::vector<std::string> PreparedPictures() {
        std::vector<std::string> pictures;
        TvlEMFPages &pages = report_->EMFPages();
        for (int i = 0; i < pages.Count(); ++i) {
            rtl::TMemoryStream &stream = pages.PageRec(i).Objects;
            stream.SetPosition(0);
            const std::string error = ReadPreparedObjects(stream, [&](std::unique_ptr<TvlView> view) {
                auto *picture = dynamic_cast<TvlPictureView *>(view.get());
                if (!picture) return;
                if (picture->Picture.Empty()) {
                    pictures.push_back("empty");
                    return;
                }
                pictures.push_back(std::to_string(picture->Picture.Width()) + "x" +
                                   std::to_string(picture->Picture.Height()));
                auto *jpeg = dynamic_cast<rtl::TJPEGImage *>(picture->Picture.Graphic());
                EXPECT_TRUE(jpeg && jpeg->Data() == jpeg_) << "the compressed bytes travel unchanged";
            });
            EXPECT_EQ(error, "");
        }
        return pictures;
    }

    QTemporaryDir dir_;
    SqliteConnection db_{kConnection, dir_.filePath("envelopes.db")};
    std::vector<rtl::TSqlDataSet *> tables_;
    std::vector<uint8_t> jpeg_;
};

TEST_F(SqliteBandsTest, RowsWithNullsPrintEmptyTextAndZero) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "PeopleSource");
    AddMemo(page, "Row", 20, 100, 300, 20, "[People.id]:[People.name]:[People.weight]");
    Run();
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.front());
    EXPECT_EQ(PageTexts(), (std::vector<std::string>{"1:Ann:70.5@20, 2::0@40, 3:Cy:80@60"}));
}

TEST_F(SqliteBandsTest, AnEmptyTablePrintsNoRecords) {
    TvlPage &page = AddPage();
    AddBand(page, btReportTitle, "ReportTitle1", 40, 20);
    AddMemo(page, "Title", 20, 40, 300, 20, "Names");
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "EmptySource");
    AddMemo(page, "Row", 20, 100, 300, 20, "[Empty.id] [Empty.name]");
    Run();
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.front());
    EXPECT_EQ(PageTexts(), (std::vector<std::string>{"Names@20"}));
}

TEST_F(SqliteBandsTest, BlobPicturesComeFromTheFieldAndANullBlobGivesAnEmptyPicture) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 30, 0, "PeopleSource");
    auto picture = std::make_unique<TvlPictureView>();
    picture->Name = "Photo";
    picture->SetBounds(20, 100, 80, 30);
    picture->Memo.SetText("[People.photo]");
    picture->BlobType = btJPG;
    page.Add(std::move(picture));
    Run();
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.front());
    EXPECT_EQ(PreparedPictures(), (std::vector<std::string>{"40x20", "empty", "40x20"}));
}

TEST_F(SqliteBandsTest, ACounterTextGivesThatManyRecords) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "3");
    AddMemo(page, "Row", 20, 100, 300, 20, "row");
    Run();
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.front());
    EXPECT_EQ(PageTexts(), (std::vector<std::string>{"row@20, row@40, row@60"}));
}

// Plain field names belong to the dataset of the band being printed: the data band of its
// level, or the report's own dataset for bands of no level. Only a database source has one.
TEST_F(SqliteBandsTest, BandDataSetFollowsTheLevelOfTheCurrentBand) {
    AddSource("Extra", "ExtraSource", "people");
    AddSource("Main", "MainSource", "people");
    report_->SetDataset(dynamic_cast<TvlDataset *>(home_.FindComponent("MainSource")));
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "PeopleSource");
    AddBand(page, btDetailData, "DetailData1", 150, 20, 0, "EmptySource");
    AddBand(page, btSubDetailData, "SubDetailData1", 200, 20, 0, "3");
    AddBand(page, btCrossData, "CrossData1", 0, 0, 0, "ExtraSource").SetBounds(300, 0, 100, 500);
    InitReportPage(page, false);
    rtl::TDataSet *people = tables_[0], *empty = tables_[1], *extra = tables_[2], *main = tables_[3];

    const std::vector<std::pair<int, rtl::TDataSet *>> cases = {
        {btReportTitle, people},      {btReportSummary, people},
        {btPageHeader, people},       {btPageFooter, people},
        {btMasterHeader, people},     {btMasterData, people},
        {btMasterFooter, people},     {btDetailHeader, main},
        {btDetailData, empty},        {btDetailFooter, empty},
        {btSubDetailHeader, main},    {btSubDetailData, nullptr},
        {btSubDetailFooter, nullptr}, {btOverlay, main},
        {btColumnHeader, main},       {btColumnFooter, main},
        {btGroupHeader, people},      {btGroupFooter, people},
        {btCrossHeader, main},        {btCrossData, extra},
        {btCrossFooter, extra},       {btChild, main},
    };
    CurrentPage = &page;
    for (const auto &[type, expected] : cases) {
        TvlBand band(type, &page);
        CurrentBand = &band;
        EXPECT_EQ(BandDataSet(), expected) << "band type " << type;
    }
    CurrentBand = nullptr;
    EXPECT_EQ(BandDataSet(), main);
    page.PageType = ptDialog;
    TvlBand master(btMasterData, &page);
    CurrentBand = &master;
    EXPECT_EQ(BandDataSet(), main);
    CurrentBand = nullptr;
    page.PageType = ptReport;
}

// A data-source text that starts like a count but is none stops the run with a calculation
// error naming the text; no conversion error escapes the preparation.
TEST_F(SqliteBandsTest, ACountWithLettersIsACalculationError) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "1abc");
    AddMemo(page, "Row", 20, 100, 300, 20, "row");
    EXPECT_NO_THROW(Run());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_.front().find("1abc"), std::string::npos) << errors_.front();
    EXPECT_TRUE(report_->StopRequested);
}

// A data source that cannot start (no dataset behind it, or a table the database lacks) stops
// the run with its error; the band is left without it, so nothing touches it afterwards.
TEST_F(SqliteBandsTest, ADataSourceThatCannotStartIsACalculationError) {
    auto *unbound = new TvlDBDataSet(&home_);
    unbound->SetName("Unbound");
    unbound->SetCloseDataSource(true);
    AddSource("Missing", "MissingSource", "no_such_table");
    for (const char *source : {"Unbound", "MissingSource"}) {
        SCOPED_TRACE(source);
        errors_.clear();
        report_->Pages().Clear();
        TvlPage &page = AddPage();
        AddBand(page, btMasterData, "MasterData1", 100, 20, 0, source);
        AddMemo(page, "Row", 20, 100, 300, 20, "row");
        EXPECT_NO_THROW(Run());
        EXPECT_NO_THROW(DoneReportPages(*report_));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_TRUE(report_->StopRequested);
    }
    EXPECT_EQ(errors_.front().rfind("Missing: ", 0), 0u) << errors_.front();
}

}  // namespace
}  // namespace vl_test
