/*
 * Builds the memo's search dialog as a tool window: a labelled line edit above a right-aligned
 * Search and Cancel pair, where Search accepts and Cancel rejects. Return or Enter accepts as
 * well, and the typed text stays in the edit that Edit1 returns.
 */
#include "designer/memo/memo_search_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl {

TSynMemoSearch::TSynMemoSearch(QWidget *parent) : QDialog(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("Search"));
    auto *layout = new QVBoxLayout(this);
    label1_ = new QLabel(QStringLiteral("Text to find"), this);
    edit1_ = new QLineEdit(this);
    edit1_->setMinimumWidth(220);
    label1_->setBuddy(edit1_);
    layout->addWidget(label1_);
    layout->addWidget(edit1_);
    auto *buttons = new QHBoxLayout;
    search_ = new QPushButton(QStringLiteral("Search"), this);
    search_->setDefault(true);
    button1_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(search_);
    buttons->addWidget(button1_);
    layout->addLayout(buttons);
    connect(search_, &QPushButton::clicked, this, &QDialog::accept);
    connect(button1_, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts in the edit, so typing goes there as soon as the dialog shows.
    edit1_->setFocus();
}

void TSynMemoSearch::keyPressEvent(QKeyEvent *event) {
    // Both the main Return key and the keypad's Enter accept the dialog here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    // Every other key goes to QDialog, which rejects the dialog on Escape.
    QDialog::keyPressEvent(event);
}

}  // namespace vl
