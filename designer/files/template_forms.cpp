/*
 * Two modal template dialogs: one asks a description and a bitmap for a new template, and one
 * picks an existing template from the folder. TvlTemplForm fills its icon list from
 * ListTemplateFiles, keeping each entry's index in the item's data. It reads a template's head on
 * every selection change, and OK stays disabled until a head has been read, so FileName gives a
 * name only then. AskTemplateDescription and ChooseTemplateFile run each form through
 * RunDesignerModal and copy its result out only on mrOk.
 */
#include "designer/files/template_forms.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "designer/base/designer_dialogs.h"
#include "designer/base/designer_globals.h"
#include "engine/designer_interface.h"
#include "engine/locale.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "platform/stream.h"

namespace vl {

namespace {

QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

// Joins the lines with LF, so an empty list gives an empty text.
QString MemoText(const rtl::TStringList &lines) {
    QStringList text;
    for (int i = 0; i < lines.Count(); ++i) text << rtl::ToQString(lines[i]);
    return text.join('\n');
}

// A null image clears the label, so a template without a picture shows none.
void ShowPicture(QLabel &label, const QImage &picture) {
    if (picture.isNull()) {
        label.clear();
        return;
    }
    label.setPixmap(QPixmap::fromImage(picture));
}

QLabel *MakePictureLabel(QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(64, 64);
    return label;
}

QHBoxLayout *ButtonRow(QPushButton *ok, QPushButton *cancel) {
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace

TvlTemplNewForm::TvlTemplNewForm(QWidget *parent) : QDialog(parent) {
    auto *layout = new QVBoxLayout(this);
    label1_ = new QLabel(this);
    memo1_ = new QPlainTextEdit(this);
    // As the memo's buddy, the label's mnemonic moves the focus into the memo.
    label1_->setBuddy(memo1_);
    layout->addWidget(label1_);
    layout->addWidget(memo1_, 1);

    auto *group = new QGroupBox(this);
    groupBox2_ = group;
    auto *groupLayout = new QHBoxLayout(group);
    auto *panel = new QFrame(group);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto *panelLayout = new QHBoxLayout(panel);
    image1_ = MakePictureLabel(panel);
    panelLayout->addWidget(image1_);
    button1_ = new QPushButton(group);
    groupLayout->addWidget(panel, 1);
    groupLayout->addWidget(button1_, 0, Qt::AlignTop);
    layout->addWidget(group);

    button2_ = new QPushButton(this);
    button2_->setDefault(true);
    button3_ = new QPushButton(this);
    layout->addLayout(ButtonRow(button2_, button3_));

    QObject::connect(button1_, &QPushButton::clicked, this, [this] { ChoosePicture(); });
    QObject::connect(button2_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(button3_, &QPushButton::clicked, this, &QDialog::reject);
    Localize();
    // The focus starts in the description memo.
    memo1_->setFocus();
}

void TvlTemplNewForm::Localize() {
    setWindowTitle(Text(53320));
    label1_->setText(Text(53321));
    static_cast<QGroupBox *>(groupBox2_)->setTitle(Text(53322));
    button1_->setText(Text(53323));
    button2_->setText(Text(55000));
    button3_->setText(Text(55001));
}

rtl::TStringList TvlTemplNewForm::Description() const {
    rtl::TStringList lines;
    const QString text = memo1_->toPlainText();
    // An empty memo gives no lines at all, not one empty line. Otherwise every LF splits, so "a\n"
    // gives "a" and "".
    if (text.isEmpty()) return lines;
    for (const QString &line : text.split('\n')) lines.Add(rtl::FromQString(line));
    return lines;
}

void TvlTemplNewForm::ChoosePicture() {
    TvlFileDialogRequest request;
    request.Types = {{Text(55217) + " (*.bmp)", "*.bmp"}};
    // The file dialog comes from the designer's dialog seam. When the seam is unset or the dialog
    // is cancelled, the name is empty and the current picture stays.
    const auto &open = DesignerDialogs().OpenFile;
    const std::string fileName = open ? open(this, request) : std::string();
    if (fileName.empty()) return;
    QImage picture;
    // A file that fails to load leaves picture_ and the label as they were.
    if (!picture.load(rtl::ToQString(rtl::NativePath(fileName)))) {
        ShowErrorBox("The picture \"" + fileName + "\" cannot be read: it is missing or not a bitmap.");
        return;
    }
    picture_ = picture;
    ShowPicture(*image1_, picture_);
}

TvlTemplForm::TvlTemplForm(QWidget *parent) : QDialog(parent) {
    auto *layout = new QHBoxLayout(this);
    lb1_ = new QListWidget(this);
    lb1_->setViewMode(QListView::IconMode);
    lb1_->setIconSize(QSize(32, 32));
    lb1_->setResizeMode(QListView::Adjust);
    lb1_->setMovement(QListView::Static);
    lb1_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(lb1_, 1);

    auto *side = new QVBoxLayout;
    auto *group = new QGroupBox(this);
    groupBox1_ = group;
    auto *groupLayout = new QVBoxLayout(group);
    image1_ = MakePictureLabel(group);
    memo1_ = new QPlainTextEdit(group);
    memo1_->setReadOnly(true);
    memo1_->setFrameShape(QFrame::NoFrame);
    memo1_->setBackgroundRole(QPalette::Window);
    memo1_->viewport()->setBackgroundRole(QPalette::Window);
    groupLayout->addWidget(image1_);
    groupLayout->addWidget(memo1_, 1);
    side->addWidget(group, 1);
    button1_ = new QPushButton(this);
    button1_->setDefault(true);
    button2_ = new QPushButton(this);
    side->addLayout(ButtonRow(button1_, button2_));
    layout->addLayout(side);

    QObject::connect(lb1_, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    QObject::connect(lb1_, &QListWidget::itemDoubleClicked, this, [this] { DoubleClicked(); });
    QObject::connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
    Localize();
    Fill();
}

void TvlTemplForm::Localize() {
    setWindowTitle(Text(53318));
    static_cast<QGroupBox *>(groupBox1_)->setTitle(Text(53319));
    button1_->setText(Text(55000));
    button2_->setText(Text(55001));
}

void TvlTemplForm::Fill() {
    // Each item stores its index into entries_ under Qt::UserRole. The index stays valid because
    // the list and entries_ are rebuilt together here.
    entries_ = ListTemplateFiles(ResolveTemplateFolder(CurrentTemplateDir));
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    lb1_->clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto *item = new QListWidgetItem(icon, rtl::ToQString(entries_[i].Caption), lb1_);
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
    memo1_->clear();
    image1_->clear();
    picture_ = QImage();
    // Nothing is selected after a refill, so the preview starts empty and OK starts disabled.
    button1_->setEnabled(false);
}

void TvlTemplForm::SelectionChanged() {
    const QList<QListWidgetItem *> selected = lb1_->selectedItems();
    // OK is disabled first, so a deselection or an unreadable template leaves it off.
    button1_->setEnabled(false);
    if (selected.isEmpty()) return;
    // The item's stored index leads back to its entry, whose full file name is what gets read.
    const TvlTemplateEntry &entry = entries_[selected.front()->data(Qt::UserRole).toInt()];
    TvlTemplateHead head = ReadTemplateHead(entry.FileName);
    if (!head.Read) {
        // The description and the picture of the last readable template stay on show.
        ShowErrorBox("The template \"" + entry.FileName + "\" cannot be read: " + head.Error);
        return;
    }
    memo1_->setPlainText(MemoText(head.Description));
    picture_ = head.Picture;
    ShowPicture(*image1_, picture_);
    button1_->setEnabled(true);
}

void TvlTemplForm::DoubleClicked() {
    // A double click accepts only under the same condition that enables OK.
    if (button1_->isEnabled()) accept();
}

std::string TvlTemplForm::FileName() const {
    // Gives a name only when OK is enabled, that is, when the selected template's head was read.
    if (!button1_->isEnabled()) return {};
    const QList<QListWidgetItem *> selected = lb1_->selectedItems();
    if (selected.isEmpty()) return {};
    return entries_[selected.front()->data(Qt::UserRole).toInt()].FileName;
}

bool AskTemplateDescription(QWidget *parent, rtl::TStringList &description, QImage &picture) {
    TvlTemplNewForm form(parent);
    // The out-parameters are written only on OK; on cancel they keep the values the caller passed.
    if (RunDesignerModal(form) != mrOk) return false;
    description = form.Description();
    picture = form.Picture();
    return true;
}

std::string ChooseTemplateFile(QWidget *parent) {
    TvlTemplForm form(parent);
    // Cancel gives an empty name.
    if (RunDesignerModal(form) != mrOk) return {};
    return form.FileName();
}

}  // namespace vl
