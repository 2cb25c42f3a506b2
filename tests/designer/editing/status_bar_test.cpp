#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QWidget>
#include <memory>
#include <string>

#include "designer/editing/status_texts.h"
#include "designer/settings/designer_prefs.h"
#include "designer/window/designer_form.h"
#include "platform/codepage.h"
#include "tests/designer/editing/editing_fixture.h"

using namespace vl;

namespace {

// The designer window's status bar on a two-page report whose first page holds a text object.
class StatusBarTest : public vl_test::EditingFixture {
protected:
    StatusBarTest() {
        AddMemo("Memo1", 392, 472, 40, 20);
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
    }
    ~StatusBarTest() override { form_.reset(); }

    TvlDesignerForm &Form() { return *form_; }
    QWidget &Box() { return *Form().ComponentAs<QWidget>("PBox1"); }
    int TextWidth(const std::string &text) {
        return QFontMetrics(Box().font()).horizontalAdvance(rtl::ToQString(text));
    }

    std::unique_ptr<TvlDesignerForm> form_;
};

}  // namespace

// The object panel names the one selected object, and nothing once the selection is gone,
// whatever took it: another page shown, or a preview, which reads the objects back anew.
TEST_F(StatusBarTest, TheObjectTextGoesWithTheSelection) {
    const std::string named = "Memo1: Memo1 text";
    Form().SelectByName("Memo1");
    ASSERT_EQ(Form().ObjectStatus().toStdString(), named);
    Form().ShowPage(1);
    EXPECT_EQ(Form().ObjectStatus(), "");
    Form().ShowPage(0);
    Form().SelectByName("Memo1");
    ASSERT_EQ(Form().ObjectStatus().toStdString(), named);
    {
        const vl_test::ActiveDesignerScope running(&Form());
        Form().FileBtn4Click();
    }
    EXPECT_EQ(Form().SelectedCount(), 0);
    EXPECT_EQ(Form().ObjectStatus(), "");
    Form().SelectByName("Memo1");
    EXPECT_EQ(Form().ObjectStatus().toStdString(), named);
}

// The position box and the panel under it are as wide as the box's font needs for the units'
// widest texts, and never narrower than the narrowest layout; they follow a change of the units.
// An object at 108.90; 131.10 mm on a large envelope shows its position whole before the size
// symbol.
TEST_F(StatusBarTest, ThePositionPanelFitsTheTextsOfTheUnits) {
    Form().SelectByName("Memo1");
    const QFontMetrics metrics(Box().font());
    const TvlTextWidth width = [&metrics](const std::string &text) {
        return metrics.horizontalAdvance(rtl::ToQString(text));
    };
    for (const int units : {duMillimetres, duInches, duPixels, duMillimetres}) {
        SCOPED_TRACE(units);
        Form().SetUnits(units);
        QCoreApplication::processEvents();
        const TvlPositionBoxLayout layout = PositionBoxLayout(units, width);
        EXPECT_GE(layout.PanelWidth_px, TvlPositionBoxLayout().PanelWidth_px);
        // The box covers the panel inside its frame.
        EXPECT_EQ(Box().width(), layout.PanelWidth_px - 4);
        EXPECT_EQ(Form().ComponentAs<QWidget>("Panel7")->width(), layout.PanelWidth_px - 4);
        const TvlPositionBoxTexts texts = Form().PositionBox();
        EXPECT_LT(kPositionTextX_px + TextWidth(texts.Position), layout.SizeSymbolX_px) << texts.Position;
        EXPECT_LT(layout.SizeTextX_px + TextWidth(texts.Size), layout.ScaleTextX_px) << texts.Size;
    }
    EXPECT_EQ(Form().PositionBox().Position, "108.90; 131.10");
}
