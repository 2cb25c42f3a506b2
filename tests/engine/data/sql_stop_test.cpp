#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/db_dataset.h"
#include "engine/objects/band_types.h"
#include "engine/prepare/band.h"
#include "platform/data/sql_dataset.h"
#include "tests/engine/run/run_fixture.h"
#include "tests/support/sqlite_file.h"
#include "tests/support/test_sql_dataset.h"

using namespace vl;

// A stop that reaches a report while its data source reads (a script that stops the report
// on a record at a batch's edge, a Cancel pressed while rows are read) is a stop like any
// other: the pages formed so far stay, nothing is shown, and the run lets go of the table.
// An envelope a record over a table of 10,000 rows, read at Open up to `readAtOpen` rows and
// in batches after.
namespace vl_test {
namespace {

// The dataset with its read-at-Open bound lowered, and the reads it made counted by the
// progress window's events they spanned.
class TrackedTable : public TestSqlDataSet {
public:
    using TestSqlDataSet::TestSqlDataSet;

    std::function<int()> Events;
    std::vector<std::pair<int, int>> Reads;  // events before and after each read

protected:
    std::vector<rtl::TFieldDef> DoOpen() override {
        const ReadNote note = NoteRead();
        return rtl::TSqlDataSet::DoOpen();
    }
    bool DoReadRow(int row) override {
        if (row < DoRecordCount()) return true;
        const ReadNote note = NoteRead();
        return rtl::TSqlDataSet::DoReadRow(row);
    }

private:
    // Notes the events before a read and, also when the read throws, those after it.
    struct ReadNote {
        TrackedTable &table;
        int before;
        ~ReadNote() { table.Reads.emplace_back(before, table.Events ? table.Events() : 0); }
    };
    ReadNote NoteRead() { return ReadNote{*this, Events ? Events() : 0}; }
};

class SqlStopTest : public RunFixture {
protected:
    static constexpr const char *kConnection = "sql_stop_test";
    static constexpr int kRows = 10000;

    SqlStopTest() {
        EXPECT_TRUE(dir_.isValid());
        EXPECT_TRUE(CreateItems(db_.Database(), kRows));
        table_ = new TrackedTable(&home_);
        table_->SetName("Items");
        table_->SetConnectionName(kConnection);
        table_->SetTableName("items");
        source_ = new TvlDBDataSet(&home_);
        source_->SetName("ItemsSource");
        source_->SetDataSet(table_);

        TvlPage &page = AddPage();
        AddBand(page, btMasterData, "MasterData1", 100, 20, "ItemsSource").Flags |= bfFormNewPage;
        AddMemo(page, "Id", 20, 100, 400, 20, "[Items.id]");
        report_->OnBeginBand = [this](TvlBand *band) {
            if (band->Type != btMasterData) return;
            ++printed_;
            if (printed_ == stopAt_) {
                rtl::Variant value;
                report_->CallFunction("STOPREPORT", "", "", "", value);
            }
        };
    }

    ~SqlStopTest() override {
        report_->OnBeginBand = nullptr;
        table_->Close();
    }

    // The text of the last prepared page's record ("" when there is none).
    std::string LastPageText() const {
        const std::vector<std::string> texts = PageTexts();
        for (auto text = texts.rbegin(); text != texts.rend(); ++text)
            if (!text->empty()) return *text;
        return {};
    }

    bool Prepare(int stopAt) {
        stopAt_ = stopAt;
        printed_ = 0;
        box.shown.clear();
        table_->Reads.clear();
        return report_->PrepareReport();
    }

    // Another program's write to the file, with no busy timeout: true when it gets through,
    // which a read lock the report kept would forbid.
    bool OtherWriterGetsThrough() const {
        const SqliteConnection writer("sql_stop_test_writer", dir_.filePath("items.db"),
                                      "QSQLITE_BUSY_TIMEOUT=0");
        return WriteFirstItem(writer.Database()).empty();
    }

    QTemporaryDir dir_;
    SqliteConnection db_{kConnection, dir_.filePath("items.db")};
    TrackedTable *table_ = nullptr;
    TvlDBDataSet *source_ = nullptr;
    int printed_ = 0;
    int stopAt_ = 0;
};

// Record N stops the report as its band begins, wherever N lies against the batches: the
// pages of the records before it, its own and the one the envelope after it started, the
// result of a stop, no message, no statement left.
TEST_F(SqlStopTest, AStopOnAnyRecordKeepsThePagesSoFar) {
    for (const int readAtOpen : {rtl::TSqlDataSet::kBatchRows, rtl::TSqlDataSet::kReadAtOpenRows}) {
        table_->SetReadAtOpen(readAtOpen, rtl::TSqlDataSet::kReadAtOpenBytes);
        for (const int stopAt : {1, 100, 4095, 4096, 4097, 8192}) {
            for (const bool showProgress : {false, true}) {
                SCOPED_TRACE(testing::Message() << "read at Open " << readAtOpen << ", stop on " << stopAt
                                                << (showProgress ? ", progress window" : ", direct"));
                report_->ShowProgress = showProgress;
                EXPECT_EQ(Prepare(stopAt), !showProgress);
                EXPECT_EQ(printed_, stopAt);
                EXPECT_EQ(report_->EMFPages().Count(), stopAt + 1);
                // The band that stopped the report began but printed nothing.
                EXPECT_EQ(LastPageText(), stopAt > 1 ? std::to_string(stopAt - 1) : "");
                EXPECT_EQ(ErrorBoxes(), 0);
                EXPECT_FALSE(table_->HoldsStatement());
                EXPECT_TRUE(OtherWriterGetsThrough());
            }
        }
    }
}

// Cancel pressed during each event that falls inside a read (at Open, and in later batches)
// and during a few between: the run ends with the pages formed so far, the result False and
// no message. The pages are the records printed, and the one the envelope after the last
// one started.
TEST_F(SqlStopTest, ACancelInsideAReadKeepsThePagesSoFar) {
    table_->SetReadAtOpen(rtl::TSqlDataSet::kBatchRows, rtl::TSqlDataSet::kReadAtOpenBytes);
    table_->Events = [this] { return progressWindow_ ? progressWindow_->EventCount() : 0; };
    ASSERT_TRUE(Prepare(0));
    ASSERT_EQ(report_->EMFPages().Count(), kRows);
    const int events = progressWindow_->EventCount();
    std::vector<int> inside;
    for (const auto &[before, after] : table_->Reads)
        for (int event = before + 1; event <= after; ++event) inside.push_back(event);
    // Open and the batches after it each let events through.
    ASSERT_GE(table_->Reads.size(), 3u);
    ASSERT_GE(inside.size(), 3u);
    ASSERT_LE(table_->Reads.front().first + 1, table_->Reads.front().second) << "no event inside Open's read";

    std::vector<int> cases = inside;
    for (const int between : {1, events / 3, events - 100}) cases.push_back(between);
    for (const int event : cases) {
        SCOPED_TRACE(testing::Message() << "Cancel on event " << event << " of " << events);
        progressWindow_->CancelOnEvent = event;
        EXPECT_FALSE(Prepare(0));
        EXPECT_LT(printed_, kRows);
        EXPECT_GE(report_->EMFPages().Count(), printed_);
        EXPECT_LE(report_->EMFPages().Count(), printed_ + 1);
        // The record whose band began when Cancel came may have printed nothing.
        const std::string last = LastPageText();
        EXPECT_TRUE(last == std::to_string(printed_) ||
                    last == (printed_ > 1 ? std::to_string(printed_ - 1) : ""))
            << last;
        EXPECT_EQ(ErrorBoxes(), 0);
        EXPECT_FALSE(table_->HoldsStatement());
        EXPECT_TRUE(OtherWriterGetsThrough());
    }
}

// A range that ends before the last row leaves rows unread, and a statement held for them;
// the run lets go of it as it ends, so others can write again, and the dataset stays open on
// the rows read.
TEST_F(SqlStopTest, ARangeEndingBeforeTheLastRowLetsGoOfTheTable) {
    table_->SetReadAtOpen(100, rtl::TSqlDataSet::kReadAtOpenBytes);
    source_->SetRangeEnd(TRangeEnd::reCount);
    source_->SetRangeEndCount(500);
    for (const bool showProgress : {false, true}) {
        SCOPED_TRACE(showProgress);
        report_->ShowProgress = showProgress;
        EXPECT_TRUE(Prepare(0));
        EXPECT_EQ(printed_, 500);
        EXPECT_EQ(ErrorBoxes(), 0);
        EXPECT_TRUE(table_->Active());
        EXPECT_FALSE(table_->HoldsStatement());
        EXPECT_TRUE(OtherWriterGetsThrough());
    }
}

}  // namespace
}  // namespace vl_test
