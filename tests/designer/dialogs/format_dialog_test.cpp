/*
 * Runs the display format dialog through queued steps. It checks how the chosen category and type
 * enable either the format text or the number fields, and how OK packs the choice into the format
 * word. The custom text is passed back only for a Custom type. It also covers OK refusing decimals
 * that don't fit, and a text object opening the dialog and reporting one change on OK.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "designer/dialogs/fmt_form.h"
#include "designer/dialogs/format_word.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "tests/designer/dialogs/dialogs_fixture.h"

using namespace vl;

namespace {

class FormatDialogTest : public vl_test::DialogsFixture {
protected:
    // The category row is set first so the type list holds that category's types before the type
    // is looked up by exact caption.
    static void Choose(TvlFmtForm &form, int category, const char *type) {
        form.CatLB()->setCurrentRow(category);
        const QList<QListWidgetItem *> items = form.TypeLB()->findItems(type, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << type;
        form.TypeLB()->setCurrentItem(items.front());
    }
};

TEST_F(FormatDialogTest, NumberAndTextChoicesPackIntoTheFormatWord) {
    // Unpacks to category 2 (Date), type 4 (Custom), no decimals and the separator ','.
    int32_t word = 0x0204002C;
    std::string text = "dd/mm";
    Then<TvlFmtForm>([](TvlFmtForm &form) {
        EXPECT_EQ(form.windowTitle(), "Variable formatting");
        // Opened on Date, Custom: the format text is shown and editable; the number fields are not.
        EXPECT_EQ(form.CatLB()->currentItem()->text(), "Date");
        EXPECT_EQ(form.TypeLB()->currentItem()->text(), "Custom");
        EXPECT_EQ(form.FormatEdit()->text(), "dd/mm");
        EXPECT_TRUE(form.FormatEdit()->isEnabled());
        EXPECT_FALSE(form.DecEdit()->isEnabled());
        Choose(form, 1, "1 234,50");
        EXPECT_TRUE(form.DecEdit()->isEnabled());
        EXPECT_FALSE(form.FormatEdit()->isEnabled());
        form.DecEdit()->setText("2");
        form.SplEdit()->setText(".");
    });
    EXPECT_TRUE(EditDisplayFormat(word, text));
    // Number category 1, type 3, 2 decimals and '.' pack to 01 03 02 2E.
    EXPECT_EQ(static_cast<uint32_t>(word), 0x0103022Eu);
    EXPECT_EQ(text, "dd/mm");  // a type other than Custom keeps the text passed in

    Then<TvlFmtForm>([](TvlFmtForm &form) {
        Choose(form, 0, "[None]");
        EXPECT_EQ(form.TypeLB()->count(), 1);  // the empty type texts are left out
    });
    EXPECT_TRUE(EditDisplayFormat(word, text));
    // Category 0, type 0 and no decimals, leaving only the ',' separator byte.
    EXPECT_EQ(word, 0x2C);

    Then<TvlFmtForm>([](TvlFmtForm &form) { Choose(form, 3, "02:43"); }, mrCancel);
    EXPECT_FALSE(EditDisplayFormat(word, text));
    EXPECT_EQ(word, 0x2C);
}

TEST_F(FormatDialogTest, OkRefusesDecimalsThatDoNotFitAndStaysOpen) {
    // The same word as 0x0103022E: category 1, type 3, 2 decimals, '.'.
    TvlFmtForm form(0x01030200 | '.', "");
    // 300 does not fit the decimals byte, which holds 0 to 255.
    form.DecEdit()->setText("300");
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Rejected);  // still open: not accepted
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].find("decimal digits"), std::string::npos) << box.shown[0];
    form.DecEdit()->setText("3");
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // An answer that got past the dialog changes nothing.
    int32_t word = 0x0103022E;
    std::string text;
    // "-1" is answered OK without accept(), so EditDisplayFormat refuses it itself and returns
    // false.
    Then<TvlFmtForm>([](TvlFmtForm &dialog) { dialog.DecEdit()->setText("-1"); });
    EXPECT_FALSE(EditDisplayFormat(word, text));
    EXPECT_EQ(word, 0x0103022E);
}

TEST_F(FormatDialogTest, TheTextObjectOpensItThroughTheEngine) {
    auto memo = std::make_unique<TvlMemoView>();
    TvlMemoView *view = memo.get();
    designer.CurPage()->Add(std::move(memo));
    Then<TvlFmtForm>([](TvlFmtForm &form) { Choose(form, 4, "No;Yes"); }, mrCancel);
    view->EditDisplayFormat({view});
    // A cancelled dialog reports no change.
    EXPECT_EQ(designer.beforeChanges, 0);
    Then<TvlFmtForm>([](TvlFmtForm &form) { Choose(form, 4, "No;Yes"); });
    view->EditDisplayFormat({view});
    EXPECT_EQ(designer.beforeChanges, 1);
    // The "No;Yes" choice lands as category 4, type 1, with no decimals and ','.
    EXPECT_EQ(UnpackFormatWord(view->FormatWord), (TvlFormatParts{4, 1, 0, ','}));
}

}  // namespace
