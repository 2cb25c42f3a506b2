#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "engine/data/db_dataset.h"
#include "engine/prepare/band.h"
#include "platform/data/sql_dataset.h"
#include "tests/engine/run/run_fixture.h"
#include "tests/support/sqlite_file.h"
#include "tests/support/test_sql_dataset.h"

using namespace vl;

// Reports over a SQLite file the test writes, whose views a report cannot read whole: rows
// of a recursive query, a single row that takes as long, and a value too large to print.
// The progress window is the headless one, scripted to press Cancel during its n-th event.
// Every view stops at last (half a million rows, two hundred million steps), so a run that
// did not stop fails instead of running away.
namespace vl_test {
namespace {

class EndlessDataTest : public RunFixture {
protected:
    static constexpr const char *kConnection = "endless_data_test";
    static constexpr int kRowsInView = 500000;

    EndlessDataTest() {
        EXPECT_TRUE(dir_.isValid());
        {
            QSqlQuery q(db_.Database());
            EXPECT_TRUE(q.exec(QString("CREATE VIEW endless AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                                       "SELECT n + 1 FROM r LIMIT %1) SELECT n FROM r")
                                   .arg(kRowsInView)));
            EXPECT_TRUE(
                q.exec("CREATE VIEW endless_max AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                       "FROM r LIMIT 200000000) SELECT max(n) AS n FROM r"));
            // 1.5 MB of text in the third row.
            EXPECT_TRUE(
                q.exec("CREATE VIEW big AS SELECT 'a' AS n UNION ALL SELECT 'b' UNION ALL "
                       "SELECT replace(hex(zeroblob(750000)), '0', 'x')"));
        }
        for (const char *view : {"endless", "endless_max", "big"}) {
            // Read at Open up to one batch, so that rows come as the band prints them; a value
            // may hold 1 MB and a row 4 MB, so that a small value shows the bound.
            auto *table = new TestSqlDataSet(&home_);
            table->SetReadAtOpen(rtl::TSqlDataSet::kBatchRows, rtl::TSqlDataSet::kReadAtOpenBytes);
            table->SetSizeBounds(int64_t{1} << 20, int64_t{4} << 20);
            table->SetName(std::string("Table_") + view);
            table->SetConnectionName(kConnection);
            table->SetTableName(view);
            auto *source = new TvlDBDataSet(&home_);
            source->SetName(std::string("Source_") + view);
            source->SetDataSet(table);
            tables_.push_back(table);
        }
    }

    ~EndlessDataTest() override {
        for (rtl::TSqlDataSet *table : tables_) table->Close();
    }

    // A page with a master data band of 20 over the view, a row of text each.
    void RowsOf(const std::string &view) {
        TvlPage &page = AddPage();
        AddBand(page, btMasterData, "MasterData1", 100, 20, "Source_" + view);
        AddMemo(page, "Row", 20, 100, 400, 20, "[Table_" + view + ".n]");
        report_->OnBeginBand = [this](TvlBand *band) { printed_ += band->Type == btMasterData; };
    }

    QTemporaryDir dir_;
    SqliteConnection db_{kConnection, dir_.filePath("endless.db")};
    std::vector<rtl::TSqlDataSet *> tables_;
    int printed_ = 0;
};

// The first row never comes, so the run is inside the read when Cancel is pressed: the read
// lets the window's events through and stops on Cancel, and the run ends as a Cancel does,
// without a message.
TEST_F(EndlessDataTest, CancelReachesAReadWhoseFirstRowNeverComes) {
    RowsOf("endless_max");
    CancelProgressOnEvent(5);
    EXPECT_FALSE(report_->PrepareReport());
    // The page the run had begun stays; no record reached it.
    EXPECT_EQ(report_->EMFPages().Count(), 1);
    EXPECT_EQ(printed_, 0);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>());
    EXPECT_FALSE(tables_[1]->Active());
}

// Rows come as the band prints them, so the band loop and the reads both let Cancel through;
// wherever it lands, the run stops long before the rows would end, with its pages and
// without a message, and lets go of the view.
TEST_F(EndlessDataTest, CancelStopsARunOverRowsWithoutEnd) {
    RowsOf("endless");
    CancelProgressOnEvent(50);
    EXPECT_FALSE(report_->PrepareReport());
    EXPECT_GT(printed_, 0);
    EXPECT_LT(printed_, kRowsInView / 10);
    EXPECT_GT(report_->EMFPages().Count(), 0);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>());
    EXPECT_FALSE(tables_[0]->HoldsStatement());
}

// With the progress window or without it, a value too large for a report ends the run with a
// message that names the dataset and the record, and no pages.
TEST_F(EndlessDataTest, AValueTooLargeEndsTheRunNamingItsRecord) {
    RowsOf("big");
    for (const bool showProgress : {true, false}) {
        SCOPED_TRACE(showProgress);
        box.shown.clear();
        report_->ShowProgress = showProgress;
        EXPECT_FALSE(report_->PrepareReport());
        EXPECT_EQ(report_->EMFPages().Count(), 0);
        const std::vector<std::string> errors = ErrorTexts();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(
            errors[0].find("Record 3 of Table_big holds a value larger than 1 MB in field n, more than a "
                           "report can take."),
            std::string::npos)
            << errors[0];
    }
}

}  // namespace
}  // namespace vl_test
