#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "tests/engine/run/run_fixture.h"
#include "tests/engine/support/sample_reports.h"

// Prepared pages are the engine's output: a ".vlp" saved today must hold the same bytes as the
// checked-in one written when the file form was settled. Run with VL_WRITE_EXPECTED_VLP=1 to
// write the expected files instead (only when a change of the prepared pages is intended).
namespace vl_test {
namespace {

class PreparedBytesTest : public RunFixture {
protected:
    static std::string ExpectedName(const std::string &name) {
        return std::string(VL_TEST_DIR) + "/prepared/expected/" + name + ".vlp";
    }

    static QByteArray ReadAll(const std::string &fileName) {
        QFile file(QString::fromStdString(fileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Prepares the report, saves it and compares the file with the expected one.
    void PrepareAndCompare(const std::string &name) {
        SCOPED_TRACE(name);
        report_->ShowProgress = false;
        ASSERT_TRUE(report_->PrepareReport());
        EXPECT_TRUE(box.shown.empty());
        const std::string saved = QDir(dir_.path()).filePath(QString::fromStdString(name + ".vlp")).toStdString();
        report_->SavePrepared(saved);
        const QByteArray bytes = ReadAll(saved);
        ASSERT_FALSE(bytes.isEmpty());
        if (std::getenv("VL_WRITE_EXPECTED_VLP")) {
            QFile out(QString::fromStdString(ExpectedName(name)));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            return;
        }
        const QByteArray expected = ReadAll(ExpectedName(name));
        ASSERT_FALSE(expected.isEmpty()) << "missing " << ExpectedName(name);
        ASSERT_EQ(bytes.size(), expected.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], expected[i]) << "first difference at byte " << i;
    }

    QTemporaryDir dir_;
};

TEST_F(PreparedBytesTest, TwoPassListOverThreePages) {
    vl_samples::FillListReport(*report_, 130);
    PrepareAndCompare("list");
    EXPECT_EQ(report_->EMFPages().Count(), 3);
}

TEST_F(PreparedBytesTest, GroupedReportWithSums) {
    vl_samples::FillGroupedReport(*report_, 75);
    PrepareAndCompare("grouped");
}

TEST_F(PreparedBytesTest, TheSixEnvelopes) {
    for (const vl_envelopes::EnvelopeSize &size : vl_envelopes::kEnvelopeSizes) {
        vl_envelopes::FillEnvelopeTemplate(*report_, size);
        PrepareAndCompare("envelope" + std::to_string(size.Number));
    }
}

TEST_F(PreparedBytesTest, EnvelopesFromASqliteTable) {
    const std::string connection = "prepared_bytes_test";
    ASSERT_TRUE(vl_samples::WriteAddressTable(connection, dir_.filePath("addresses.db").toStdString(), 4));
    vl_samples::FillEnvelopeReport(*report_, home_, connection);
    PrepareAndCompare("addresses");
    EXPECT_GE(report_->EMFPages().Count(), 4);  // an envelope a row
}

// Each expected file opened from disk, page by page, and saved again: the same bytes.
TEST_F(PreparedBytesTest, ExpectedFilesOpenAndSaveToTheSameBytes) {
    for (const char *name : {"list", "grouped", "envelope1", "envelope6", "addresses"}) {
        SCOPED_TRACE(name);
        report_->LoadPrepared(ExpectedName(name));
        EXPECT_GT(report_->EMFPages().Count(), 0);
        const std::string saved = QDir(dir_.path()).filePath("again.vlp").toStdString();
        report_->SavePrepared(saved);
        EXPECT_EQ(ReadAll(saved), ReadAll(ExpectedName(name)));
    }
}

}  // namespace
}  // namespace vl_test
