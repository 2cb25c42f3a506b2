#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/dataset.h"
#include "engine/prepare/page_run.h"
#include "engine/progress/progress_form.h"
#include "engine/variables.h"
#include "tests/engine/run/run_fixture.h"

using namespace vl;

namespace vl_test {
namespace {

// A host's event may raise anything, not only standard exceptions.
struct NotAStandardError {
    int code = 0;
};

// Counts its walks: a band that is freed, and a report's pass that ends, finish their data
// source, so a Start without its Finish is a band or a pass left behind.
class CountedRecords : public TvlUserDataset {
public:
    CountedRecords(rtl::TComponent *owner, const std::string &name, int count) : TvlUserDataset(owner) {
        SetName(name);
        SetRangeEnd(TRangeEnd::reCount);
        SetRangeEndCount(count);
    }
    void Start() override { ++starts; }
    void Finish() override { ++finishes; }

    int starts = 0;
    int finishes = 0;
};

enum class TvlErrorPlace { BeginDoc, ThirdObject, ThirdBand, EndDoc };
enum class TvlErrorKind { Standard, NotStandard };

// The run changes its template as it goes (texts, places, the bands' data sources, the page's
// columns) and reads it back from a copy at the end; whatever error ends it, the template is
// the one it started with, its run bands are freed and the next run starts afresh.
class RunErrorTest : public RunFixture {
protected:
    RunErrorTest()
        : records_(*new CountedRecords(&home_, "Records", 6)),
          copies_(*new CountedRecords(&home_, "Copies", 2)) {
        TvlPage &page = AddPage();
        page.ColumnCount = 2;
        page.ColumnGap_units = 10;
        AddBand(page, btReportTitle, "ReportTitle1", 30, 40);
        AddMemo(page, "Title", 20, 40, 300, 20, "Envelopes of [DATE]");
        TvlBandView &rows = AddBand(page, btMasterData, "MasterData1", 100, 300, "Records");
        rows.ScriptLines.SetText("begin Inc(Count) end");
        AddMemo(page, "Row", 20, 130, 300, 20, "Row [LINE#] of [Count]");
        AddMemo(page, "Fixed", 20, 160, 300, 20, "Plain text");
        AddBand(page, btPageFooter, "PageFooter1", 1000, 40);
        AddMemo(page, "Number", 20, 1010, 300, 20, "[PAGE#]");
        GlobalVariables->SetValue("COUNT", 0);
    }

    ~RunErrorTest() override { report_->SetDataset(nullptr); }

    // The host's event at the place raises the kind of error; no other event raises.
    void RaiseAt(TvlErrorPlace place, TvlErrorKind kind) {
        const auto raise = [kind] {
            if (kind == TvlErrorKind::Standard) throw std::runtime_error("No more envelopes");
            throw NotAStandardError{42};
        };
        report_->OnBeginDoc = nullptr;
        report_->OnEndDoc = nullptr;
        report_->OnBeforePrint = nullptr;
        report_->OnBeginBand = nullptr;
        switch (place) {
            case TvlErrorPlace::BeginDoc:
                report_->OnBeginDoc = raise;
                break;
            case TvlErrorPlace::EndDoc:
                report_->OnEndDoc = raise;
                break;
            case TvlErrorPlace::ThirdObject:
                report_->OnBeforePrint = [raise, printed = 0](rtl::TStringList &, TvlView *) mutable {
                    if (++printed == 3) raise();
                };
                break;
            case TvlErrorPlace::ThirdBand:
                // Bands begin in the first of two passes as well, which prints no objects: the
                // error comes while the first pass holds its bands for the final one.
                report_->OnBeginBand = [raise, begun = 0](TvlBand *) mutable {
                    if (++begun == 3) raise();
                };
                break;
        }
    }

    void NoErrors() {
        report_->OnBeginDoc = nullptr;
        report_->OnEndDoc = nullptr;
        report_->OnBeforePrint = nullptr;
        report_->OnBeginBand = nullptr;
    }

    CountedRecords &records_;  // owned by home_
    CountedRecords &copies_;   // owned by home_
};

TEST_F(RunErrorTest, EveryErrorGivesTheTemplateBackAndFreesTheRun) {
    const struct {
        const char *how;
        bool showProgress;
        int16_t twoPass;
        bool multiple;
    } runs[] = {
        {"direct", false, 0, false},
        {"in the progress window", true, 0, false},
        {"two passes in the progress window", true, -1, false},
        {"two passes, direct", false, -1, false},
        {"once per record of the report's data source", false, 0, true},
    };
    const struct {
        const char *what;
        TvlErrorPlace place;
    } places[] = {
        {"OnBeginDoc", TvlErrorPlace::BeginDoc},
        {"OnBeforePrint of the third object printed", TvlErrorPlace::ThirdObject},
        {"OnBeginBand of the third band", TvlErrorPlace::ThirdBand},
        {"OnEndDoc", TvlErrorPlace::EndDoc},
    };
    for (const auto &run : runs) {
        report_->ShowProgress = run.showProgress;
        report_->TwoPass = run.twoPass;
        report_->ReportType = run.multiple ? rtMultiple : rtSimple;
        report_->SetDataset(run.multiple ? &copies_ : nullptr);
        // A run without an error shows what a run leaves when it ends.
        NoErrors();
        GlobalVariables->SetValue("COUNT", 0);
        ASSERT_TRUE(report_->PrepareReport()) << run.how;
        const std::vector<std::string> pages = PageTexts();
        ASSERT_FALSE(pages.empty());
        for (const auto &place : places) {
            for (const TvlErrorKind kind : {TvlErrorKind::Standard, TvlErrorKind::NotStandard}) {
                SCOPED_TRACE(
                    std::string(run.how) + ", " + place.what +
                    (kind == TvlErrorKind::Standard ? ", standard error" : ", error of the host's own"));
                box.shown.clear();
                GlobalVariables->SetValue("COUNT", 0);
                records_.starts = records_.finishes = copies_.starts = copies_.finishes = 0;
                const std::vector<uint8_t> before = TemplateBytes(*report_);
                const TvlPage *runPage = report_->Pages().Page(0);
                const TvlRunState stateBefore = RunState;
                RaiseAt(place.place, kind);

                if (kind == TvlErrorKind::Standard) {
                    EXPECT_FALSE(report_->PrepareReport());
                    ASSERT_EQ(ErrorBoxes(), 1);
                    EXPECT_NE(ErrorTexts()[0].find("No more envelopes"), std::string::npos)
                        << ErrorTexts()[0];
                } else {
                    // It reaches the caller as it was raised, and the run shows no message of
                    // its own for it.
                    int code = 0;
                    try {
                        report_->PrepareReport();
                        ADD_FAILURE() << "the error did not reach the caller";
                    } catch (const NotAStandardError &error) {
                        code = error.code;
                    }
                    EXPECT_EQ(code, 42);
                    EXPECT_TRUE(box.shown.empty());
                }

                EXPECT_EQ(TemplateBytes(*report_), before);
                EXPECT_EQ(report_->TwoPass, run.twoPass);
                EXPECT_EQ(FindPageRun(runPage), nullptr);
                EXPECT_EQ(FindPageRun(report_->Pages().Page(0)), nullptr);
                EXPECT_EQ(records_.finishes, records_.starts);
                EXPECT_EQ(copies_.finishes, copies_.starts);
                // Pages cut short by an error are no report.
                EXPECT_EQ(report_->EMFPages().Count(), 0);
                EXPECT_TRUE(RunState == stateBefore);
                if (run.showProgress) {
                    ASSERT_NE(ProgressForm, nullptr);
                    EXPECT_FALSE(ProgressForm->Running());
                }

                // Nothing of the failed run is left to the next one.
                NoErrors();
                GlobalVariables->SetValue("COUNT", 0);
                EXPECT_TRUE(report_->PrepareReport());
                EXPECT_EQ(PageTexts(), pages);
                EXPECT_EQ(TemplateBytes(*report_), before);
            }
        }
    }
}

// The way back from an error of the host's own fails (a designer around the run cannot show
// its page again): the caller still gets the host's error, and the rest of the way back is
// taken.
TEST_F(RunErrorTest, AWayBackThatFailsLeavesTheHostsErrorInPlace) {
    class FailingDesigner : public FakeDesigner {
    public:
        explicit FailingDesigner(bool standard) : standard_(standard) {}
        void ShowPage(int index) override {
            FakeDesigner::ShowPage(index);
            if (standard_) throw std::runtime_error("Cannot draw the page");
            throw NotAStandardError{7};
        }

    private:
        bool standard_;
    };
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "standard error" : "error of the host's own");
        box.shown.clear();
        FailingDesigner designer(standard);
        designer.Page = report_->Pages().Page(0);
        ActiveDesigner = &designer;
        const std::vector<uint8_t> before = TemplateBytes(*report_);
        const TvlPage *runPage = report_->Pages().Page(0);
        RaiseAt(TvlErrorPlace::ThirdObject, TvlErrorKind::NotStandard);

        int code = 0;
        try {
            report_->PrepareReport();
        } catch (const NotAStandardError &error) {
            code = error.code;
        }
        ActiveDesigner = nullptr;
        EXPECT_EQ(code, 42);
        EXPECT_EQ(designer.shownPages, std::vector<int>{0});
        EXPECT_EQ(ErrorTexts(),
                  standard ? std::vector<std::string>{"Cannot draw the page"} : std::vector<std::string>{});
        EXPECT_EQ(TemplateBytes(*report_), before);
        EXPECT_EQ(FindPageRun(runPage), nullptr);
        EXPECT_EQ(records_.finishes, records_.starts);
        EXPECT_EQ(report_->EMFPages().Count(), 0);
    }
}

}  // namespace
}  // namespace vl_test
