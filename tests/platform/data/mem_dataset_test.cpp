/*
 * Tests TMemDataSet, an in-memory dataset whose columns are declared with AddField and whose rows
 * are added with AppendRecord before Open. Once it is open, a cursor moves with First, Next, Prior
 * and Last, Bof and Eof mark its ends, and fields read the current record; closed, the dataset
 * refuses reads. Bookmarks belong to one dataset and one opening, so a bookmark from another
 * dataset or an earlier opening is refused. TDataSource is checked to drop a dataset once it is
 * freed.
 */
#include "platform/data/mem_dataset.h"

#include <gtest/gtest.h>

namespace rtl {
namespace {

// The fixture leaves the dataset closed, so each test opens it itself; the second record gives
// only Id, so its Name stays null.
class MemDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.SetName("Customers");
        table.AddField("Id", TFieldType::ftInteger);
        table.AddField("Name", TFieldType::ftString);
        table.AppendRecord({1, "Ann"});
        table.AppendRecord({2});  // Name is null
        table.AppendRecord({3, "Cy"});
    }
    TMemDataSet table;
};

TEST_F(MemDataSetTest, WalksForwardAndBackWithBofAndEof) {
    table.Open();
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.Eof());
    std::vector<int> ids;
    while (!table.Eof()) {
        ids.push_back(table.FieldByName("id").AsInteger());
        table.Next();
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    // Next on the last record sets Eof and keeps RecNo at 3; Prior clears Eof and goes to 2, and
    // two more Priors stop at record 1 with Bof set.
    EXPECT_EQ(table.RecNo(), 3);  // Next on the last record stays there
    table.Prior();
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(table.RecNo(), 2);
    table.Prior();
    table.Prior();
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.RecNo(), 1);
    table.Last();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecordCount(), 3);
}

TEST_F(MemDataSetTest, NullFieldsReadAsEmptyValues) {
    table.Open();
    table.Next();
    TField &name = table.FieldByName("Name");
    EXPECT_TRUE(name.IsNull());
    EXPECT_TRUE(name.Value().IsNull());
    EXPECT_EQ(name.AsString(), "");
    EXPECT_EQ(name.AsInteger(), 0);
    // OnGetText overrides what DisplayText returns, here even for a null field.
    name.OnGetText = [](const TField &, std::string &text, bool) { text = "(none)"; };
    EXPECT_EQ(name.DisplayText(), "(none)");
}

TEST_F(MemDataSetTest, MissingFieldAndClosedDatasetRaise) {
    // Field objects exist only while open, yet GetFieldNames lists the declared columns even when
    // closed.
    EXPECT_EQ(table.FindField("Name"), nullptr);  // no fields while closed
    EXPECT_EQ(table.GetFieldNames(), (std::vector<std::string>{"Id", "Name"}));
    EXPECT_THROW(table.Next(), EDatabaseError);
    table.Open();
    EXPECT_NE(table.FindField("NAME"), nullptr);
    EXPECT_EQ(table.FindField("Phone"), nullptr);
    try {
        table.FieldByName("Phone");
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        // The message is the dataset's name, a colon, then the missing field's name in quotes.
        EXPECT_STREQ(e.what(), "Customers: Field 'Phone' not found");
    }
    TField *id = table.FindField("Id");
    table.Close();
    EXPECT_THROW(table.RecordCount(), EDatabaseError);
    // A field pointer kept across Close throws while closed; after reopening it is the same
    // object, on record 1 again.
    EXPECT_THROW(id->Value(), EDatabaseError);
    table.Open();
    EXPECT_EQ(table.FindField("Id"), id);  // the same columns keep their field objects
    EXPECT_EQ(id->AsInteger(), 1);
}

TEST_F(MemDataSetTest, BookmarksReturnToTheRecordUntilClosed) {
    table.Open();
    table.Next();
    TBookmark mark = table.GetBookmark();
    table.Last();
    // CompareBookmarks gives -1 when the first bookmark is an earlier record and 0 for the same
    // one.
    EXPECT_EQ(table.CompareBookmarks(mark, table.GetBookmark()), -1);
    table.GotoBookmark(mark);
    EXPECT_EQ(table.FieldByName("Id").AsInteger(), 2);
    EXPECT_EQ(table.CompareBookmarks(mark, table.GetBookmark()), 0);
    table.Close();
    table.Open();
    EXPECT_THROW(table.GotoBookmark(mark), EDatabaseError);  // from an earlier opening
    // The same row of another opening may hold another record: never equal. Bookmarks sort by
    // opening first, so a later opening's first record comes after an earlier one's second.
    table.Next();
    const TBookmark later = table.GetBookmark();
    table.First();
    EXPECT_EQ(table.CompareBookmarks(mark, later), -1);
    EXPECT_EQ(table.CompareBookmarks(later, mark), 1);
    EXPECT_EQ(table.CompareBookmarks(mark, table.GetBookmark()), -1);
    // An empty TBookmark sorts before any valid bookmark and equals another empty one.
    EXPECT_EQ(table.CompareBookmarks(TBookmark(), table.GetBookmark()), -1);
    EXPECT_EQ(table.CompareBookmarks(TBookmark(), TBookmark()), 0);
    // FreeBookmark invalidates the bookmark passed to it, so going to it afterwards throws.
    table.FreeBookmark(mark);
    EXPECT_FALSE(mark.Valid());
    EXPECT_THROW(table.GotoBookmark(mark), EDatabaseError);
}

// Two datasets, each opened as often as the other and on the same row: the bookmark of one names
// no record of the other, whichever opening both are at.
TEST_F(MemDataSetTest, ABookmarkNamesNoRecordOfAnotherDataset) {
    TMemDataSet other;
    other.SetName("Suppliers");
    other.AddField("Id", TFieldType::ftInteger);
    for (int id : {1, 2, 3}) other.AppendRecord({id});
    // Each pass reopens both datasets, so their opening counts stay equal and both cursors sit on
    // row 2.
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(testing::Message() << "both at their opening " << opening);
        for (TMemDataSet *dataSet : {&table, &other}) {
            dataSet->Close();
            dataSet->Open();
            dataSet->Next();
        }
        const TBookmark mark = table.GetBookmark();
        const TBookmark otherMark = other.GetBookmark();
        EXPECT_TRUE(table.BookmarkValid(mark));
        EXPECT_FALSE(other.BookmarkValid(mark));
        EXPECT_FALSE(table.BookmarkValid(otherMark));
        EXPECT_NE(table.CompareBookmarks(mark, otherMark), 0);
        EXPECT_NE(other.CompareBookmarks(mark, otherMark), 0);
        // Comparing across datasets stays antisymmetric: swapping the arguments on the other
        // dataset flips the sign.
        EXPECT_EQ(table.CompareBookmarks(mark, otherMark), -other.CompareBookmarks(otherMark, mark));
        other.Last();
        EXPECT_THROW(other.GotoBookmark(mark), EDatabaseError);
        // The refused GotoBookmark leaves the cursor on the last record.
        EXPECT_EQ(other.RecNo(), 3);  // the refused bookmark moved nothing
    }
}

// With no rows, Bof and Eof are both true, RecNo is 0, a bookmark is invalid and fields read as
// null; Next and Prior raise nothing.
TEST(MemDataSetEmptyTest, EmptyDatasetIsAtBothEnds) {
    TMemDataSet empty;
    empty.AddField("Id", TFieldType::ftInteger);
    empty.Open();
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.RecNo(), 0);
    EXPECT_FALSE(empty.GetBookmark().Valid());
    EXPECT_TRUE(empty.FieldByName("Id").IsNull());
    empty.Next();
    empty.Prior();
    EXPECT_TRUE(empty.Eof());
}

TEST(DataSourceTest, DropsTheDatasetWhenItIsFreed) {
    TDataSource source;
    auto *table = new TMemDataSet;
    source.SetDataSet(table);
    EXPECT_EQ(source.DataSet(), table);
    // Freeing the dataset notifies the source, which clears its pointer.
    delete table;
    EXPECT_EQ(source.DataSet(), nullptr);
}

}  // namespace
}  // namespace rtl
