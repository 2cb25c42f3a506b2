#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>

#include "designer/files/template_forms.h"
#include "designer/base/designer_globals.h"
#include "engine/page/page.h"
#include "engine/printer/printer.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "shell/template_folder.h"
#include "tests/designer/support/designer_fixture.h"
#include "tools/envelopes/envelope_layout.h"

// The envelopes the build ships also as templates with a description: the first start copies
// them beside the launcher's ones, and the designer's File > New... lists them there by name,
// describes each and starts a report from the one chosen.
namespace {

using namespace vl;

class EnvelopeTemplatesTest : public vl_test::DesignerFixture {
protected:
    ~EnvelopeTemplatesTest() override { CurrentTemplateDir.clear(); }
};

TEST_F(EnvelopeTemplatesTest, FileNewListsTheSixEnvelopesWithTheirDescriptionsAndMakesOne) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString user = root.filePath(QStringLiteral("Vlf"));
    const std::vector<QString> copied =
        InstallShippedTemplates(QStringLiteral(VL_SHIPPED_TEMPLATES_DIR), user);
    EXPECT_EQ(copied.size(), 12u);  // six ".vlf" for the launcher, six ".vlt" for the designer
    CurrentTemplateDir = rtl::FromQString(user);

    TvlTemplForm form;
    QStringList captions;
    for (int i = 0; i < form.List()->count(); ++i) captions << form.List()->item(i)->text();
    EXPECT_EQ(captions, QStringList({"B6 envelope", "C4 envelope", "C5 envelope", "C6 envelope",
                                     "DL envelope", "ZL envelope"}));
    for (const vl_envelopes::EnvelopeSize &size : vl_envelopes::kEnvelopeSizes) {
        const QString caption = QString::fromLatin1(size.Code) + QStringLiteral(" envelope");
        const QList<QListWidgetItem *> items = form.List()->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << size.Code;
        form.List()->setCurrentItem(items.front());
        const QString described = QStringLiteral("%1 %2 × %3 mm\n%4")
                                      .arg(QString::fromLatin1(size.Code))
                                      .arg(size.LongSide_mm)
                                      .arg(size.ShortSide_mm)
                                      .arg(QString::fromUtf8(size.CommonName));
        EXPECT_TRUE(form.Memo()->toPlainText().startsWith(described))
            << form.Memo()->toPlainText().toStdString();
        EXPECT_FALSE(form.Picture().isNull()) << size.Code;
        EXPECT_TRUE(form.OkButton()->isEnabled()) << size.Code;
    }

    // The ZL envelope chosen: the new report is that envelope, its page 230 x 120 mm.
    form.List()->setCurrentItem(
        form.List()->findItems(QStringLiteral("ZL envelope"), Qt::MatchExactly).front());
    ASSERT_FALSE(form.FileName().empty());
    TvlReport report;
    rtl::TStringList description;
    QImage picture;
    report.LoadTemplateFile(form.FileName(), description, true, picture);
    ASSERT_EQ(report.Pages().Count(), 1);
    const TvlPage &page = *report.Pages().Page(0);
    EXPECT_EQ(page.PaperSize, kCustomPaperSize);
    EXPECT_EQ(page.PaperWidth_mm10, 2300);
    EXPECT_EQ(page.PaperHeight_mm10, 1200);
    EXPECT_EQ(page.Orientation, kLandscape);
    EXPECT_EQ(page.Count(),
              static_cast<int>(vl_envelopes::EnvelopeLayout(vl_envelopes::kEnvelopeSizes[2]).size()));
}

}  // namespace
