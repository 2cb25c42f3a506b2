#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/view/view.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/imaging/metafile_graphic.h"
#include "tests/engine/report/report_test_support.h"
#include "tests/engine/support/engine_fixture.h"
#include "tests/fuzz/budgeted_preparation.h"
#include "tests/fuzz/designer_drawing.h"

// Inputs the fuzz targets (tests/fuzz) found faults with, replayed the way each target feeds
// its reader. The file's extension names the reader. Every one must end in a clean load or a
// raised error: no crash, no hang, no unbounded allocation. Run under the sanitizers (the
// fuzz build) they must also report no undefined behaviour.
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads a prepared report and draws every page it kept, as the preview would.
void ReplayPrepared(const fs::path &path) {
    vl::TvlEMFPages pages(nullptr);
    rtl::TMemoryStream stream(ReadBytes(path));
    try {
        pages.LoadFromStream(stream);
    } catch (const std::exception &) {
    }
    for (int i = 0; i < pages.Count(); ++i) {
        pages.PageRec(i).Visible = true;
        rtl::TRecordingCanvas canvas(800, 1100);
        try {
            pages.Draw(i, canvas, {0, 0, 800, 1100});
        } catch (const std::exception &) {
        }
        // Only what can be seen is recorded, however large the objects claim to be.
        EXPECT_LT(canvas.Calls().size(), 100000u) << path << " page " << i;
    }
}

// Loads a template, saves it again and draws every object as the designer shows it.
void ReplayTemplate(const fs::path &path) {
    vl::TvlReport report;
    try {
        vl_test::LoadTemplateBytes(report, ReadBytes(path));
        rtl::TMemoryStream saved;
        report.SaveToStream(saved);
    } catch (const std::exception &) {
    }
    vl_fuzz::DrawEveryObjectAsDesigner(report, [&path](int p, const rtl::TRecordingCanvas &canvas) {
        EXPECT_LT(canvas.Calls().size(), 100000u) << path << " page " << p;
    });
}

void ReplayTemplateWithPicture(const fs::path &path) {
    vl::TvlReport report;
    rtl::TStringList description;
    QImage picture;
    for (const bool withBody : {false, true}) {
        try {
            report.LoadTemplateFile(path.string(), description, withBody, picture);
        } catch (const std::exception &) {
        }
    }
}

void ReplayDictionary(const fs::path &path) {
    vl::TvlDataDictionary dictionary;
    try {
        dictionary.LoadFromFile(path.string());
    } catch (const std::exception &) {
        return;
    }
    rtl::TStringList categories;
    dictionary.GetCategoryList(categories);
    for (const std::string &category : categories) {
        rtl::TStringList variables;
        dictionary.GetCategoryVariables(category, variables);
        for (const std::string &variable : variables) dictionary.IsVariable(variable);
    }
}

// Loads a metafile and draws it at a small size and stretched onto a larger box, as the
// metafile target does.
void ReplayMetafile(const fs::path &path) {
    rtl::TMetafileGraphic metafile;
    try {
        rtl::TMemoryStream stream(ReadBytes(path));
        metafile.LoadFromStream(stream);
    } catch (const std::exception &) {
        return;
    }
    for (const QSize size : {QSize(64, 48), QSize(300, 200)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        rtl::TPainterCanvas canvas(image);
        metafile.Draw(canvas, {0, 0, size.width(), size.height()});
    }
    (void)metafile.DrawError();
}

class FuzzFindings : public ::testing::Test, protected vl_test::ReportFixture {
protected:
    FuzzFindings() { vl::LinkPageModel(); }
};

TEST_F(FuzzFindings, EveryFoundInputEndsInALoadOrAnError) {
    const fs::path folder = fs::path(VL_TEST_DIR) / "fuzz_findings";
    int replayed = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const fs::path &path = entry.path();
        const std::string extension = path.extension().string();
        SCOPED_TRACE(path.filename().string());
        if (extension == ".vlp")
            ReplayPrepared(path);
        else if (extension == ".vlf")
            ReplayTemplate(path);
        else if (extension == ".vlt")
            ReplayTemplateWithPicture(path);
        else if (extension == ".vld")
            ReplayDictionary(path);
        else if (extension == ".emf" || extension == ".wmf")
            ReplayMetafile(path);
        else
            ADD_FAILURE() << "no reader for " << path;
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

// Templates are also prepared, as the preparation fuzz target does: within its budget every
// run ends, and none makes more pages than the budget lets it start.
class FuzzFindingsPrepared : public vl_test::EngineFixture {};

TEST_F(FuzzFindingsPrepared, EveryFoundTemplatePreparesWithinItsBudget) {
    const fs::path folder = fs::path(VL_TEST_DIR) / "fuzz_findings";
    int replayed = 0;
    CreateReport();
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const fs::path &path = entry.path();
        if (path.extension() != ".vlf") continue;
        SCOPED_TRACE(path.filename().string());
        try {
            vl_test::LoadTemplateBytes(*report_, ReadBytes(path));
        } catch (const std::exception &) {
            continue;
        }
        EXPECT_LE(vl_fuzz::PrepareWithinBudget(*report_), vl_fuzz::kPageBudget + 1);
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
