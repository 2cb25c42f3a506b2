/*
 * Tests for the data sources a band walks: a counter built from numeric text, a user dataset whose
 * end comes from an OnCheckEOF handler, lookup of sources by name among a container's components,
 * a DB-backed source's ranges over an in-memory table, and the blob, field-name and bookmark
 * helpers. Walk drives each source the way a band does: First, then one value and Next per record
 * until Eof. It returns the values the caller's function read on each record.
 */
#include "engine/data/band_dataset.h"
#include "engine/data/db_dataset.h"
#include "engine/data/db_rel.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "platform/data/mem_dataset.h"
#include "platform/data/sql_dataset.h"

namespace vl {
namespace {

// The walk a data band makes; the limit keeps a faulty range from looping forever.
std::vector<int> Walk(TvlDataset &source, const std::function<int()> &current) {
    std::vector<int> seen;
    source.First();
    while (!source.Eof() && seen.size() < 100) {
        seen.push_back(current());
        source.Next();
    }
    return seen;
}

TEST(UserDatasetTest, CounterTextGivesThatManyRecords) {
    TvlDataset *source = nullptr;
    bool created = false;
    // Text that is a plain number makes a new counter dataset with no owner, and created tells the
    // caller to free it, which the unique_ptr below does.
    ResolveBandDataSet(nullptr, "3", source, created);
    ASSERT_TRUE(created);
    std::unique_ptr<TvlDataset> owned(source);
    EXPECT_EQ(source->Owner(), nullptr);
    EXPECT_EQ(source->RangeEnd(), TRangeEnd::reCount);
    int nexts = 0;
    source->OnNext = [&](TvlDataset *) { ++nexts; };
    // A count of 3 gives RecNo 0, 1 and 2; Walk calls Next three times, but OnNext fires only on
    // the two steps that land on a record.
    EXPECT_EQ(Walk(*source, [&] { return source->RecNo(); }), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(nexts, 2);  // not on the step past the third record
}

TEST(UserDatasetTest, ReLastEndsOnlyWhenCheckEofSaysSo) {
    TvlUserDataset source;
    int checks = 0;
    // With no OnCheckEOF handler, the reLast end never reports Eof.
    EXPECT_EQ(Walk(source, [&] { return source.RecNo(); }).size(), 100u);  // stopped by the guard only
    source.OnCheckEOF = [&](TvlDataset *sender, bool &eof) {
        ++checks;
        eof = sender->RecNo() >= 2;
    };
    EXPECT_EQ(Walk(source, [&] { return source.RecNo(); }), (std::vector<int>{0, 1}));
    // One check per Eof call in Walk: at RecNo 0 and 1 the handler answers false, at RecNo 2 it
    // answers true.
    EXPECT_EQ(checks, 3);
}

TEST(ResolveBandDataSetTest, NamesFindDataSourcesOfTheReportContainer) {
    rtl::TComponent form;
    auto *source = new TvlUserDataset(&form);
    source->SetName("UserDataset1");
    (new rtl::TComponent(&form))->SetName("Button1");
    TvlDataset *found = nullptr;
    bool created = false;
    // Names match without regard to case, and a source found this way is not created, so the band
    // must not free it.
    ResolveBandDataSet(&form, "userdataset1", found, created);
    EXPECT_EQ(found, source);
    EXPECT_FALSE(created);
    // An unknown name yields null rather than an error.
    ResolveBandDataSet(&form, "Missing", found, created);
    EXPECT_EQ(found, nullptr);
    // A component that is not a dataset throws EInvalidCast; text that starts like a number but is
    // not one throws EConvertError.
    EXPECT_THROW(ResolveBandDataSet(&form, "Button1", found, created), rtl::EInvalidCast);
    EXPECT_THROW(ResolveBandDataSet(&form, "3x", found, created), rtl::EConvertError);
    EXPECT_EQ(found, nullptr);

    // A source that fails to start is not handed to the band, which would finish it later.
    (new TvlDBDataSet(&form))->SetName("Unbound");
    // Found is made non-null first so that the check below shows the failed Start clears it.
    found = source;
    EXPECT_THROW(ResolveBandDataSet(&form, "Unbound", found, created), EDSError);
    EXPECT_EQ(found, nullptr);
}

class DBDataSetTest : public ::testing::Test {
protected:
    // Five records with Id 1 to 5, the table left closed; both components belong to form, which
    // frees them.
    void SetUp() override {
        table = new rtl::TMemDataSet(&form);
        table->SetName("Table1");
        table->AddField("Id", rtl::TFieldType::ftInteger);
        for (int id = 1; id <= 5; ++id) table->AppendRecord({id});
        source = new TvlDBDataSet(&form);
        source->SetName("DB1");
        source->SetDataSet(table);
    }
    int Id() const { return table->FieldByName("Id").AsInteger(); }
    // Expects the table open and holding id.
    void MoveTo(int id) {
        table->First();
        while (Id() != id) table->Next();
    }

    rtl::TComponent form;
    rtl::TMemDataSet *table = nullptr;
    TvlDBDataSet *source = nullptr;
};

TEST_F(DBDataSetTest, WholeRangeOpensAndWalksEveryRecord) {
    // With CloseDataSource set, Finish closes the table. The events show that Start opens the
    // table before OnOpen runs, and that OnClose runs while the table is still active.
    source->SetCloseDataSource(true);
    std::vector<std::string> events;
    source->OnOpen = [&](TvlDataset *) { events.push_back(table->Active() ? "open:active" : "open:closed"); };
    source->OnClose = [&](TvlDataset *) {
        events.push_back(table->Active() ? "close:active" : "close:closed");
    };
    source->Start();
    EXPECT_EQ(Walk(*source, [&] { return Id(); }), (std::vector<int>{1, 2, 3, 4, 5}));
    source->Finish();
    EXPECT_FALSE(table->Active());
    EXPECT_EQ(events, (std::vector<std::string>{"open:active", "close:active"}));
}

TEST_F(DBDataSetTest, CurrentToCurrentGivesTheCurrentRecordAndReturnsToIt) {
    table->Open();
    MoveTo(3);
    source->SetRangeBegin(TRangeBegin::rbCurrent);
    source->SetRangeEnd(TRangeEnd::reCurrent);
    source->Start();
    EXPECT_EQ(Walk(*source, [&] { return Id(); }), (std::vector<int>{3}));
    // Moving the table away before Finish shows that Finish goes back to the record that was
    // current at Start.
    table->Last();
    source->Finish();
    EXPECT_EQ(Id(), 3);
}

TEST_F(DBDataSetTest, FirstToCurrentEndsOnTheRecordCurrentAtStart) {
    table->Open();
    MoveTo(3);
    source->SetRangeEnd(TRangeEnd::reCurrent);
    source->Start();
    EXPECT_EQ(Walk(*source, [&] { return Id(); }), (std::vector<int>{1, 2, 3}));
    source->Finish();
    EXPECT_EQ(Id(), 3);
}

TEST_F(DBDataSetTest, CurrentToLastAndCount) {
    table->Open();
    MoveTo(4);
    source->SetRangeBegin(TRangeBegin::rbCurrent);
    source->Start();
    EXPECT_EQ(Walk(*source, [&] { return Id(); }), (std::vector<int>{4, 5}));
    source->Finish();

    source->SetRangeBegin(TRangeBegin::rbFirst);
    source->SetRangeEnd(TRangeEnd::reCount);
    // From the first record, a count of 2 ends after Ids 1 and 2.
    source->SetRangeEndCount(2);
    source->Start();
    EXPECT_EQ(Walk(*source, [&] { return Id(); }), (std::vector<int>{1, 2}));
    source->Finish();
}

TEST_F(DBDataSetTest, EmptyDatasetGivesNoRecordsInAnyRange) {
    // Each of the four combinations starts, walks nothing and finishes on a table with no records.
    table->ClearRecords();
    for (TRangeBegin begin : {TRangeBegin::rbFirst, TRangeBegin::rbCurrent})
        for (TRangeEnd end : {TRangeEnd::reLast, TRangeEnd::reCurrent}) {
            source->SetRangeBegin(begin);
            source->SetRangeEnd(end);
            source->Start();
            EXPECT_TRUE(Walk(*source, [&] { return Id(); }).empty());
            source->Finish();
        }
}

TEST_F(DBDataSetTest, DataSourceSetLastWinsAndReferencesDropWithTheirComponent) {
    rtl::TMemDataSet other;
    other.AddField("Id", rtl::TFieldType::ftInteger);
    other.AppendRecord({42});
    auto *dataSource = new rtl::TDataSource(&form);
    dataSource->SetDataSet(&other);
    source->SetDataSource(dataSource);
    // Setting a data source clears the dataset reference, and GetDataSet then reaches the table
    // through the data source; setting the dataset clears the data source in turn.
    EXPECT_EQ(source->DataSet(), nullptr);
    EXPECT_EQ(&source->GetDataSet(), &other);
    source->SetDataSet(table);
    EXPECT_EQ(source->DataSource(), nullptr);
    EXPECT_EQ(&source->GetDataSet(), table);

    // Freeing the table clears the source's reference to it.
    delete table;
    EXPECT_EQ(source->DataSet(), nullptr);
    // Finishing runs when bands are freed, after any error: it has nothing to close.
    source->SetCloseDataSource(true);
    EXPECT_NO_THROW(source->Finish());
    try {
        source->Start();
        FAIL() << "no error";
    } catch (const EDSError &e) {
        EXPECT_STREQ(e.what(), "Unable to open dataset DB1");
    }
    source->SetDataSource(dataSource);
    dataSource->SetDataSet(nullptr);
    EXPECT_THROW(source->GetDataSet(), EDSError);
    delete dataSource;
    EXPECT_EQ(source->DataSource(), nullptr);
}

TEST(DBRelTest, BlobFieldsAndFieldNames) {
    rtl::TMemDataSet table;
    table.SetName("Pictures");
    table.AddField("Id", rtl::TFieldType::ftInteger);
    table.AddField("Photo", rtl::TFieldType::ftGraphic);
    table.AddField("Notes", rtl::TFieldType::ftMemo);
    // The length 5 keeps the trailing zero byte in the graphic value.
    table.AppendRecord({1, std::string("\x89PNG\0", 5), "line 1\r\nline 2"});
    table.AppendRecord({2});
    table.Open();
    EXPECT_FALSE(IsBlobField(nullptr));
    EXPECT_FALSE(IsBlobField(table.FindField("Id")));
    EXPECT_TRUE(IsBlobField(table.FindField("Photo")));
    EXPECT_TRUE(IsBlobField(table.FindField("Notes")));

    rtl::TMemoryStream stream;
    AssignBlobTo(table.FieldByName("Photo"), stream);
    // AssignBlobTo rewinds the stream so that it can be read from the start.
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0}));
    rtl::TStringList lines;
    AssignBlobTo(table.FieldByName("Notes"), lines);
    // The CR LF pair splits the memo into two lines.
    EXPECT_EQ(lines.Count(), 2);

    rtl::TStringList names;
    GetDataSetFieldNames(table, names);
    EXPECT_EQ(names.Count(), 3);
    rtl::TSqlDataSet unconnected;
    unconnected.SetConnectionName("no such connection");
    unconnected.SetSql("SELECT 1");
    // The "old" entry shows that the list is cleared even when the dataset cannot be opened to
    // read its fields.
    names.Add("old");
    GetDataSetFieldNames(unconnected, names);
    EXPECT_EQ(names.Count(), 0);

    rtl::TBookmark first = GetDataSetBookmark(table);
    table.Next();
    EXPECT_FALSE(SameDataSetBookmark(table, first, GetDataSetBookmark(table)));
    GotoDataSetBookmark(table, first);
    EXPECT_TRUE(SameDataSetBookmark(table, first, GetDataSetBookmark(table)));
    // Freeing the bookmark leaves it invalid.
    FreeDataSetBookmark(table, first);
    EXPECT_FALSE(first.Valid());
}

}  // namespace
}  // namespace vl
