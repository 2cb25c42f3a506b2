/*
 * Tests TvlComboEdit: its height stays 21 while the button keeps square inside the right end, a
 * click on the button calls OnButtonClick, enabling the combo enables the button too, and Enter
 * and Escape typed in its line edit reach the enclosing dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "preview/controls/combo_edit.h"

using namespace vl;

TEST(ComboEdit, KeepsItsButtonSquareInsideTheRightEnd) {
    TvlComboEdit combo;
    combo.show();  // a hidden widget hears of its resizes only when shown
    for (int width : {120, 200, 61}) {
        combo.resize(width, combo.height());
        EXPECT_EQ(combo.height(), 21);
        // With a width of 120 the panel starts at 120 - 21 + 2 = 101, is 17 pixels square and sits
        // 2 pixels down, and the line edit is 120 - 25 = 95 pixels wide.
        EXPECT_EQ(combo.ButtonPanel()->geometry(), QRect(width - 21 + 2, 2, 17, 17)) << width;
        EXPECT_EQ(combo.Button()->geometry(), QRect(0, 0, 17, 17)) << width;
        EXPECT_EQ(combo.lineEdit()->width(), width - 21 - 4) << width;
    }
}

TEST(ComboEdit, ButtonFollowsTheComboAndCallsItsHandler) {
    TvlComboEdit combo;
    combo.resize(150, 21);
    int clicks = 0;
    combo.OnButtonClick = [&] { ++clicks; };
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, combo.Button()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, combo.Button()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(combo.Button(), &press);
    // A press followed by a release on the button makes one click.
    QApplication::sendEvent(combo.Button(), &release);
    EXPECT_EQ(clicks, 1);

    combo.SetButtonEnabled(false);
    EXPECT_FALSE(combo.Button()->isEnabled());
    combo.setEnabled(false);
    combo.setEnabled(true);
    EXPECT_TRUE(combo.Button()->isEnabled());  // enabling the combo overrides ButtonEnabled
    combo.SetButtonHint("Expression");
    EXPECT_EQ(combo.ButtonHint(), "Expression");
}

TEST(ComboEdit, EnterAndEscReachTheDialog) {
    QDialog dialog;
    auto *combo = new TvlComboEdit(&dialog);
    auto *ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    int okClicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
    dialog.show();
    combo->setFocus();
    combo->setEditText("[Date]");

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {}, "\r");
    // Enter in the line edit clicks the dialog's default OK button once.
    QApplication::sendEvent(combo->lineEdit(), &enter);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(combo->count(), 0);  // typed text is not taken into the list

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
    QApplication::sendEvent(combo->lineEdit(), &escape);
    // Escape rejects the dialog and hides it.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
