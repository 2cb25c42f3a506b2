/*
 * Builds and runs the report options dialog with two tabs: general (printer list, default-printer
 * and two-pass boxes, password protection) and documents (name, author, four version parts,
 * comment memo, creation and last-change dates). FillPrinters lists GlobalPrinter's printers,
 * ReadFrom copies a report's settings into the controls, and ApplyTo writes them back, switching
 * the printer and setting or removing the password through AskNewPassword. UseDefaultPrinter and
 * TwoPass store 0 for false and -1 for true, while PasswordProtected stores 1.
 */
#include "designer/dialogs/report_options.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "designer/dialogs/dialog_support.h"
#include "engine/designer_interface.h"
#include "engine/locale.h"
#include "engine/printer/global_printer.h"
#include "engine/printer/printer.h"
#include "engine/progress/password_form.h"
#include "platform/codepage.h"
#include "platform/rtl_datetime.h"

namespace vl {

namespace {

// Fills the printer glyph's background; the list delegate turns every pixel of this colour
// transparent.
constexpr QRgb kOlive = 0xFF808000;

// The report's comment keeps Windows line ends; the memo shows plain ones.
QString CommentToMemo(const std::string &comment) {
    // Example: "Line one\r\nLine two" becomes "Line one\nLine two"; a lone \r is left as it is.
    return rtl::ToQString(comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string MemoToComment(const QString &memo) {
    QString text = memo;
    // Each \n becomes \r\n, so a comment with Windows line ends comes back unchanged when its memo
    // is saved unedited.
    return rtl::FromQString(text.replace('\n', QStringLiteral("\r\n")));
}

// The printer list draws its own items: the printer picture, then the name.
class PrinterItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        // The masked glyph is built once, on the first paint, and shared by every row of every
        // printer list.
        static const QImage glyph = [] {
            QImage image = PrinterListGlyph();
            // Olive is the picture's transparent colour.
            QImage masked = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < masked.height(); ++y)
                for (int x = 0; x < masked.width(); ++x)
                    if (masked.pixel(x, y) == kOlive) masked.setPixel(x, y, 0);
            return masked;
        }();
        painter->drawImage(option.rect.left() + 2, option.rect.top(), glyph);
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        // Text starts 24 px in: the 18-px glyph drawn at 2 px ends at 20, leaving a 4-px gap.
        const QRect textRect = option.rect.adjusted(24, 1, 0, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Rows are at least 18 px high so the 16-px glyph fits.
        size.setHeight(std::max(size.height(), 18));
        return size;
    }
};

// The label is passed back through the reference so Localize can set its text; being the edit's
// buddy, its mnemonic moves focus to the edit.
QLineEdit *LabelledEdit(QFormLayout *layout, QLabel *&label, QWidget *parent) {
    label = new QLabel(parent);
    auto *edit = new QLineEdit(parent);
    label->setBuddy(edit);
    layout->addRow(label, edit);
    return edit;
}

}  // namespace

// An 18x16 RGB32 image on olive: a white sheet above a grey body with a darker output slot.
QImage PrinterListGlyph() {
    QImage image(18, 16, QImage::Format_RGB32);
    image.fill(kOlive);
    QPainter painter(&image);
    // Paper above, the printer's body, and its output slot.
    painter.fillRect(5, 1, 8, 6, Qt::white);
    painter.setPen(Qt::black);
    // A pen outline covers one pixel more than its size, so 7x5 frames exactly the 8x6 sheet
    // filled above; the body outline does the same.
    painter.drawRect(5, 1, 7, 5);
    painter.fillRect(1, 7, 16, 6, QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(1, 7, 15, 5);
    painter.fillRect(3, 13, 12, 2, QColor(0x80, 0x80, 0x80));
    painter.fillRect(13, 9, 2, 1, QColor(0x00, 0x80, 0x00));
    return image;
}

TvlDocOptForm::TvlDocOptForm(QWidget *parent) : QDialog(parent) {
    setObjectName("TvlDocOptForm");
    auto *layout = new QVBoxLayout(this);
    prop_ = new QTabWidget(this);
    prop_->setObjectName("Prop");
    layout->addWidget(prop_, 1);

    auto *general = new QWidget(prop_);
    general->setObjectName("General");
    auto *generalLayout = new QVBoxLayout(general);
    groups_[0] = new QGroupBox(general);
    auto *printerLayout = new QVBoxLayout(groups_[0]);
    cb1_ = new QCheckBox(groups_[0]);
    lb1_ = new QListWidget(groups_[0]);
    lb1_->setObjectName("LB1");
    lb1_->setItemDelegate(new PrinterItemDelegate(lb1_));
    printerLayout->addWidget(cb1_);
    printerLayout->addWidget(lb1_, 1);
    groups_[1] = new QGroupBox(general);
    auto *otherLayout = new QVBoxLayout(groups_[1]);
    cb2_ = new QCheckBox(groups_[1]);
    cb3_ = new QCheckBox(groups_[1]);
    otherLayout->addWidget(cb2_);
    otherLayout->addWidget(cb3_);
    generalLayout->addWidget(groups_[0], 1);
    generalLayout->addWidget(groups_[1]);
    prop_->addTab(general, QString());

    auto *documents = new QWidget(prop_);
    documents->setObjectName("Documents");
    auto *documentsLayout = new QVBoxLayout(documents);
    groups_[2] = new QGroupBox(documents);
    auto *attributes = new QFormLayout(groups_[2]);
    edits_[0] = LabelledEdit(attributes, labels_[0], groups_[2]);
    edits_[1] = LabelledEdit(attributes, labels_[1], groups_[2]);
    groups_[3] = new QGroupBox(documents);
    auto *version = new QFormLayout(groups_[3]);
    edits_[2] = LabelledEdit(version, labels_[2], groups_[3]);
    // The later version parts use labels_ 6 to 8, since 3 to 5 belong to the description group;
    // Localize's text table follows labels_ index, not row order.
    edits_[3] = LabelledEdit(version, labels_[6], groups_[3]);
    edits_[4] = LabelledEdit(version, labels_[7], groups_[3]);
    edits_[5] = LabelledEdit(version, labels_[8], groups_[3]);
    groups_[4] = new QGroupBox(documents);
    auto *description = new QFormLayout(groups_[4]);
    labels_[3] = new QLabel(groups_[4]);
    m1_ = new QPlainTextEdit(groups_[4]);
    labels_[3]->setBuddy(m1_);
    description->addRow(labels_[3], m1_);
    labels_[4] = new QLabel(groups_[4]);
    lm1_ = new QLabel(groups_[4]);
    description->addRow(labels_[4], lm1_);
    labels_[5] = new QLabel(groups_[4]);
    lm2_ = new QLabel(groups_[4]);
    description->addRow(labels_[5], lm2_);
    auto *row = new QHBoxLayout;
    row->addWidget(groups_[2], 1);
    row->addWidget(groups_[3], 1);
    documentsLayout->addLayout(row);
    documentsLayout->addWidget(groups_[4], 1);
    prop_->addTab(documents, QString());
    // Object names E1 to E6 follow edits_ order: name, author, then major, minor, release and
    // build.
    for (int i = 0; i < 6; ++i) edits_[i]->setObjectName(QStringLiteral("E%1").arg(i + 1));

    button1_ = AddOkCancel(*this, *layout).Ok;
    Localize();
}

void TvlDocOptForm::Localize() {
    setWindowTitle(DialogText(53370));
    prop_->setTabText(0, DialogText(55656));
    prop_->setTabText(1, DialogText(55658));
    groups_[0]->setTitle(DialogText(53371));
    cb1_->setText(DialogText(53372));
    groups_[1]->setTitle(DialogText(53373));
    cb2_->setText(DialogText(53374));
    cb3_->setText(DialogText(55657));
    groups_[2]->setTitle(DialogText(55659));
    groups_[3]->setTitle(DialogText(55662));
    groups_[4]->setTitle(DialogText(55667));
    static constexpr int kLabelTexts[] = {55660, 55661, 55663, 55668, 55670, 55669, 55664, 55665, 55666};
    for (int i = 0; i < 9; ++i) labels_[i]->setText(DialogText(kLabelTexts[i]));
}

void TvlDocOptForm::FillPrinters() {
    lb1_->clear();
    // Without a global printer the list stays empty, and ApplyTo then switches no printer.
    if (GlobalPrinter == nullptr) return;
    for (const std::string &name : GlobalPrinter->PrinterNames()) lb1_->addItem(rtl::ToQString(name));
    lb1_->setCurrentRow(GlobalPrinter->PrinterIndex());
}

void TvlDocOptForm::ReadFrom(const TvlReport &report) {
    const TvlReportInfo &info = report.ReportInfo;
    // The box is checked when UseDefaultPrinter is 0; ApplyTo stores 0 for checked and -1 for
    // unchecked.
    cb1_->setChecked(report.UseDefaultPrinter == 0);
    cb2_->setChecked(report.TwoPass != 0);
    m1_->setPlainText(CommentToMemo(info.Comment));
    const std::string *texts[] = {&info.Name,         &info.Author,         &info.VersionMajor,
                                  &info.VersionMinor, &info.VersionRelease, &info.VersionBuild};
    for (int i = 0; i < 6; ++i) edits_[i]->setText(rtl::ToQString(*texts[i]));
    cb3_->setChecked(info.PasswordProtected != 0);
    lm1_->setText(rtl::ToQString(rtl::DateTimeToStr(info.CreateDate)));
    lm2_->setText(rtl::ToQString(rtl::DateTimeToStr(info.LastChange)));
}

void TvlDocOptForm::ApplyTo(TvlReport &report) {
    TvlReportInfo &info = report.ReportInfo;
    report.UseDefaultPrinter = cb1_->isChecked() ? 0 : -1;
    report.TwoPass = cb2_->isChecked() ? -1 : 0;
    // SwitchPrinter gets the current and the chosen index; with no selection (row -1) the switch
    // is skipped.
    if (GlobalPrinter != nullptr && lb1_->currentRow() >= 0)
        report.SwitchPrinter(GlobalPrinter->PrinterIndex(), lb1_->currentRow());
    info.Comment = MemoToComment(m1_->toPlainText());
    std::string *texts[] = {&info.Name,         &info.Author,         &info.VersionMajor,
                            &info.VersionMinor, &info.VersionRelease, &info.VersionBuild};
    // The pointer table has the same order as in ReadFrom, so each edit writes back the field it
    // showed.
    for (int i = 0; i < 6; ++i) *texts[i] = rtl::FromQString(edits_[i]->text());

    // A new password is typed twice; a report already protected keeps its password while the
    // box stays checked, without being asked for it.
    if (info.PasswordProtected == 0 && cb3_->isChecked()) {
        std::string password;
        // Only a report not yet protected and newly checked prompts; when the prompt is cancelled
        // or the two entries differ, the box is unchecked so protection stays off.
        if (AskNewPassword(password)) {
            // The old password text is wiped before the new one takes its place.
            WipeText(info.Password);
            info.Password = std::move(password);
        } else {
            cb3_->setChecked(false);
        }
    }
    info.PasswordProtected = cb3_->isChecked() ? 1 : 0;
    // Unchecking the box removes protection and wipes the stored password.
    if (info.PasswordProtected == 0) WipeText(info.Password);
}

// Shows the password form twice; only a second entry that SamePassword finds equal to the first
// sets `password`. A ShowModal result of 1 counts as OK, and anything else returns false.
bool AskNewPassword(std::string &password) {
    TvlPasswForm form;
    if (form.ShowModal() != 1) return false;
    std::string first = form.Text();
    // The second time the prompt asks to retype, with its entry empty again.
    form.AskToRetype();
    const bool confirmed = form.ShowModal() == 1 && SamePassword(form.Text(), first);
    if (confirmed) password = first;
    // The first entry is wiped whether or not it was confirmed; on success `password` already
    // holds its own copy.
    WipeText(first);
    return confirmed;
}

}  // namespace vl
