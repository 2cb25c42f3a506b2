/*
 * Builds the page options dialog as a four-tab QTabWidget: paper, source, margins and options. The
 * paper and bin lists come from a TvlPaperChoices snapshot of the global printer, each name list
 * parallel to its code list by index. Fill loads a TvlPageOptions into the widgets, Entry gathers
 * the typed texts back, and the overridden accept refuses to close while ReadPageOptions reports
 * an error. AskPageOptions joins these steps and reads the fields once more after the dialog
 * closes. The widgets carry object names so that Control can find them by name.
 */
#include "designer/dialogs/page_options_form.h"

#include <cstdlib>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "designer/base/designer_dialogs.h"
#include "designer/base/designer_globals.h"
#include "engine/designer_interface.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/printer/global_printer.h"
#include "engine/printer/printer.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "platform/rtl_number.h"
#include "preview/controls/speed_button.h"

namespace vl {

namespace {

constexpr int kCaptionTextId = 53101;
constexpr int kPaperListWidth_px = 200;

QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

// A sheet with its text lines, upright or on its side: the orientation pictures.
QPixmap SheetPicture(bool landscape) {
    const QSize size = landscape ? QSize(44, 32) : QSize(32, 44);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.setPen(Qt::darkGray);
    for (int y = 6; y < size.height() - 5; y += 5) painter.drawLine(5, y, size.width() - 6, y);
    return picture;
}

QLabel *Buddy(int textId, QWidget *field, QWidget *parent) {
    // The buddy lets the label's accelerator move focus to its field.
    auto *label = new QLabel(Text(textId), parent);
    label->setBuddy(field);
    return label;
}

}  // namespace

TvlPaperChoices PrinterPaperChoices() {
    TvlPaperChoices choices;
    // Without a printer every list stays empty; the paper combo is then empty and ChosenPaperCode
    // falls back to the custom size.
    if (GlobalPrinter == nullptr) return choices;
    choices.PaperNames = GlobalPrinter->PaperNames();
    choices.PaperCodes = GlobalPrinter->PaperCodes();
    // One size per paper index; PaperRow and ShowPaperSize use the sizes only when the lists line
    // up.
    for (int i = 0; i < GlobalPrinter->PaperCount(); ++i)
        choices.PaperSizes.push_back(GlobalPrinter->PaperSize(i));
    choices.BinNames = GlobalPrinter->BinNames();
    choices.BinCodes = GlobalPrinter->BinCodes();
    return choices;
}

std::optional<TvlPageOptions> AskPageOptions(const TvlPage &page, bool &unlimitedHeight) {
    TvlPgoptForm form(PrinterPaperChoices());
    form.Fill(PageOptionsOf(page), unlimitedHeight);
    // A page-options design lock throws the result away even after OK; unlimitedHeight changes
    // only on success.
    if (RunDesignerModal(form) != mrOk || (DesignLockFlags & dlPageOptions) != 0) return std::nullopt;
    // The dialog's OK checked the fields already; read once more here, so that nothing is
    // applied unless every field is good, however the dialog was closed.
    const TvlPageOptionsRead read = ReadPageOptions(form.Entry());
    if (!read.Ok()) {
        ShowErrorBox(read.Error);
        return std::nullopt;
    }
    unlimitedHeight = form.UnlimitedHeight();
    return read.Options;
}

TvlPgoptForm::TvlPgoptForm(TvlPaperChoices choices, QWidget *parent)
    : QDialog(parent), choices_(std::move(choices)) {
    setObjectName("TvlPgoptForm");
    pageControl1_ = new QTabWidget(this);
    pageControl1_->setObjectName("PageControl1");
    // The order matters: the paper, margins and options tabs fill edits_ 0-1, 2-5 and 6, and
    // BuildOptionsTab names all seven, so it must run last.
    BuildPaperTab();
    BuildSourceTab();
    BuildMarginsTab();
    BuildOptionsTab();
    button1_ = new QPushButton(Text(55000), this);
    button1_->setObjectName("Button1");
    button1_->setDefault(true);
    button2_ = new QPushButton(Text(55001), this);
    button2_->setObjectName("Button2");
    // accept is the overridden one, so OK runs the field check before the dialog closes.
    QObject::connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button1_);
    buttons->addWidget(button2_);
    auto *column = new QVBoxLayout(this);
    column->addWidget(pageControl1_);
    column->addLayout(buttons);
    Localize();
}

void TvlPgoptForm::Localize() {
    setWindowTitle(Text(kCaptionTextId));
}

void TvlPgoptForm::BuildPaperTab() {
    auto *tab = new QWidget;
    tab->setObjectName("TabSheet1");
    pageControl1_->addTab(tab, Text(53391));
    auto *size = new QGroupBox(Text(53395), tab);
    comB1_ = new QComboBox(size);
    comB1_->setObjectName("ComB1");
    for (const std::string &name : choices_.PaperNames) comB1_->addItem(rtl::ToQString(name));
    comB1_->view()->setMinimumWidth(kPaperListWidth_px);
    // activated fires only on a user choice, never on setCurrentIndex, so only a pick from the
    // list loads that paper's size.
    QObject::connect(comB1_, &QComboBox::activated, this, [this] { ComB1Click(); });
    edits_[0] = new QLineEdit(size);
    edits_[1] = new QLineEdit(size);
    label1_ = Buddy(53396, edits_[0], size);
    label2_ = Buddy(53397, edits_[1], size);
    auto *sizeGrid = new QGridLayout(size);
    sizeGrid->addWidget(comB1_, 0, 0, 1, 2);
    sizeGrid->addWidget(label1_, 1, 0);
    sizeGrid->addWidget(edits_[0], 1, 1);
    sizeGrid->addWidget(label2_, 2, 0);
    sizeGrid->addWidget(edits_[1], 2, 1);

    auto *orientation = new QGroupBox(Text(53392), tab);
    rb1_ = new QRadioButton(Text(53393), orientation);
    rb1_->setObjectName("RB1");
    rb2_ = new QRadioButton(Text(53394), orientation);
    rb2_->setObjectName("RB2");
    rb1_->setChecked(true);
    imgPortrait_ = new QLabel(orientation);
    imgPortrait_->setObjectName("imgPortrait");
    imgPortrait_->setPixmap(SheetPicture(false));
    imgLandScape_ = new QLabel(orientation);
    imgLandScape_->setObjectName("imgLandScape");
    imgLandScape_->setPixmap(SheetPicture(true));
    // toggled fires whenever the pair changes; passing false keeps the typed sides, which are
    // swapped on reading by LaySheet, not here.
    QObject::connect(rb1_, &QRadioButton::toggled, this, [this] {
        ShowOrientationPicture();
        ShowPaperSize(false);
    });
    auto *orientationGrid = new QGridLayout(orientation);
    orientationGrid->addWidget(rb1_, 0, 0);
    orientationGrid->addWidget(rb2_, 1, 0);
    // Both pictures share one cell, and ShowOrientationPicture shows only one of them at a time.
    orientationGrid->addWidget(imgPortrait_, 0, 1, 2, 1);
    orientationGrid->addWidget(imgLandScape_, 0, 1, 2, 1);

    cb2_ = new QCheckBox(Text(53413), tab);
    cb2_->setObjectName("CB2");
    auto *column = new QVBoxLayout(tab);
    column->addWidget(size);
    column->addWidget(orientation);
    column->addWidget(cb2_);
    column->addStretch(1);
    ShowOrientationPicture();
}

void TvlPgoptForm::BuildSourceTab() {
    auto *tab = new QWidget;
    tab->setObjectName("TabSheet4");
    pageControl1_->addTab(tab, Text(53411));
    auto *group = new QGroupBox(Text(53412), tab);
    binList_ = new QListWidget(group);
    binList_->setObjectName("BinList");
    for (const std::string &name : choices_.BinNames) binList_->addItem(rtl::ToQString(name));
    auto *inner = new QVBoxLayout(group);
    inner->addWidget(binList_);
    auto *column = new QVBoxLayout(tab);
    column->addWidget(group);
}

void TvlPgoptForm::BuildMarginsTab() {
    auto *tab = new QWidget;
    tab->setObjectName("TabSheet2");
    pageControl1_->addTab(tab, Text(53398));
    auto *group = new QGroupBox(Text(53399), tab);
    cb5_ = new QCheckBox(Text(53404), group);
    cb5_->setObjectName("CB5");
    auto *grid = new QGridLayout(group);
    grid->addWidget(cb5_, 0, 0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        edits_[2 + i] = new QLineEdit(group);
        grid->addWidget(Buddy(53400 + i, edits_[2 + i], group), 1 + i, 0);
        grid->addWidget(edits_[2 + i], 1 + i, 1);
    }
    auto *column = new QVBoxLayout(tab);
    column->addWidget(group);
    column->addStretch(1);
}

void TvlPgoptForm::BuildOptionsTab() {
    auto *tab = new QWidget;
    tab->setObjectName("TabSheet3");
    pageControl1_->addTab(tab, Text(53405));
    auto *options = new QGroupBox(Text(53406), tab);
    cb1_ = new QCheckBox(Text(53407), options);
    cb1_->setObjectName("CB1");
    auto *optionsColumn = new QVBoxLayout(options);
    optionsColumn->addWidget(cb1_);

    auto *columns = new QGroupBox(Text(53408), tab);
    edit1_ = new QLineEdit(columns);
    edit1_->setObjectName("Edit1");
    sb1_ = new TvlSpeedButton(columns);
    sb1_->setObjectName("SB1");
    sb1_->SetCaption(QStringLiteral("+"));
    sb1_->setFixedSize(16, 11);
    sb2_ = new TvlSpeedButton(columns);
    sb2_->setObjectName("SB2");
    sb2_->SetCaption(QStringLiteral("-"));
    sb2_->setFixedSize(16, 11);
    // The buttons step the count by one through StepColumnCount, which keeps it at 0 or above.
    sb1_->OnClick = [this] {
        edit1_->setText(rtl::ToQString(StepColumnCount(rtl::FromQString(edit1_->text()), 1)));
    };
    sb2_->OnClick = [this] {
        edit1_->setText(rtl::ToQString(StepColumnCount(rtl::FromQString(edit1_->text()), -1)));
    };
    edits_[6] = new QLineEdit(columns);
    auto *steps = new QVBoxLayout;
    steps->setSpacing(0);
    steps->addWidget(sb1_);
    steps->addWidget(sb2_);
    auto *grid = new QGridLayout(columns);
    grid->addWidget(Buddy(53409, edit1_, columns), 0, 0);
    grid->addWidget(edit1_, 0, 1);
    grid->addLayout(steps, 0, 2);
    grid->addWidget(Buddy(53410, edits_[6], columns), 1, 0);
    grid->addWidget(edits_[6], 1, 1);

    auto *column = new QVBoxLayout(tab);
    column->addWidget(options);
    column->addWidget(columns);
    column->addStretch(1);
    // The edits are named E1 to E7 in index order: width, height, the four margins and the gap.
    for (int i = 0; i < 7; ++i) edits_[i]->setObjectName(QStringLiteral("E%1").arg(i + 1));
}

QWidget *TvlPgoptForm::Control(const char *name) const {
    // Returns the first child with that object name, or null when none has it.
    return findChild<QWidget *>(QString::fromLatin1(name));
}

void TvlPgoptForm::Fill(const TvlPageOptions &options, bool unlimitedHeight) {
    cb1_->setChecked(options.PrintToPrevPage);
    // The box means stretch to the print area, the opposite of UseMargins.
    cb5_->setChecked(!options.UseMargins);
    cb2_->setChecked(unlimitedHeight);
    (options.Orientation == kLandscape ? rb2_ : rb1_)->setChecked(true);
    // Setting the index in code emits no activated, so the list's size is not loaded over the
    // page's own sides below.
    comB1_->setCurrentIndex(PaperRow(options));
    edits_[0]->clear();
    edits_[1]->clear();
    if (options.PaperSize == kCustomPaperSize) {
        edits_[0]->setText(rtl::ToQString(TenthsAsMillimetres(options.PaperWidth_mm10)));
        edits_[1]->setText(rtl::ToQString(TenthsAsMillimetres(options.PaperHeight_mm10)));
    }
    int bin = 0;
    // The last bin with a matching code wins; with no match row 0 is chosen.
    for (std::size_t i = 0; i < choices_.BinCodes.size(); ++i)
        if (choices_.BinCodes[i] == options.PaperBin) bin = static_cast<int>(i);
    if (binList_->count() > 0) binList_->setCurrentRow(bin);
    for (int i = 0; i < 4; ++i)
        edits_[2 + i]->setText(rtl::ToQString(UnitsAsMillimetres(options.Margins_units[i])));
    edits_[6]->setText(rtl::ToQString(UnitsAsMillimetres(options.ColumnGap_units)));
    edit1_->setText(rtl::ToQString(rtl::IntToStr(options.ColumnCount)));
    // Rerun because the radio toggle above ran before the paper row was chosen.
    ShowPaperSize(false);
    ShowOrientationPicture();
}

int TvlPgoptForm::PaperRow(const TvlPageOptions &options) const {
    const int count = static_cast<int>(choices_.PaperCodes.size());
    // Without a code match the last row is chosen, which is -1 for an empty list.
    int row = count - 1;
    for (int i = 0; i < count; ++i)
        if (choices_.PaperCodes[static_cast<std::size_t>(i)] == options.PaperSize) row = i;
    if (options.PaperSize != kCustomPaperSize || choices_.PaperSizes.size() != choices_.PaperCodes.size())
        return row;
    // The page keeps its size as the sheet lies; the list gives sheets upright.
    const bool landscape = options.Orientation == kLandscape;
    const int32_t width = landscape ? options.PaperHeight_mm10 : options.PaperWidth_mm10;
    const int32_t height = landscape ? options.PaperWidth_mm10 : options.PaperHeight_mm10;
    // Searched from the end for a custom entry within 5 tenths on each side: a landscape page of
    // 2970 by 2100 is compared as 2100 by 2970.
    for (int i = count - 1; i >= 0; --i) {
        const TPaperInfo &paper = choices_.PaperSizes[static_cast<std::size_t>(i)];
        if (paper.code == kCustomPaperSize && std::abs(paper.width_mm10 - width) <= 5 &&
            std::abs(paper.height_mm10 - height) <= 5)
            return i;
    }
    return row;
}

int32_t TvlPgoptForm::ChosenPaperCode() const {
    const int index = comB1_->currentIndex();
    // An index out of range, such as -1 from an empty list, counts as the custom size.
    if (index < 0 || index >= static_cast<int>(choices_.PaperCodes.size())) return kCustomPaperSize;
    return choices_.PaperCodes[index];
}

TvlPageOptionsEntry TvlPgoptForm::Entry() const {
    TvlPageOptionsEntry entry;
    entry.PrintToPrevPage = cb1_->isChecked();
    entry.StretchToPrintArea = cb5_->isChecked();
    entry.Landscape = rb2_->isChecked();
    entry.PaperSize = ChosenPaperCode();
    entry.Width = rtl::FromQString(edits_[0]->text());
    entry.Height = rtl::FromQString(edits_[1]->text());
    for (int i = 0; i < 4; ++i) entry.Margins[i] = rtl::FromQString(edits_[2 + i]->text());
    entry.ColumnGap = rtl::FromQString(edits_[6]->text());
    entry.ColumnCount = rtl::FromQString(edit1_->text());
    const int bin = binList_->currentRow();
    // A missing or out-of-range bin row gives bin code 0.
    entry.PaperBin =
        bin >= 0 && bin < static_cast<int>(choices_.BinCodes.size()) ? choices_.BinCodes[bin] : 0;
    return entry;
}

bool TvlPgoptForm::UnlimitedHeight() const {
    return cb2_->isChecked();
}

void TvlPgoptForm::accept() {
    const TvlPageOptionsRead read = ReadPageOptions(Entry());
    // On a bad field the error is shown and the dialog stays open with the text as typed.
    if (!read.Ok()) {
        ShowErrorBox(read.Error);
        return;
    }
    options_ = read.Options;
    QDialog::accept();
}

void TvlPgoptForm::ComB1Click() {
    ShowPaperSize(true);
}

void TvlPgoptForm::ShowPaperSize(bool takeCustomSize) {
    const bool custom = ChosenPaperCode() == kCustomPaperSize;
    // A listed paper clears the side texts, so stale sides are never read.
    if (!custom) {
        edits_[0]->clear();
        edits_[1]->clear();
    }
    for (QWidget *control : {static_cast<QWidget *>(label1_), static_cast<QWidget *>(edits_[0]),
                             static_cast<QWidget *>(label2_), static_cast<QWidget *>(edits_[1])})
        control->setEnabled(custom);
    // Sides are loaded only on a user's paper choice: a listed custom sheet of 2100 by 2970 in
    // landscape fills "297" across and "210" down; entries with a side of 0 or less leave the
    // texts alone.
    if (!custom || !takeCustomSize) return;
    const int index = comB1_->currentIndex();
    if (index < 0 || index >= static_cast<int>(choices_.PaperSizes.size())) return;
    const TPaperInfo &paper = choices_.PaperSizes[static_cast<std::size_t>(index)];
    if (paper.width_mm10 <= 0 || paper.height_mm10 <= 0) return;
    const bool landscape = rb2_->isChecked();
    edits_[0]->setText(rtl::ToQString(TenthsAsMillimetres(landscape ? paper.height_mm10 : paper.width_mm10)));
    edits_[1]->setText(rtl::ToQString(TenthsAsMillimetres(landscape ? paper.width_mm10 : paper.height_mm10)));
}

void TvlPgoptForm::ShowOrientationPicture() {
    imgPortrait_->setVisible(!rb2_->isChecked());
    imgLandScape_->setVisible(rb2_->isChecked());
}

void TvlPgoptForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Resynced on show, since Fill may have run before the dialog was laid out.
    ShowOrientationPicture();
    ShowPaperSize(false);
}

}  // namespace vl
