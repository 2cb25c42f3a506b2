/*
 * Drives the template chooser and the new-template dialog without showing them modally. The
 * fixture's runModal hook stands in for the modal loop, and its box records each message shown.
 * The OpenFile hook supplies file-dialog answers. The chooser reads its list from
 * CurrentTemplateDir, which each test points at its own folder of templates.
 */
#include "designer/files/template_forms.h"

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "designer/base/designer_globals.h"
#include "tests/designer/files/template_files_support.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

class TemplateFormsTest : public vl_test::DesignerFixture {
protected:
    // The global folder is set before any form is built, since the chooser lists it on
    // construction. It is cleared afterwards so no later test sees a deleted folder.
    TemplateFormsTest() : folder_("forms") { CurrentTemplateDir = folder_.Path(); }
    ~TemplateFormsTest() override { CurrentTemplateDir.clear(); }

    // The ASSERT inside this void helper ends only the helper, not the test, when the caption is
    // missing or repeated. Making the item current fires the form's selection handling.
    static void Select(TvlTemplForm &form, const QString &caption) {
        const QList<QListWidgetItem *> items = form.List()->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << caption.toStdString();
        form.List()->setCurrentItem(items.front());
    }

    vl_test::TemplateFolder folder_;
};

TEST_F(TemplateFormsTest, OkFollowsTheSelectionOfAReadableTemplate) {
    folder_.FillMixed();
    TvlTemplForm form;
    ASSERT_EQ(form.List()->count(), 3);
    EXPECT_EQ(form.windowTitle(), "New report");
    EXPECT_EQ(form.OkButton()->text(), "OK");
    EXPECT_FALSE(form.OkButton()->isEnabled());

    Select(form, "a");
    EXPECT_TRUE(form.OkButton()->isEnabled());
    EXPECT_EQ(form.Memo()->toPlainText(), "Letter A");
    EXPECT_EQ(form.Picture().pixelColor(0, 0), QColor(200, 0, 0));
    EXPECT_EQ(form.FileName(), folder_.File("a.vlt"));

    // The broken template is reported; what was shown stays, and it cannot be chosen.
    Select(form, "broken");
    // A failed read shows exactly one message naming the file. It clears FileName and disables OK,
    // but leaves the previous memo and picture in place.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].find("Error: The template \"" + folder_.File("broken.vlt") + "\" cannot be read"),
              std::string::npos)
        << box.shown[0];
    EXPECT_FALSE(form.OkButton()->isEnabled());
    EXPECT_EQ(form.Memo()->toPlainText(), "Letter A");
    EXPECT_EQ(form.Picture().pixelColor(0, 0), QColor(200, 0, 0));
    EXPECT_EQ(form.FileName(), "");

    Select(form, "B");
    EXPECT_TRUE(form.OkButton()->isEnabled());
    EXPECT_EQ(form.FileName(), folder_.File("B.VLT"));

    // Clearing the selection must disable OK even though a readable template was chosen before.
    form.List()->clearSelection();  // a click on empty space
    EXPECT_FALSE(form.OkButton()->isEnabled());
}

TEST_F(TemplateFormsTest, ADoubleClickChoosesOnlyAReadableTemplate) {
    folder_.FillMixed();
    // Double-clicking the broken template must not close the dialog as accepted. Double-clicking B
    // must accept it, and the hook turns that result into mrOk.
    runModal = [](QDialog &dialog) {
        auto &form = static_cast<TvlTemplForm &>(dialog);
        Select(form, "broken");
        emit form.List()->itemDoubleClicked(form.List()->currentItem());
        EXPECT_EQ(form.result(), QDialog::Rejected);
        Select(form, "B");
        emit form.List()->itemDoubleClicked(form.List()->currentItem());
        return form.result() == QDialog::Accepted ? mrOk : mrCancel;
    };
    EXPECT_EQ(ChooseTemplateFile(nullptr), folder_.File("B.VLT"));

    // A selection followed by cancel yields an empty file name.
    runModal = [](QDialog &dialog) {
        Select(static_cast<TvlTemplForm &>(dialog), "a");
        return mrCancel;
    };
    EXPECT_EQ(ChooseTemplateFile(nullptr), "");
}

TEST_F(TemplateFormsTest, AFolderWithoutTemplatesLeavesOkDisabled) {
    // A folder holding only a text file gives an empty list.
    vl_test::WriteBytes(folder_.File("note.txt"), "text");
    TvlTemplForm form;
    EXPECT_EQ(form.List()->count(), 0);
    EXPECT_FALSE(form.OkButton()->isEnabled());
}

TEST_F(TemplateFormsTest, TheNewTemplateDialogKeepsItsPictureWhenABitmapCannotBeRead) {
    QImage bitmap(5, 2, QImage::Format_RGB32);
    bitmap.fill(QColor(0, 150, 0));
    ASSERT_TRUE(bitmap.save(QString::fromStdString(folder_.File("icon.bmp")), "BMP"));
    vl_test::WriteBytes(folder_.File("bad.bmp"), "BM not a bitmap");
    std::string answer;
    std::vector<TvlFileType> offered;
    // The hook records the file types offered and returns answer; an empty answer acts as a
    // cancelled dialog.
    DesignerDialogs().OpenFile = [&](QWidget *, TvlFileDialogRequest &request) {
        offered = request.Types;
        return answer;
    };

    TvlTemplNewForm form;
    EXPECT_EQ(form.windowTitle(), "New report template");
    answer = folder_.File("icon.bmp");
    form.FileButton()->click();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].Description, "Bitmap file (*.bmp)");
    EXPECT_EQ(offered[0].Mask, "*.bmp");
    EXPECT_EQ(form.Picture().size(), QSize(5, 2));

    answer = folder_.File("bad.bmp");
    form.FileButton()->click();
    // An unreadable bitmap shows one message naming the file and keeps the 5x2 picture loaded
    // before.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].find("bad.bmp"), std::string::npos);
    EXPECT_EQ(form.Picture().size(), QSize(5, 2));

    answer.clear();  // cancelled
    form.FileButton()->click();
    EXPECT_EQ(form.Picture().size(), QSize(5, 2));
    EXPECT_EQ(box.shown.size(), 1u);
}

TEST_F(TemplateFormsTest, TheDescriptionIsReadBackOnlyOnOk) {
    // On cancel the passed description and picture stay as they were. On OK the memo's two lines
    // replace the description with CRLF ends. The dialog's picture, never loaded here, replaces
    // the 1x1 image and leaves it null.
    int answer = mrCancel;
    runModal = [&answer](QDialog &dialog) {
        static_cast<TvlTemplNewForm &>(dialog).Memo()->setPlainText("DL envelope\nwith a window");
        return answer;
    };
    rtl::TStringList description;
    description.SetText("kept");
    QImage picture(1, 1, QImage::Format_RGB32);
    EXPECT_FALSE(AskTemplateDescription(nullptr, description, picture));
    EXPECT_EQ(description.Text(), "kept\r\n");
    EXPECT_EQ(picture.size(), QSize(1, 1));

    answer = mrOk;
    EXPECT_TRUE(AskTemplateDescription(nullptr, description, picture));
    EXPECT_EQ(description.Text(), "DL envelope\r\nwith a window\r\n");
    EXPECT_TRUE(picture.isNull());
}

}  // namespace
