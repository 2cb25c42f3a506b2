/*
 * Builds the print dialog: a printer row with icons and a properties button, a page range of all
 * pages, the current page or a typed list, a copies edit with up and down arrows and a collate
 * switch with its picture, a parity choice, and OK and Cancel. Picking a printer selects it on
 * GlobalPrinter at once, and done() puts back the printer the dialog opened with unless the dialog
 * is accepted. The caller reads the result afterwards through PageListText, Copies, Collate and
 * Parity. The copies text is parsed only when it is read.
 */
#include "preview/window/print_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "engine/locale.h"
#include "engine/printer/global_printer.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "platform/rtl_number.h"
#include "preview/controls/glyph.h"
#include "preview/controls/speed_button.h"
#include "preview/window/preview_glyphs.h"

namespace vl {

namespace {

// Looks up a resource string by its id and converts it for Qt.
QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

// The palette's face colour, used as the background that glyphs and pictures are drawn on.
QColor Face() {
    return QColor::fromRgb(GlyphColors::FromPalette().face);
}

// A label that toggles a check box when clicked, as the collate label does. A double click
// toggles twice, like the click and double click it is made of.
class ToggleLabel : public QLabel {
public:
    ToggleLabel(QCheckBox *target, QWidget *parent) : QLabel(parent), target_(target) {}

protected:
    // Qt sends press, release, double click, release. The first click toggles on its release, the
    // double click toggles again, and the release that follows it is skipped, so the total is two
    // toggles.
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() != Qt::LeftButton) return;
        if (afterDoubleClick_) {
            afterDoubleClick_ = false;
            return;
        }
        target_->toggle();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override {
        if (event->button() != Qt::LeftButton) return;
        afterDoubleClick_ = true;
        target_->toggle();
    }

private:
    QCheckBox *target_;
    // Set by a double click so the release that comes next is swallowed.
    bool afterDoubleClick_ = false;
};

// Draws one sheet with its page number.
void DrawSheet(QPainter &painter, const QRect &sheet, int pageNo) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The border is shrunk by one pixel so it lies inside the sheet's rectangle, and the number is
    // centred in it.
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    painter.drawText(sheet, Qt::AlignCenter, QString::number(pageNo));
}

// The collation picture: two stacked copies of pages 1 to 3 when collating, else the pages
// in pairs. Collated it lies at (8, 0, 82, 53), not collated at (0, 8, 92, 48).
class CollatePictureBox : public QWidget {
public:
    CollatePictureBox(QCheckBox *collate, QWidget *parent) : QWidget(parent), collate_(collate) {
        setFixedSize(92, 53);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        // The box is filled with the face colour first, so the gaps between sheets show as
        // background.
        painter.fillRect(rect(), Face());
        QFont font = painter.font();
        font.setPixelSize(9);
        painter.setFont(font);
        if (collate_->isChecked()) {
            for (int copy = 0; copy < 2; ++copy) {
                // Pages go back to front, so page 1 ends on top of each stack. Page 1 of the
                // second copy gets step 2 and lands at x 8+40+10 = 58, y 14.
                for (int page = 3; page >= 1; --page) {
                    const int step = 3 - page;
                    DrawSheet(painter, QRect(8 + copy * 40 + step * 5, step * 7, 24, 39), page);
                }
            }
        } else {
            for (int page = 1; page <= 3; ++page) {
                // Copy 1 is drawn first, so copy 0 overlaps it. Page 2's copy 1 lies at (36, 13).
                for (int copy = 1; copy >= 0; --copy) {
                    DrawSheet(painter, QRect((page - 1) * 31 + copy * 5, 8 + copy * 5, 22, 35), page);
                }
            }
        }
    }

private:
    QCheckBox *collate_;
};

// Entering the page-list edit chooses the page list, so a typed list is what gets printed.
class FocusWatcher : public QObject {
public:
    FocusWatcher(std::function<void()> onFocus, QObject *parent)
        : QObject(parent), onFocus_(std::move(onFocus)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusIn) onFocus_();
        // The event is passed on, so the edit still takes the focus.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onFocus_;
};

// A small printer, the preview's print glyph, in front of every printer name.
QIcon PrinterIcon() {
    const QImage glyph = PreviewGlyphImage(PreviewGlyph::Print);
    // The glyph's bottom-left pixel is taken as its transparent colour. Pixels of that colour are
    // left out of the copy, and the rest are shifted one pixel right into an 18 by 16 image.
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    QImage image(18, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (glyph.pixel(x, y) != transparent) image.setPixel(x + 1, y, glyph.pixel(x, y));
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

// A black triangle on olive, the colour the button leaves transparent. The button takes that
// colour from the bottom-left pixel, so a free olive row lies under both arrows: the up arrow's
// widest row there would make its black the transparent colour and leave an olive outline.
QImage ArrowGlyph(bool up) {
    constexpr int kRows = 4;
    QImage image(7, kRows + 1, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 0));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (int row = 0; row < kRows; ++row) {
        const int y = up ? row : kRows - 1 - row;
        // Row r covers x 3-r to 3+r, so the rows are 1, 3, 5 and 7 pixels wide; the widest one
        // fills all 7 columns.
        painter.drawLine(3 - row, y, 3 + row, y);
    }
    return image;
}

}  // namespace

TvlPrintForm::TvlPrintForm(QWidget *parent) : QDialog(parent) {
    auto *layout = new QVBoxLayout(this);

    groupBox1_ = new QGroupBox(this);
    auto *printerRow = new QHBoxLayout(groupBox1_);
    label4_ = new QLabel(groupBox1_);
    cb1_ = new QComboBox(groupBox1_);
    cb1_->setMinimumWidth(220);
    label4_->setBuddy(cb1_);
    propButton_ = new QPushButton(groupBox1_);
    printerRow->addWidget(label4_);
    printerRow->addWidget(cb1_, 1);
    printerRow->addWidget(propButton_);
    layout->addWidget(groupBox1_);

    auto *lower = new QHBoxLayout;
    groupBox2_ = new QGroupBox(this);
    auto *range = new QGridLayout(groupBox2_);
    rb1_ = new QRadioButton(groupBox2_);
    // By default the dialog prints all pages, collated, with one copy.
    rb1_->setChecked(true);
    rb2_ = new QRadioButton(groupBox2_);
    rb3_ = new QRadioButton(groupBox2_);
    e2_ = new QLineEdit(groupBox2_);
    label2_ = new QLabel(groupBox2_);
    label2_->setWordWrap(true);
    range->addWidget(rb1_, 0, 0, 1, 2);
    range->addWidget(rb2_, 1, 0, 1, 2);
    range->addWidget(rb3_, 2, 0);
    range->addWidget(e2_, 2, 1);
    range->addWidget(label2_, 3, 0, 1, 2);
    lower->addWidget(groupBox2_, 1);

    groupBox3_ = new QGroupBox(this);
    auto *copies = new QGridLayout(groupBox3_);
    label1_ = new QLabel(groupBox3_);
    e1_ = new QLineEdit(QStringLiteral("1"), groupBox3_);
    e1_->setFixedWidth(40);
    label1_->setBuddy(e1_);
    auto *arrows = new QWidget(groupBox3_);
    arrows->setFixedSize(17, 16);
    copiesUp_ = new TvlSpeedButton(arrows);
    copiesUp_->setGeometry(0, 0, 17, 8);
    copiesUp_->SetGlyph(ArrowGlyph(true));
    copiesDown_ = new TvlSpeedButton(arrows);
    copiesDown_->setGeometry(0, 8, 17, 8);
    copiesDown_->SetGlyph(ArrowGlyph(false));
    auto *copiesRow = new QHBoxLayout;
    copiesRow->setSpacing(0);
    copiesRow->addWidget(e1_);
    copiesRow->addWidget(arrows);
    copiesRow->addStretch(1);
    collateCB_ = new QCheckBox(groupBox3_);
    collateCB_->setChecked(true);
    label3_ = new ToggleLabel(collateCB_, groupBox3_);
    label3_->setBuddy(collateCB_);
    pb1_ = new CollatePictureBox(collateCB_, groupBox3_);
    auto *collateRow = new QHBoxLayout;
    collateRow->addWidget(collateCB_);
    collateRow->addWidget(label3_);
    collateRow->addStretch(1);
    copies->addWidget(label1_, 0, 0);
    copies->addLayout(copiesRow, 0, 1);
    copies->addWidget(pb1_, 1, 0);
    copies->addLayout(collateRow, 1, 1);
    lower->addWidget(groupBox3_, 1);
    layout->addLayout(lower);

    auto *bottom = new QHBoxLayout;
    label5_ = new QLabel(this);
    cb2_ = new QComboBox(this);
    cb2_->setEditable(false);
    label5_->setBuddy(cb2_);
    button1_ = new QPushButton(this);
    button1_->setDefault(true);
    button2_ = new QPushButton(this);
    bottom->addWidget(label5_);
    bottom->addSpacing(11);
    bottom->addWidget(cb2_);
    bottom->addStretch(1);
    bottom->addWidget(button1_);
    bottom->addWidget(button2_);
    layout->addLayout(bottom);

    // The printers are listed in PrinterNames order, so a combo index is also a printer index. The
    // current printer is picked before the signal is connected, so filling the combo does not
    // select a printer.
    if (GlobalPrinter != nullptr) {
        const QIcon icon = PrinterIcon();
        for (const std::string &name : GlobalPrinter->PrinterNames())
            cb1_->addItem(icon, rtl::ToQString(name));
        previousPrinterIndex_ = GlobalPrinter->PrinterIndex();
        cb1_->setCurrentIndex(previousPrinterIndex_);
    }
    Localize();
    // This runs after Localize, which clears cb2_ and refills it, so the first parity entry starts
    // chosen.
    cb2_->setCurrentIndex(0);
    e1_->setFocus();

    QObject::connect(cb1_, &QComboBox::currentIndexChanged, this,
                     [this](int index) { PrinterChosen(index); });
    QObject::connect(propButton_, &QPushButton::clicked, this, [this] { PropertiesClick(); });
    QObject::connect(rb3_, &QRadioButton::clicked, this, [this] { e2_->setFocus(); });
    // The watcher's parent is the dialog, which deletes it with the dialog.
    e2_->installEventFilter(new FocusWatcher([this] { rb3_->setChecked(true); }, this));
    QObject::connect(collateCB_, &QCheckBox::toggled, this, [this] { pb1_->update(); });
    copiesUp_->OnClick = [this] { RunCopiesArrow(true); };
    copiesDown_->OnClick = [this] { RunCopiesArrow(false); };
    QObject::connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
}

TvlPrintForm::~TvlPrintForm() = default;

void TvlPrintForm::Localize() {
    setWindowTitle(Text(53040));
    groupBox1_->setTitle(Text(53041));
    label4_->setText(Text(53049));
    propButton_->setText(Text(53042));
    groupBox2_->setTitle(Text(53044));
    rb1_->setText(Text(53045));
    rb2_->setText(Text(53046));
    rb3_->setText(Text(53047));
    label2_->setText(Text(53048));
    groupBox3_->setTitle(Text(53043));
    label1_->setText(Text(53050));
    label3_->setText(Text(53051));
    label5_->setText(Text(53052));
    cb2_->clear();
    // These three entries follow the PrintParity values in order, because Parity() casts the
    // index.
    cb2_->addItems({Text(53053), Text(53054), Text(53055)});
    button1_->setText(Text(55000));
    button2_->setText(Text(55001));
}

std::string TvlPrintForm::PageListText(int currentPageNo) const {
    // An empty string stands for all pages, and the current page is given as its number. A typed
    // list is returned unchanged.
    if (rb1_->isChecked()) return {};
    if (rb2_->isChecked()) return rtl::IntToStr(currentPageNo);
    return rtl::FromQString(e2_->text());
}

int TvlPrintForm::Copies() const {
    // The text is not checked here; RunCopiesArrow catches an rtl::Exception from this parse.
    return rtl::StrToInt(rtl::FromQString(e1_->text()));
}

void TvlPrintForm::SetCopies(int copies) {
    e1_->setText(QString::number(copies));
}

bool TvlPrintForm::Collate() const {
    return collateCB_->isChecked();
}

void TvlPrintForm::SetCollate(bool collate) {
    collateCB_->setChecked(collate);
}

PrintParity TvlPrintForm::Parity() const {
    // An index of -1, with nothing chosen, is read as the first parity.
    return static_cast<PrintParity>(std::max(cb2_->currentIndex(), 0));
}

void TvlPrintForm::CopiesUp() {
    SetCopies(Copies() + 1);
}

void TvlPrintForm::CopiesDown() {
    // The count never goes below 1: 1 stays 1, and a typed 0 or less becomes 1.
    SetCopies(std::max(Copies() - 1, 1));
}

void TvlPrintForm::RunCopiesArrow(bool up) {
    try {
        up ? CopiesUp() : CopiesDown();
    } catch (const rtl::Exception &error) {
        // A copies text that cannot be read is reported in a message box and left in the edit
        // unchanged.
        ShowErrorBox(error.what());
    }
}

void TvlPrintForm::PrinterChosen(int index) {
    // A combo being cleared reports index -1, which is ignored.
    if (GlobalPrinter != nullptr && index >= 0) GlobalPrinter->SelectPrinter(index);
}

void TvlPrintForm::PropertiesClick() {
    if (GlobalPrinter != nullptr) GlobalPrinter->PrinterPropertiesDialog();
}

void TvlPrintForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Every showing puts the focus in the copies edit, whichever control had it before.
    e1_->setFocus();
}

void TvlPrintForm::done(int result) {
    // Only leaving the dialog undoes the printer choice: focus moving to another window (the
    // properties dialog, a message) must keep the printer the user just chose.
    if (result != QDialog::Accepted && GlobalPrinter != nullptr && previousPrinterIndex_ >= 0 &&
        GlobalPrinter->PrinterIndex() != previousPrinterIndex_) {
        GlobalPrinter->SelectPrinter(previousPrinterIndex_);
    }
    QDialog::done(result);
}

}  // namespace vl
