/*
 * Exercises the designer's object dialogs: the picture editor, the highlight form, the
 * restrictions form and the tag editor. Each test passes Then a handler for the form type it
 * expects, then calls the function that opens that form (EditPicture, AskHighlight,
 * AskRestrictions or EditTag) and checks its return value and what it wrote back. A handler can
 * call Then again for the expression builder opened from inside a form. The fixture's box,
 * designer and colour-dialog counters record message boxes, change notices and colour picks for
 * the assertions to read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "designer/dialogs/expr_form.h"
#include "designer/dialogs/highlight_form.h"
#include "designer/dialogs/object_dialogs.h"
#include "designer/dialogs/picture_editor.h"
#include "engine/picture/picture_view.h"
#include "platform/codepage.h"
#include "platform/imaging/bitmap_graphic.h"
#include "preview/controls/combo_edit.h"
#include "tests/designer/dialogs/dialogs_fixture.h"

using namespace vl;

namespace {

// Adds helpers on top of the dialogs fixture: they make pictures, send keys, write files into a
// temporary folder and answer the open-file hook.
class ObjectDialogsTest : public vl_test::DialogsFixture {
protected:
    // Fills the picture with one colour, so the tests tell pictures apart by width alone: 4 here,
    // 7 loaded, 9 pasted.
    static void SetPicture(TvlPictureView &view, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        auto bitmap = std::make_unique<rtl::TBitmapGraphic>();
        bitmap->Assign(image);
        view.Picture.SetGraphic(std::move(bitmap));
    }
    // Sends only a key press, with no release; the paste shortcuts Ctrl+V and Shift+Insert below
    // are expected to act on the press.
    static void Press(QWidget &target, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&target, &press);
    }

    // A failed open is recorded as a test failure, but the path is still returned, so the test
    // goes on to its later checks.
    std::string WriteFile(const char *name, const QByteArray &bytes) {
        QFile file(folder_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return rtl::FromQString(file.fileName());
    }
    // The hook returns fileName without showing a dialog, and checks that the request offers two
    // file types, the first being the image mask.
    void AnswerOpenFile(const std::string &fileName) {
        DesignerDialogs().OpenFile = [fileName](QWidget *, TvlFileDialogRequest &request) {
            EXPECT_EQ(request.Types.size(), 2u);
            EXPECT_EQ(request.Types[0].Mask, "*.bmp;*.jpg;*.ico;*.wmf;*.emf");
            return fileName;
        };
    }

    // Lives as long as the fixture, so files written here stay readable for the whole test.
    QTemporaryDir folder_;
};

// First round: load a bad file, load a good one, then paste; OK copies the form's picture back.
// Second round: clear the picture.
TEST_F(ObjectDialogsTest, PictureEditorLoadsClearsAndPastes) {
    TvlPictureView view;
    SetPicture(view, 4, 3);
    QImage good(7, 5, QImage::Format_RGB32);
    good.fill(Qt::blue);
    ASSERT_TRUE(good.save(folder_.filePath("good.bmp"), "BMP"));
    // These bytes are no image, so loading them must fail.
    const std::string broken = WriteFile("broken.bmp", "not a picture");

    Then<TvlGEditorForm>([&](TvlGEditorForm &form) {
        EXPECT_EQ(form.Picture().Width(), 4);  // a copy of the object's picture
        // A file that does not decode is reported; the picture stays.
        AnswerOpenFile(broken);
        form.BitBtn1Click();
        EXPECT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(form.Picture().Width(), 4);
        AnswerOpenFile(rtl::FromQString(folder_.filePath("good.bmp")));
        form.BitBtn1Click();
        EXPECT_EQ(form.Picture().Width(), 7);
        // Paste with no picture on the clipboard changes nothing; with one it takes it.
        QApplication::clipboard()->setText("text only");
        Press(form, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form.Picture().Width(), 7);
        QImage copied(9, 2, QImage::Format_RGB32);
        copied.fill(Qt::green);
        QApplication::clipboard()->setImage(copied);
        Press(form, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(form.Picture().Width(), 9);
    });
    // The handler runs while EditPicture is open; accepting writes the 9-wide pasted picture into
    // the view and counts exactly one before-change notice.
    EXPECT_TRUE(EditPicture(view));
    EXPECT_EQ(view.Picture.Width(), 9);
    EXPECT_EQ(designer.beforeChanges, 1);

    Then<TvlGEditorForm>([](TvlGEditorForm &form) {
        form.Button4Click();
        EXPECT_TRUE(form.Picture().Empty());
        // The paint box shows "[None]" for no picture.
        const QImage shown = form.PB1()->grab().toImage();
        // Counts each pixel that differs from the top-left corner, taken as background; each one
        // must lie in rows 100 to 119, where the placeholder text is drawn.
        int textPixels = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != shown.pixel(0, 0)) {
                    ++textPixels;
                    EXPECT_GE(y, 100);
                    EXPECT_LT(y, 120);
                }
        EXPECT_GT(textPixels, 0);
    });
    EXPECT_TRUE(EditPicture(view));
    EXPECT_TRUE(view.Picture.Empty());
}

// A fill colour picked under Other is dropped once Transparent is chosen, and the condition comes
// from the expression builder.
TEST_F(ObjectDialogsTest, HighlightTransparentWinsOverAColourPickedBefore) {
    // The braces give condition, style bits, font colour and fill colour; the handler first checks
    // that the form shows each of them.
    TvlHighlightValues values{"[A] > 1", kStyleItalic | kStyleStrikeOut, 0x0000FF, 0x00FF00};
    // The colour dialog answers this value; it only shows in the second round, because the first
    // round ends on Transparent.
    colorAnswer = 0x123456;
    Then<TvlHilightForm>([this](TvlHilightForm &form) {
        EXPECT_EQ(form.Edit1()->currentText(), "[A] > 1");
        // Bold is not in the starting bits, so CB(1) starts clear; checking it below adds bold,
        // and the result keeps only bold and italic.
        EXPECT_FALSE(form.CB(1)->isChecked());
        EXPECT_TRUE(form.CB(2)->isChecked());
        EXPECT_TRUE(form.RB2()->isChecked());
        EXPECT_TRUE(form.SpeedButton2()->isEnabled());
        form.SpeedButton2Click();
        EXPECT_EQ(colorDialogRuns, 1);
        // Choosing Transparent disables the colour button; the fill then becomes 0x1FFFFFFF,
        // whatever colour was just picked.
        form.RB1()->click();
        EXPECT_FALSE(form.SpeedButton2()->isEnabled());
        form.CB(1)->setChecked(true);
        Then<TvlExprForm>([](TvlExprForm &builder) {
            EXPECT_EQ(builder.Expression(), "[A] > 1");
            builder.SetExpression("[B] = 2");
        });
        // Opens the builder with the current condition in it; the builder's new expression
        // replaces the edit text.
        form.Edit1ButtonClick();
    });
    ASSERT_TRUE(AskHighlight(values, &MasterReport->Dictionary()));
    EXPECT_EQ(values.FillColor, 0x1FFFFFFF);
    EXPECT_EQ(values.FontColor, 0x0000FF);
    EXPECT_EQ(values.FontStyle, kStyleBold | kStyleItalic);  // strike-out cleared
    EXPECT_EQ(values.Condition, "[B] = 2");

    // Other with a picked colour keeps it; Cancel changes nothing.
    Then<TvlHilightForm>([](TvlHilightForm &form) {
        form.RB2()->click();
        form.SpeedButton2Click();
    });
    ASSERT_TRUE(AskHighlight(values, &MasterReport->Dictionary()));
    EXPECT_EQ(values.FillColor, 0x123456);
    // Keeps a copy, so the check after a cancelled run compares against the values from before it.
    const TvlHighlightValues before = values;
    // With mrCancel the radio click must not reach values, and AskHighlight returns false.
    Then<TvlHilightForm>([](TvlHilightForm &form) { form.RB1()->click(); }, mrCancel);
    EXPECT_FALSE(AskHighlight(values, &MasterReport->Dictionary()));
    EXPECT_EQ(values.FillColor, before.FillColor);
}

TEST_F(ObjectDialogsTest, RestrictionsAreTheSevenBoxes) {
    uint16_t flags = 0x8105;  // bits 0 and 2, and a higher bit the dialog does not show
    Then<TvlRestrictionsForm>([](TvlRestrictionsForm &form) {
        EXPECT_EQ(form.Box(0)->text(), "Don't edit &memo");
        EXPECT_EQ(form.Box(6)->text(), "Don't de&lete");
        EXPECT_TRUE(form.Box(0)->isChecked());
        EXPECT_FALSE(form.Box(1)->isChecked());
        EXPECT_TRUE(form.Box(2)->isChecked());
        form.Box(6)->setChecked(true);
    });
    ASSERT_TRUE(AskRestrictions(flags));
    // 0x45 is bits 0, 2 and 6: the two boxes that were kept plus box 6. Bits 8 and 15 of 0x8105,
    // which no box shows, are not carried over.
    EXPECT_EQ(flags, 0x45);
    // Cancel leaves flags at 0x45, even though a box was checked.
    Then<TvlRestrictionsForm>([](TvlRestrictionsForm &form) { form.Box(1)->setChecked(true); }, mrCancel);
    EXPECT_FALSE(AskRestrictions(flags));
    EXPECT_EQ(flags, 0x45);
}

// The built expression goes in at the caret; end(false) moves the caret after "Id " without
// selecting, so the old text stays in front.
TEST_F(ObjectDialogsTest, TagTakesTheBuiltExpressionAtTheCaret) {
    TvlPictureView view;
    view.Tag = "Id ";
    Then<TvlAttrEditorForm>([this](TvlAttrEditorForm &form) {
        EXPECT_EQ(form.windowTitle(), "Object tag");
        form.Edit1()->lineEdit()->end(false);
        Then<TvlExprForm>([](TvlExprForm &builder) { builder.SetExpression("[Customers.\"Name\"]"); });
        form.vlSpeedButton1Click();
    });
    EXPECT_TRUE(EditTag(view, &MasterReport->Dictionary()));
    EXPECT_EQ(view.Tag, "Id [Customers.\"Name\"]");
    // One before-change notice, as with the picture editor.
    EXPECT_EQ(designer.beforeChanges, 1);
}

// With mrCancel both editors return false, the width stays 4 and the tag stays "kept", and no
// change notice of either kind is counted.
TEST_F(ObjectDialogsTest, CancelLeavesTheObjectsAndRecordsNothing) {
    TvlPictureView view;
    SetPicture(view, 4, 3);
    view.Tag = "kept";
    Then<TvlGEditorForm>([](TvlGEditorForm &form) { form.Button4Click(); }, mrCancel);
    EXPECT_FALSE(EditPicture(view));
    Then<TvlAttrEditorForm>([](TvlAttrEditorForm &form) { form.Edit1()->setEditText("changed"); }, mrCancel);
    EXPECT_FALSE(EditTag(view, &MasterReport->Dictionary()));
    EXPECT_EQ(view.Picture.Width(), 4);
    EXPECT_EQ(view.Tag, "kept");
    EXPECT_EQ(designer.beforeChanges, 0);
    EXPECT_EQ(designer.afterChanges, 0);
}

}  // namespace
