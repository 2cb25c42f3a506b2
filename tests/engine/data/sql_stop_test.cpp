#include <gtest/gtest.h>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/db_dataset.h"
#include "engine/objects/band_types.h"
#include "engine/prepare/band.h"
#include "platform/data/fetch_stop.h"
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

// A run stopped before its rows ended (a script's stop on a record, Cancel inside a later
// read) leaves rows cut short; the next run reads the table afresh and prints it as it is once
// another program has deleted its first ten items. A run that read every row prints them again
// as they were.
TEST_F(SqlStopTest, TheRunAfterAStopPrintsTheTableAsItIsNow) {
    table_->SetReadAtOpen(rtl::TSqlDataSet::kBatchRows, rtl::TSqlDataSet::kReadAtOpenBytes);
    table_->SetSql("SELECT id FROM items ORDER BY id");
    table_->Events = [this] { return progressWindow_ ? progressWindow_->EventCount() : 0; };
    report_->ShowProgress = true;
    // The first event inside a read past Open.
    ASSERT_TRUE(Prepare(0));
    ASSERT_GE(table_->Reads.size(), 2u);
    const int cancelEvent = table_->Reads[1].first + 1;
    ASSERT_LE(cancelEvent, table_->Reads[1].second);

    struct Case {
        const char *what;
        int stopAt;
        int cancelEvent;
        int firstId;  // of the second run
    };
    const std::vector<Case> cases = {
        {"a stop on record 100", 100, 0, 11},
        {"Cancel inside a later read", 0, cancelEvent, 11},
        {"to the end", 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        table_->Close();
        progressWindow_->CancelOnEvent = c.cancelEvent;
        Prepare(c.stopAt);
        EXPECT_EQ((printed_ < kRows), (c.firstId > 1));
        {
            const SqliteConnection writer("sql_stop_test_writer", dir_.filePath("items.db"),
                                          "QSQLITE_BUSY_TIMEOUT=0");
            QSqlQuery q(writer.Database());
            ASSERT_TRUE(q.exec("DELETE FROM items WHERE id <= 10"));
        }
        progressWindow_->CancelOnEvent = 0;
        ASSERT_TRUE(Prepare(0));
        std::vector<std::string> expected;
        for (int id = c.firstId; id <= kRows; ++id) expected.push_back(std::to_string(id));
        const std::vector<std::string> pages = PageTexts();
        EXPECT_TRUE(pages == expected)
            << pages.size() << " pages, the first " << (pages.empty() ? "" : pages[0]);
        QSqlQuery q(db_.Database());
        ASSERT_TRUE(
            q.exec("INSERT INTO items SELECT n, 'item ' || n FROM (WITH RECURSIVE r(n) AS (SELECT 1 "
                   "UNION ALL SELECT n + 1 FROM r LIMIT 10) SELECT n FROM r)"));
    }
}

// Two runs of a report over a table at the edges of what a dataset reads whole at Open, and
// another program's change to the table between them. Whatever ended the first run, each run
// prints one state of the table: the rows as they were, when the dataset kept them whole, or
// the rows as they are. A run here is the walk a band makes over its data source (Start,
// First, a record and Next while there is one and the run goes on, Finish). The table of
// 300,000 rows is written once for the suite, and every case puts it back as it was.
class TableStateRunTest : public ::testing::Test {
protected:
    static constexpr const char *kConnection = "table_state_run_test";
    static constexpr const char *kWriterConnection = "table_state_run_test_writer";
    static constexpr int kTableRows = 300000;

    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        ASSERT_TRUE(dir_->isValid());
        db_ = new SqliteConnection(kConnection, dir_->filePath("state.db"));
        // Another program's connection: with no busy timeout, a read lock the runs kept makes
        // its write fail at once.
        writer_ =
            new SqliteConnection(kWriterConnection, dir_->filePath("state.db"), "QSQLITE_BUSY_TIMEOUT=0");
        QSqlQuery q(db_->Database());
        ASSERT_TRUE(q.exec("CREATE TABLE big (id INTEGER PRIMARY KEY, v INTEGER)"));
        ASSERT_TRUE(q.exec(QString("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT %1) "
                                   "INSERT INTO big SELECT n, n FROM r")
                               .arg(kTableRows)));
    }
    static void TearDownTestSuite() {
        delete writer_;
        delete db_;
        delete dir_;
        writer_ = nullptr;
        db_ = nullptr;
        dir_ = nullptr;
    }

    TableStateRunTest() {
        table_.SetName("Big");
        table_.SetConnectionName(kConnection);
        source_.SetName("BigSource");
        source_.SetDataSet(&table_);
        toTheLast_.SetName("BigToTheLast");
        toTheLast_.SetDataSet(&table_);
    }
    ~TableStateRunTest() override { table_.Close(); }

    // The other program's statement: empty when it got through, else its error.
    static std::string OtherWrite(const std::string &sql) {
        QSqlQuery q(writer_->Database());
        if (q.exec(QString::fromStdString(sql))) return {};
        return q.lastError().text().toStdString();
    }

    enum class Ending { StopOnARecord, StopInARead, ToTheEnd };
    static constexpr const char *kEndingNames[] = {"a stop on a record", "a stop in a read", "to the end"};
    static constexpr const char *kBeginNames[] = {"the first record", "the current record"};
    static constexpr const char *kEndNames[] = {"the last record", "the current record", "a count"};

    // One run; it ends as `ending` says: a stop as record `stopAt` prints (a script's
    // STOPREPORT, or Cancel seen between records), a Cancel that the first read's check sees
    // once `stopAt` records are printed, or the end of the rows. Returns the v printed.
    std::vector<int> Run(Ending ending, int stopAt) {
        std::vector<int> printed;
        bool stopped = false;
        rtl::TFetchStopScope check([&] {
            stopped =
                stopped || (ending == Ending::StopInARead && static_cast<int>(printed.size()) >= stopAt);
            return stopped;
        });
        source_.Start();
        source_.First();
        while (!source_.Eof() && !stopped) {
            printed.push_back(table_.FieldByName("v").AsInteger());
            if (printed.size() == kLockCheckAt)
                writeDuringRun_ = OtherWrite("UPDATE big SET v = v WHERE id = 1");
            if (ending == Ending::StopOnARecord && static_cast<int>(printed.size()) == stopAt)
                stopped = true;
            else
                source_.Next();
        }
        source_.Finish();
        return printed;
    }

    // A walk from First while there is a record, with no stop; returns the v printed.
    std::vector<int> Walk(TvlDBDataSet &source) {
        std::vector<int> printed;
        for (source.First(); !source.Eof(); source.Next())
            printed.push_back(table_.FieldByName("v").AsInteger());
        return printed;
    }

    static constexpr std::size_t kLockCheckAt = 50000;
    static QTemporaryDir *dir_;
    static SqliteConnection *db_;
    static SqliteConnection *writer_;
    TestSqlDataSet table_;
    TvlDBDataSet source_;
    // Another data source over the table, from the first record to the last.
    TvlDBDataSet toTheLast_;
    std::string writeDuringRun_;
};

QTemporaryDir *TableStateRunTest::dir_ = nullptr;
SqliteConnection *TableStateRunTest::db_ = nullptr;
SqliteConnection *TableStateRunTest::writer_ = nullptr;

// A change between the runs, the table it leaves (v in id order, ids 1..rows before it) and
// the statement that puts it back.
struct Change {
    const char *what;
    const char *sql;
    std::vector<int> (*after)(int rows);
    const char *undo;
};

// "n rows, a to b": what a failed comparison shows of 300,000 values.
std::string Describe(const std::vector<int> &values) {
    if (values.empty()) return "no rows";
    return std::to_string(values.size()) + " rows, " + std::to_string(values.front()) + " to " +
           std::to_string(values.back());
}

std::vector<int> Range(int from, int to) {
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(to - from + 1));
    for (int v = from; v <= to; ++v) values.push_back(v);
    return values;
}

const std::vector<Change> &Changes() {
    static const std::vector<Change> changes = {
        {"delete the first 1,000", "DELETE FROM big WHERE id <= 1000",
         [](int rows) { return Range(1001, rows); },
         "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT 1000) "
         "INSERT INTO big SELECT n, n FROM r"},
        {"insert 1,000 before the first",
         "WITH RECURSIVE r(n) AS (SELECT -999 UNION ALL SELECT n + 1 FROM r LIMIT 1000) "
         "INSERT INTO big SELECT n, n FROM r",
         [](int rows) { return Range(-999, rows); }, "DELETE FROM big WHERE id <= 0"},
        {"update every 1,000th", "UPDATE big SET v = -v WHERE id % 1000 = 0",
         [](int rows) {
             std::vector<int> values = Range(1, rows);
             for (int &v : values)
                 if (v % 1000 == 0) v = -v;
             return values;
         },
         "UPDATE big SET v = -v WHERE id % 1000 = 0"},
    };
    return changes;
}

// The first run ends by a stop between records, by a stop inside a read (at Open where Open
// is the only read, else in the first read past it) or at the end of the rows; the second
// runs to the end. Rows read whole at Open (up to the bound, the last one included) or to
// their end are kept and printed again as they were; rows cut short by the stop are read
// afresh, as they are. No run holds the table for the other program past its end, and
// within it only for rows left past the bound.
TEST_F(TableStateRunTest, EachRunPrintsOneStateOfTheTable) {
    constexpr int kBound = rtl::TSqlDataSet::kReadAtOpenRows;
    struct Case {
        int rows;
        Ending ending;
        int stopAt;
        int firstRunPrints;
        bool secondRunPrintsAsItWas;
    };
    const std::vector<Case> cases = {
        {kBound, Ending::StopOnARecord, 100000, 100000, true},
        {kBound, Ending::StopInARead, 0, 0, false},
        {kBound, Ending::ToTheEnd, 0, kBound, true},
        {kBound + 1, Ending::StopOnARecord, 100000, 100000, false},
        {kBound + 1, Ending::StopInARead, 0, 0, false},
        {kBound + 1, Ending::ToTheEnd, 0, kBound + 1, true},
        {kTableRows, Ending::StopOnARecord, 100000, 100000, false},
        {kTableRows, Ending::StopInARead, kBound + 1, kBound + 1, false},
        {kTableRows, Ending::ToTheEnd, 0, kTableRows, true},
    };
    for (const Case &c : cases) {
        for (const Change &change : Changes()) {
            SCOPED_TRACE(testing::Message() << c.rows << " rows, " << kEndingNames[static_cast<int>(c.ending)]
                                            << ", " << change.what);
            table_.Close();
            table_.SetSql("SELECT v FROM big WHERE id <= " + std::to_string(c.rows) + " ORDER BY id");
            const std::vector<int> before = Range(1, c.rows);
            writeDuringRun_ = "not tried";

            const std::vector<int> first = Run(c.ending, c.stopAt);
            ASSERT_EQ(first.size(), static_cast<std::size_t>(c.firstRunPrints));
            EXPECT_TRUE(std::equal(first.begin(), first.end(), before.begin()));
            if (c.firstRunPrints >= static_cast<int>(kLockCheckAt)) {
                EXPECT_EQ(writeDuringRun_.empty(), c.rows <= kBound) << writeDuringRun_;
            }

            ASSERT_EQ(OtherWrite(change.sql), "");
            const std::vector<int> second = Run(Ending::ToTheEnd, 0);
            const std::vector<int> expected = c.secondRunPrintsAsItWas ? before : change.after(c.rows);
            EXPECT_TRUE(second == expected)
                << "printed " << Describe(second) << ", expected " << Describe(expected);
            ASSERT_EQ(OtherWrite(change.undo), "");
        }
    }
}

// A walk that starts on the current record or ends there, over rows whose read was let go of
// (EndRead) on that record, and another program's change to the table before the walk. A walk
// from the current record to the last, or by count, would pass the rows kept by count: the rows
// are read afresh and it prints them as they are now, from the first, and Finish goes back to
// that first record. A walk that ends on the current record stays within the rows kept: it
// prints them as they were, up to the record that was current, and leaves that record current.
// The bound of Open is lowered to 100 rows. A result of up to 100 rows is read whole at Open and
// kept whole; one of 101 is read whole too, but the step past the bound that finds row 101
// cannot tell that the rows end there, so its rows are cut short.
// A band of another data source over the table, from the first record to the last, may be set
// up with the walk's own (both start, then its walk goes first): it reads rows cut short afresh,
// and the walk then finds the rows as they are now. One that ends on the current record still
// ends there, at the place of the record that was current (the first 150 rows of 21,000, not
// every one), and one from the current record starts there.
TEST_F(TableStateRunTest, AWalkToOrFromTheCurrentRecordOfRowsCutShortPrintsOneState) {
    constexpr int kBound = 100;
    const Change &deleteFirst = Changes()[0];
    const Change &insertBefore = Changes()[1];
    struct Case {
        TRangeBegin begin;
        TRangeEnd end;
        int rows;
        int current;  // the record the cursor is on, 1 for the first
        const Change &change;
        std::vector<int> prints;
        int currentAfter;  // v of the record Finish leaves current
        bool afterAWalkToTheLast = false;
    };
    const std::vector<Case> cases = {
        {TRangeBegin::rbCurrent, TRangeEnd::reLast, 20000, 150, deleteFirst, Range(1001, 20000), 1001},
        {TRangeBegin::rbCurrent, TRangeEnd::reCount, 20000, 150, deleteFirst, Range(1001, 1003), 1001},
        {TRangeBegin::rbCurrent, TRangeEnd::reCurrent, 20000, 150, deleteFirst, {150}, 150},
        {TRangeBegin::rbFirst, TRangeEnd::reCurrent, 20000, 150, deleteFirst, Range(1, 150), 150},
        {TRangeBegin::rbFirst, TRangeEnd::reCurrent, 20000, 150, insertBefore, Range(1, 150), 150},
        {TRangeBegin::rbFirst, TRangeEnd::reCurrent, 20000, 1, insertBefore, {1}, 1},
        {TRangeBegin::rbCurrent, TRangeEnd::reLast, kBound - 1, kBound - 1, insertBefore,
         Range(kBound - 1, kBound - 1), kBound - 1},
        {TRangeBegin::rbCurrent, TRangeEnd::reLast, kBound, kBound, insertBefore, Range(kBound, kBound),
         kBound},
        {TRangeBegin::rbCurrent, TRangeEnd::reLast, kBound + 1, kBound + 1, insertBefore,
         Range(-999, kBound + 1), -999},
        {TRangeBegin::rbFirst, TRangeEnd::reCurrent, kBound - 1, kBound - 1, insertBefore,
         Range(1, kBound - 1), kBound - 1},
        {TRangeBegin::rbFirst, TRangeEnd::reCurrent, kBound, kBound, insertBefore, Range(1, kBound), kBound},
        {TRangeBegin::rbFirst, TRangeEnd::reCurrent, kBound + 1, kBound + 1, insertBefore,
         Range(1, kBound + 1), kBound + 1},
        {TRangeBegin::rbFirst, TRangeEnd::reCurrent, 20000, 150, insertBefore, Range(-999, -850), -850, true},
        {TRangeBegin::rbFirst, TRangeEnd::reCurrent, 20000, 150, deleteFirst, Range(1001, 1150), 1150, true},
        {TRangeBegin::rbCurrent, TRangeEnd::reCurrent, 20000, 150, insertBefore, {-850}, -850, true},
        {TRangeBegin::rbFirst, TRangeEnd::reCurrent, 20000, 1, insertBefore, {-999}, -999, true},
        {TRangeBegin::rbFirst, TRangeEnd::reCurrent, kBound, kBound, insertBefore, Range(1, kBound), kBound,
         true},
    };
    table_.SetReadAtOpen(kBound, rtl::TSqlDataSet::kReadAtOpenBytes);
    source_.SetRangeEndCount(3);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << kBeginNames[static_cast<int>(c.begin)] << " to " << kEndNames[static_cast<int>(c.end)]
                     << ", " << c.rows << " rows on record " << c.current << ", " << c.change.what
                     << (c.afterAWalkToTheLast ? ", after a walk to the last record" : ""));
        source_.SetRangeBegin(c.begin);
        source_.SetRangeEnd(c.end);
        table_.Close();
        table_.SetSql("SELECT v FROM big WHERE id <= " + std::to_string(c.rows) + " ORDER BY id");
        table_.Open();
        for (int i = 1; i < c.current; ++i) table_.Next();
        table_.EndRead();
        ASSERT_EQ(table_.ReadCutShort(), c.rows > kBound);
        ASSERT_EQ(OtherWrite(c.change.sql), "");
        if (c.afterAWalkToTheLast) {
            toTheLast_.Start();
            source_.Start();
            const std::vector<int> now = c.rows > kBound ? c.change.after(c.rows) : Range(1, c.rows);
            EXPECT_EQ(Walk(toTheLast_), now);
            EXPECT_EQ(Walk(source_), c.prints);
            source_.Finish();
            toTheLast_.Finish();
        } else {
            EXPECT_EQ(Run(Ending::ToTheEnd, 0), c.prints);
        }
        EXPECT_EQ(table_.FieldByName("v").AsInteger(), c.currentAfter);
        ASSERT_EQ(OtherWrite(c.change.undo), "");
    }
}

// A stop that comes while First reads rows cut short afresh ends the walk before its first
// record, as a stop while the dataset opens does; the next run reads the table whole.
TEST_F(TableStateRunTest, AStopWhileRowsCutShortAreReadAgainEndsTheWalk) {
    table_.SetReadAtOpen(5000, rtl::TSqlDataSet::kReadAtOpenBytes);
    table_.SetSql("SELECT v FROM big WHERE id <= 20000 ORDER BY id");
    table_.Open();
    for (int i = 1; i < 6000; ++i) table_.Next();
    table_.EndRead();
    ASSERT_TRUE(table_.ReadCutShort());
    EXPECT_EQ(Run(Ending::StopInARead, 0), std::vector<int>());
    EXPECT_FALSE(table_.Active());
    EXPECT_EQ(Run(Ending::ToTheEnd, 0), Range(1, 20000));
}

}  // namespace
}  // namespace vl_test
