/*
 * The source editor of a cross data band: it holds one data source for each horizontal band on the
 * current page and stores them as a "NAME=source;" list. OpenEditor collects the band names,
 * splits the band's text into sources_, with virtual_ alongside, and lists the bands. Selecting a
 * band (LB1Click) loads its source into the combo and edit and makes it shownBand_. Using the
 * combo or finishing the edit (CB1Exit) stores the controls back into that band's slot. On OK,
 * Refusal checks every virtual count, and the composed list is written inside a TvlEditScope.
 * bandNames_, sources_ and virtual_ run in parallel by band index.
 */
#include "designer/dialogs/cross_band_editor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/base/designer_dialogs.h"
#include "designer/dialogs/band_editors.h"
#include "designer/dialogs/band_sources.h"
#include "designer/dialogs/dialog_support.h"
#include "designer/dialogs/expr_pickers.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/engine_texts.h"
#include "engine/globals.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "preview/services/control_utils.h"

namespace vl {

namespace {

// Title, summary, page header and footer, overlay and the cross bands go across the page or
// do not repeat: a cross band has nothing to pair with them.
bool PairsWithCrossBand(int bandType) {
    // Excludes types 0 to 3, 13 and 18 to 20; for example, type 5 pairs and type 2 does not.
    return !(bandType <= 3 || bandType == 13 || (bandType >= 18 && bandType <= 20));
}

TvlDataDictionary &EmptyDictionary() {
    // This static belongs to this file's unnamed namespace alone, apart from the one in
    // band_editors.cpp.
    static TvlDataDictionary dictionary;
    return dictionary;
}

}  // namespace

std::vector<std::string> HorizontalBandNames(const TvlPage &page) {
    std::vector<std::string> names;
    for (int i = 0; i < page.Count(); ++i) {
        const auto *band = dynamic_cast<const TvlBandView *>(page.Object(i));
        // Objects that are not bands fail the cast and are skipped; the names keep the page's
        // order.
        if (band != nullptr && PairsWithCrossBand(band->BandType())) names.push_back(band->Name);
    }
    return names;
}

TvlVBandEditorForm::TvlVBandEditorForm(TvlDataDictionary *dictionary, QWidget *parent) : QDialog(parent) {
    dictionary_ = dictionary != nullptr ? dictionary : &EmptyDictionary();
    auto *layout = new QHBoxLayout(this);
    auto *group1 = new QGroupBox(this);
    groupBox1_ = group1;
    auto *group1Layout = new QVBoxLayout(group1);
    lb1_ = NewGlyphList(group1, TvlListGlyph::Band);
    group1Layout->addWidget(lb1_);
    layout->addWidget(group1, 1);

    auto *column = new QVBoxLayout;
    auto *group2 = new QGroupBox(this);
    groupBox2_ = group2;
    auto *group2Layout = new QVBoxLayout(group2);
    cb1_ = new QComboBox(group2);
    cb1_->setItemDelegate(new TvlGlyphItemDelegate(ListGlyph(TvlListGlyph::Source), true, cb1_));
    label1_ = new QLabel(group2);
    edit1_ = new QLineEdit(QStringLiteral("1"), group2);
    label1_->setBuddy(edit1_);
    group2Layout->addWidget(cb1_);
    group2Layout->addWidget(label1_);
    group2Layout->addWidget(edit1_);
    column->addWidget(group2);
    const TvlOkCancel buttons = AddOkCancel(*this, *column);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    layout->addLayout(column);
    Localize();
    FillDataSources();
    QObject::connect(lb1_, &QListWidget::currentRowChanged, this, Guard([this] { LB1Click(); }));
    // Choosing an item stores it at once for the band shown, as well as switching the count's
    // enable state.
    QObject::connect(cb1_, &QComboBox::activated, this, Guard([this] {
                         CB1Click();
                         CB1Exit();
                     }));
    // A typed count is stored when the edit finishes, by Return or by losing focus.
    QObject::connect(edit1_, &QLineEdit::editingFinished, this, Guard([this] { CB1Exit(); }));
}

void TvlVBandEditorForm::Localize() {
    setWindowTitle(DialogText(53485));
    static_cast<QGroupBox *>(groupBox1_)->setTitle(DialogText(53486));
    static_cast<QGroupBox *>(groupBox2_)->setTitle(DialogText(53487));
    label1_->setText(DialogText(53488));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

void TvlVBandEditorForm::FillDataSources() {
    cb1_->clear();
    // The fixed items stay first; the source aliases come sorted from the dictionary.
    for (const std::string &item : BandSourceItems(*dictionary_)) cb1_->addItem(rtl::ToQString(item));
}

void TvlVBandEditorForm::LB1Click() {
    const int band = lb1_->currentRow();
    // A row of -1, as after clear(), is ignored, and shownBand_ keeps its band.
    if (band < 0 || band >= static_cast<int>(bandNames_.size())) return;
    // shownBand_ is set first, so that the next CB1Exit writes to this band.
    shownBand_ = band;
    std::vector<std::string> items;
    for (int i = 0; i < cb1_->count(); ++i) items.push_back(rtl::FromQString(cb1_->itemText(i)));
    const TvlSourceChoice choice =
        ReadSourceChoice(sources_[static_cast<std::size_t>(band)], *dictionary_, items);
    edit1_->setText(rtl::ToQString(choice.RecordCount));
    // setCurrentIndex does not emit activated, so loading a band does not write it straight back.
    cb1_->setCurrentIndex(choice.Item);
    CB1Click();
}

void TvlVBandEditorForm::CB1Click() {
    EnableControlGroup({label1_, edit1_}, cb1_->currentIndex() == kVirtualSourceItem);
}

void TvlVBandEditorForm::CB1Exit() {
    if (shownBand_ < 0) return;
    // No current item is treated as "[None]".
    const int item = std::max(kNoSourceItem, cb1_->currentIndex());
    // The flag tells Refusal whether this band's text must pass the count check.
    virtual_[static_cast<std::size_t>(shownBand_)] = item == kVirtualSourceItem;
    sources_[static_cast<std::size_t>(shownBand_)] = SourceOfChoice(
        item, rtl::FromQString(cb1_->itemText(item)), rtl::FromQString(edit1_->text()), *dictionary_);
}

std::string TvlVBandEditorForm::ComposedText() const {
    return ComposeCrossSources(bandNames_, sources_);
}

std::string TvlVBandEditorForm::Refusal() {
    // Stores whatever is still in the controls for the shown band before anything is checked.
    CB1Exit();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (!virtual_[i]) continue;
        if (std::string refusal = CheckRecordCount(sources_[i]); !refusal.empty())
            return bandNames_[i] + ": " + refusal;
    }
    return {};
}

void TvlVBandEditorForm::accept() {
    if (const std::string refusal = Refusal(); !refusal.empty()) {
        ShowErrorBox(refusal);
        // The dialog stays open so the user can correct the band it names.
        return;
    }
    QDialog::accept();
}

int TvlVBandEditorForm::OpenEditor(TvlView &view) {
    // The active designer's page is used first, and the CurrentPage global only without a
    // designer.
    const TvlPage *page = ActiveDesigner != nullptr ? ActiveDesigner->CurPage() : CurrentPage;
    if (page == nullptr) return mrCancel;
    bandNames_ = HorizontalBandNames(*page);
    // Without a horizontal band there is nothing to pair with, so the dialog is not shown.
    if (bandNames_.empty()) return mrCancel;
    sources_ = ParseCrossSources(view.FormatText, bandNames_);
    virtual_.clear();
    // A parsed source such as "5" counts as virtual, so its count is checked even when the user
    // never touches that band.
    for (const std::string &source : sources_) virtual_.push_back(IsVirtualSource(source));
    lb1_->clear();
    for (const std::string &name : bandNames_) {
        const auto *band = dynamic_cast<const TvlBandView *>(page->FindObject(name));
        // A name the page no longer finds is shown with type 0's name.
        lb1_->addItem(rtl::ToQString(name + ": " + BandName(band != nullptr ? band->BandType() : 0)));
    }
    lb1_->setCurrentRow(0);
    // Loads the first band explicitly rather than relying on the row-change signal.
    LB1Click();
    const int result = RunDesignerModal(*this);
    if (result != mrOk) return result;
    if (const std::string refusal = Refusal(); !refusal.empty()) {
        ShowErrorBox(refusal);
        return mrCancel;
    }
    TvlEditScope change;
    // The text is always rewritten as a full list, so an older single source becomes one entry per
    // band.
    view.FormatText = ComposedText();
    return result;
}

bool EditCrossBandSources(TvlBandView &band, TvlDataDictionary *dictionary) {
    TvlVBandEditorForm form(dictionary);
    // True only when OK passed every band's count.
    return form.OpenEditor(band) == mrOk;
}

}  // namespace vl
