/*
 * Builds and runs the designer options dialog, and keeps the editor font values in the settings
 * store. The constructor builds the designer tab first, then the editor tab, which takes over CB9
 * from the first tab, so that order must stay. It then sets every caption and loads the editor
 * fonts. ReadFrom and Chosen move the designer tab to and from a TvlDesignerPrefs, and EditorFonts
 * collects the editor tab. accept refuses OK until IsEditorFontSize passes both sizes. Font and
 * size changes redraw the matching sample, and the default-font radio turns the fixed text font
 * controls on or off.
 */
#include "designer/dialogs/designer_options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "designer/controls/flat_combo.h"
#include "designer/controls/font_combo.h"
#include "designer/dialogs/dialog_support.h"
#include "engine/designer_interface.h"
#include "engine/locale.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "platform/settings.h"
#include "preview/controls/placement.h"

namespace vl {

namespace {

// The label beside "Show object contents..." toggles its box on a click and a double click.
class ToggleLabel : public QLabel {
public:
    ToggleLabel(QCheckBox *box, QWidget *parent) : QLabel(parent), box_(box) { setWordWrap(true); }

protected:
    // Only the left button toggles; other buttons are ignored here and are not passed on to
    // QLabel.
    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton) box_->toggle();
    }
    // A double click is routed through the same handler, so it toggles the box like one more left
    // click.
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }

private:
    QCheckBox *box_;
};

// The preset sizes offered in both size combos; the combos are editable, so any other size can be
// typed and is checked later by IsEditorFontSize.
const char *const kSizeItems[] = {"8", "9", "10", "11", "12", "14"};

TvlComboBox *SizeCombo(QWidget *parent) {
    auto *combo = new TvlComboBox(parent);
    combo->setEditable(true);
    for (const char *size : kSizeItems) combo->addItem(QString::fromLatin1(size));
    return combo;
}

TvlFontComboBox *FontCombo(QWidget *parent) {
    auto *combo = new TvlFontComboBox(parent);
    combo->SetShowMRU(false);
    return combo;
}

// RB1..RB3 in order. ReadFrom matches against this table, but Chosen writes 4, 8 and 18 itself, so
// a change here must be made there too.
constexpr int kGridSizes[] = {4, 8, 18};

}  // namespace

// Starts from the struct's defaults, and each key falls back to its default when absent. When the
// store cannot be opened, all defaults come back unchanged.
TvlEditorFontSettings LoadEditorFontSettings() {
    TvlEditorFontSettings values;
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    if (!settings) return values;
    const std::string section = DesignerPrefsSection();
    values.TextFontName = settings->ReadString(section, "TextFontName", values.TextFontName);
    values.TextFontSize = settings->ReadString(section, "TextFontSize", values.TextFontSize);
    values.ScriptFontName = settings->ReadString(section, "ScriptFontName", values.ScriptFontName);
    values.ScriptFontSize = settings->ReadString(section, "ScriptFontSize", values.ScriptFontSize);
    values.UseDefaultFont = settings->ReadBool(section, "UseDefaultFont", values.UseDefaultFont);
    return values;
}

// Writes every value, sizes still as text; when the store cannot be opened nothing is written and
// no error is raised.
void SaveEditorFontSettings(const TvlEditorFontSettings &values) {
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    if (!settings) return;
    const std::string section = DesignerPrefsSection();
    settings->WriteString(section, "TextFontName", values.TextFontName);
    settings->WriteString(section, "TextFontSize", values.TextFontSize);
    settings->WriteString(section, "ScriptFontName", values.ScriptFontName);
    settings->WriteString(section, "ScriptFontSize", values.ScriptFontSize);
    settings->WriteBool(section, "UseDefaultFont", values.UseDefaultFont);
}

bool IsEditorFontSize(const std::string &text) {
    // Three characters at most keeps the running value far from overflow before the range test.
    // For example, "012" gives 12 and passes, while "0", "201", "-5" and " 10" all fail.
    if (text.empty() || text.size() > 3) return false;
    int size = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        size = size * 10 + (c - '0');
    }
    return size >= 1 && size <= 200;
}

TvlDesOptionsForm::TvlDesOptionsForm(QWidget *parent) : QDialog(parent) {
    setObjectName("TvlDesOptionsForm");
    auto *layout = new QVBoxLayout(this);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName("PageControl1");
    pageControl_->addTab(BuildDesignerTab(), QString());
    pageControl_->addTab(BuildEditorTab(), QString());
    layout->addWidget(pageControl_, 1);
    AddOkCancel(*this, *layout);
    Localize();
    // Fonts are read last, after the editor tab's signals are connected and the font labels exist,
    // because ReadEditorFonts relies on both.
    ReadEditorFonts();
}

QWidget *TvlDesOptionsForm::BuildDesignerTab() {
    auto *tab = new QWidget(pageControl_);
    tab->setObjectName("Tab1");
    auto *grid = new QGridLayout(tab);
    // CB1..CB9 are all created here, including CB9, which BuildEditorTab later moves to its own
    // tab, and CB6, which sits beside Label1 rather than in a group of its own.
    for (int i = 0; i < 9; ++i) {
        checkBoxes_[i] = new QCheckBox(tab);
        checkBoxes_[i]->setObjectName(QStringLiteral("CB%1").arg(i + 1));
    }
    for (int i = 0; i < 11; ++i) {
        // RB4 and RB5 are never created, so radios_[3] and radios_[4] stay null; every loop over
        // radios_ has to skip them.
        if (i == 3 || i == 4) continue;
        radios_[i] = new QRadioButton(tab);
        radios_[i]->setObjectName(QStringLiteral("RB%1").arg(i + 1));
    }
    // Creates groups_[index] and reparents each child into it. Every one of the nine slots must be
    // filled by the two tab builders, because Localize sets all nine titles without a null check.
    auto group = [&](int index, std::initializer_list<QWidget *> children) {
        groups_[index] = new QGroupBox(tab);
        auto *box = new QVBoxLayout(groups_[index]);
        for (QWidget *child : children) {
            child->setParent(groups_[index]);
            box->addWidget(child);
        }
        return groups_[index];
    };
    auto *contents = new QWidget(tab);
    auto *contentsRow = new QHBoxLayout(contents);
    contentsRow->setContentsMargins(0, 0, 0, 0);
    label1_ = new ToggleLabel(checkBoxes_[5], contents);
    // The label names the box: its "&" marks the mnemonic that moves to the box.
    label1_->setBuddy(checkBoxes_[5]);
    contentsRow->addWidget(checkBoxes_[5]);
    contentsRow->addWidget(label1_, 1);
    // Grid, grid size, drawing objects and units on the left; page position and others right.
    grid->addWidget(group(0, {checkBoxes_[0], checkBoxes_[1]}), 0, 0);
    grid->addWidget(group(3, {radios_[0], radios_[1], radios_[2]}), 1, 0);
    grid->addWidget(group(1, {contents}), 2, 0);
    grid->addWidget(group(2, {radios_[5], radios_[6], radios_[7]}), 0, 1);
    grid->addWidget(group(5, {radios_[8], radios_[9], radios_[10]}), 1, 1);
    grid->addWidget(
        group(4, {checkBoxes_[2], checkBoxes_[3], checkBoxes_[4], checkBoxes_[6], checkBoxes_[7]}), 2, 1);
    return tab;
}

QWidget *TvlDesOptionsForm::BuildEditorTab() {
    auto *tab = new QWidget(pageControl_);
    tab->setObjectName("Tab2");
    auto *layout = new QVBoxLayout(tab);

    groups_[6] = new QGroupBox(tab);
    auto *text = new QGridLayout(groups_[6]);
    erb1_ = new QRadioButton(groups_[6]);
    erb2_ = new QRadioButton(groups_[6]);
    fontLabels_[0] = new QLabel(groups_[6]);
    textFontName_ = FontCombo(groups_[6]);
    fontLabels_[1] = new QLabel(groups_[6]);
    textFontSize_ = SizeCombo(groups_[6]);
    sampleText_ = new QLabel(groups_[6]);
    sampleText_->setFrameShape(QFrame::Panel);
    sampleText_->setFrameShadow(QFrame::Sunken);
    sampleText_->setAlignment(Qt::AlignCenter);
    sampleText_->setMinimumHeight(40);
    text->addWidget(erb1_, 0, 0, 1, 4);
    text->addWidget(erb2_, 1, 0, 1, 4);
    text->addWidget(fontLabels_[0], 2, 0);
    text->addWidget(textFontName_, 2, 1);
    text->addWidget(fontLabels_[1], 2, 2);
    text->addWidget(textFontSize_, 2, 3);
    text->addWidget(sampleText_, 3, 0, 1, 4);

    groups_[7] = new QGroupBox(tab);
    auto *script = new QGridLayout(groups_[7]);
    fontLabels_[2] = new QLabel(groups_[7]);
    scriptFontName_ = FontCombo(groups_[7]);
    fontLabels_[3] = new QLabel(groups_[7]);
    scriptFontSize_ = SizeCombo(groups_[7]);
    sampleScript_ = new QLabel(groups_[7]);
    sampleScript_->setFrameShape(QFrame::Panel);
    sampleScript_->setFrameShadow(QFrame::Sunken);
    sampleScript_->setAlignment(Qt::AlignCenter);
    sampleScript_->setMinimumHeight(40);
    script->addWidget(fontLabels_[2], 0, 0);
    script->addWidget(scriptFontName_, 0, 1);
    script->addWidget(fontLabels_[3], 0, 2);
    script->addWidget(scriptFontSize_, 0, 3);
    script->addWidget(sampleScript_, 1, 0, 1, 4);

    groups_[8] = new QGroupBox(tab);
    auto *syntax = new QVBoxLayout(groups_[8]);
    // CB9 was created on the designer tab and is reparented here, so BuildDesignerTab must run
    // first.
    checkBoxes_[8]->setParent(groups_[8]);
    syntax->addWidget(checkBoxes_[8]);

    layout->addWidget(groups_[6]);
    layout->addWidget(groups_[7]);
    layout->addWidget(groups_[8]);
    layout->addStretch(1);

    textFontName_->setObjectName("TextFontNameCB");
    textFontSize_->setObjectName("TextFontSizeCB");
    scriptFontName_->setObjectName("ScriptFontNameCB");
    scriptFontSize_->setObjectName("ScriptFontSizeCB");
    // erb1_ and erb2_ share a parent, so they are exclusive; one toggled signal fires on every
    // switch between them, and ERB1Click reads erb2_ to decide.
    QObject::connect(erb1_, &QRadioButton::toggled, this, [this] { ERB1Click(); });
    auto textSample = [this] { UpdateSample(sampleText_, textFontName_, textFontSize_); };
    auto scriptSample = [this] { UpdateSample(sampleScript_, scriptFontName_, scriptFontSize_); };
    // currentTextChanged also fires while a size is being typed, so the samples follow each
    // keystroke; UpdateSample copes with partial text.
    QObject::connect(textFontName_, &QComboBox::currentTextChanged, this, textSample);
    QObject::connect(textFontSize_, &QComboBox::currentTextChanged, this, textSample);
    QObject::connect(scriptFontName_, &QComboBox::currentTextChanged, this, scriptSample);
    QObject::connect(scriptFontSize_, &QComboBox::currentTextChanged, this, scriptSample);
    return tab;
}

void TvlDesOptionsForm::Localize() {
    setWindowTitle(DialogText(53280));
    pageControl_->setTabText(0, DialogText(53281));
    pageControl_->setTabText(1, DialogText(53304));
    // Indexed by the groups_ slot, not by position on screen: slot 3 is the grid size group, slot
    // 4 the others group, and slots 6 to 8 are on the editor tab.
    static constexpr int kGroupTexts[] = {53282, 53283, 53284, 53285, 53297, 53300, 53305, 53310, 55650};
    for (int i = 0; i < 9; ++i) groups_[i]->setTitle(DialogText(kGroupTexts[i]));
    // CB6 is labelled by Label1 beside it.
    static constexpr int kCheckTexts[] = {53286, 53287, 53288, 53298, 53299, 0, 53311, 55652, 55651};
    for (int i = 0; i < 9; ++i)
        if (kCheckTexts[i] != 0) checkBoxes_[i]->setText(DialogText(kCheckTexts[i]));
    label1_->setText(DialogText(53293));
    // Zeros mark RB4 and RB5, which do not exist; the null check below skips them.
    static constexpr int kRadioTexts[] = {53289, 53290, 53291, 0,     0,    53294,
                                          53295, 53296, 53301, 53302, 53303};
    for (int i = 0; i < 11; ++i)
        if (radios_[i] != nullptr) radios_[i]->setText(DialogText(kRadioTexts[i]));
    erb1_->setText(DialogText(53306));
    erb2_->setText(DialogText(53307));
    fontLabels_[0]->setText(DialogText(53308));
    fontLabels_[1]->setText(DialogText(53309));
    // The script font labels reuse the text font labels' captions.
    fontLabels_[2]->setText(DialogText(53308));
    fontLabels_[3]->setText(DialogText(53309));
}

void TvlDesOptionsForm::ReadFrom(const TvlDesignerPrefs &prefs) {
    checkBoxes_[0]->setChecked(prefs.GridShow);
    checkBoxes_[1]->setChecked(prefs.GridAlign);
    checkBoxes_[7]->setChecked(prefs.DisableUndo);
    checkBoxes_[8]->setChecked(prefs.SyntaxHighlight);
    // A step the three choices do not name shows none of them.
    for (int i = 0; i < 3; ++i) {
        // Auto-exclusive buttons refuse to be unchecked directly, so the switch is lifted while
        // each one is set; a GridSize of, say, 16 then leaves all three unchecked.
        radios_[i]->setAutoExclusive(false);
        radios_[i]->setChecked(prefs.GridSize == kGridSizes[i]);
        radios_[i]->setAutoExclusive(true);
    }
    checkBoxes_[5]->setChecked(prefs.Selection == 1);
    // Indexes RB6..RB8 by the enum value itself, so duPixels through duInches must run 0, 1, 2 in
    // the order Chosen maps back.
    for (int units = duPixels; units <= duInches; ++units)
        radios_[5 + units]->setChecked(prefs.Units == units);
    // The box is inverted against the setting: checked means GrayButtons is false.
    checkBoxes_[2]->setChecked(!prefs.GrayButtons);
    checkBoxes_[3]->setChecked(prefs.EditAfterInsert);
    checkBoxes_[4]->setChecked(prefs.BandTitles);
    // RB9 is centre, RB10 left and RB11 right; ReadFrom and Chosen must keep that same mapping.
    radios_[9]->setChecked(prefs.PagePosition == ppLeft);
    radios_[10]->setChecked(prefs.PagePosition == ppRight);
    radios_[8]->setChecked(prefs.PagePosition == ppCentre);
    checkBoxes_[6]->setChecked(prefs.LocalizedPropNames);
}

TvlDesignerPrefs TvlDesOptionsForm::Chosen(const TvlDesignerPrefs &current) const {
    // Starting from a copy keeps every field this tab does not show as it was in current.
    TvlDesignerPrefs prefs = current;
    prefs.GridShow = checkBoxes_[0]->isChecked();
    prefs.GridAlign = checkBoxes_[1]->isChecked();
    prefs.DisableUndo = checkBoxes_[7]->isChecked();
    prefs.SyntaxHighlight = checkBoxes_[8]->isChecked();
    // With no grid radio checked (as after ReadFrom with an unlisted step) the result falls
    // through to 18; likewise units fall to duInches and position to ppRight.
    prefs.GridSize = radios_[0]->isChecked() ? 4 : radios_[1]->isChecked() ? 8 : 18;
    prefs.Selection = checkBoxes_[5]->isChecked() ? 1 : 0;
    prefs.Units = radios_[5]->isChecked() ? duPixels : radios_[6]->isChecked() ? duMillimetres : duInches;
    prefs.PagePosition = radios_[8]->isChecked() ? ppCentre : radios_[9]->isChecked() ? ppLeft : ppRight;
    prefs.GrayButtons = !checkBoxes_[2]->isChecked();
    prefs.EditAfterInsert = checkBoxes_[3]->isChecked();
    prefs.BandTitles = checkBoxes_[4]->isChecked();
    prefs.LocalizedPropNames = checkBoxes_[6]->isChecked();
    return prefs;
}

void TvlDesOptionsForm::ReadEditorFonts() {
    const TvlEditorFontSettings values = LoadEditorFontSettings();
    textFontName_->setCurrentText(rtl::ToQString(values.TextFontName));
    textFontSize_->setCurrentText(rtl::ToQString(values.TextFontSize));
    scriptFontName_->setCurrentText(rtl::ToQString(values.ScriptFontName));
    scriptFontSize_->setCurrentText(rtl::ToQString(values.ScriptFontSize));
    // Setting erb2_ to checked when erb1_ was never checked emits no toggled signal from erb1_, so
    // ERB1Click is called directly below to set the enabled state.
    erb1_->setChecked(values.UseDefaultFont);
    erb2_->setChecked(!values.UseDefaultFont);
    ERB1Click();
    // The samples are drawn explicitly, because a combo whose text did not change emits no signal.
    UpdateSample(sampleText_, textFontName_, textFontSize_);
    UpdateSample(sampleScript_, scriptFontName_, scriptFontSize_);
}

TvlEditorFontSettings TvlDesOptionsForm::EditorFonts() const {
    TvlEditorFontSettings values;
    values.TextFontName = rtl::FromQString(textFontName_->currentText());
    // Sizes are trimmed so " 12" passes IsEditorFontSize, but names are stored exactly as shown.
    values.TextFontSize = rtl::FromQString(textFontSize_->currentText().trimmed());
    values.ScriptFontName = rtl::FromQString(scriptFontName_->currentText());
    values.ScriptFontSize = rtl::FromQString(scriptFontSize_->currentText().trimmed());
    values.UseDefaultFont = erb1_->isChecked();
    return values;
}

void TvlDesOptionsForm::ERB1Click() {
    // The text font name and size only apply when the fixed font is chosen; the script font
    // controls stay enabled at all times.
    const bool fixed = erb2_->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(fontLabels_[0]), static_cast<QWidget *>(textFontName_),
                             static_cast<QWidget *>(fontLabels_[1]), static_cast<QWidget *>(textFontSize_)})
        control->setEnabled(fixed);
}

void TvlDesOptionsForm::UpdateSample(QLabel *sample, TvlFontComboBox *name, TvlComboBox *size) {
    sample->setText(QStringLiteral("AaBbCcDdEe"));
    QFont font(name->currentText());
    // A size being typed that is not yet a number leaves the sample's size as it was.
    bool ok = false;
    // For example, typing "1" then "14" sets 1 and then 14 points, while "", "abc" or "300" keep
    // the previous size.
    const int points = size->currentText().trimmed().toInt(&ok);
    if (ok && points > 0 && points <= 200)
        font.setPointSize(points);
    else
        font.setPointSize(sample->font().pointSize() > 0 ? sample->font().pointSize() : 10);
    sample->setFont(font);
}

bool TvlDesOptionsForm::EditorFontsValid() const {
    const TvlEditorFontSettings values = EditorFonts();
    // The text size is checked before the script size; the first bad one shows a message and
    // stops, so at most one box appears.
    for (const std::string *size : {&values.TextFontSize, &values.ScriptFontSize}) {
        if (!IsEditorFontSize(*size)) {
            ShowErrorBox("The font size \"" + *size + "\" is not a whole number from 1 to 200.");
            return false;
        }
    }
    return true;
}

// OK's clicked signal and Enter both come through here; while a size is refused the dialog stays
// open with the user's entries intact.
void TvlDesOptionsForm::accept() {
    if (EditorFontsValid()) QDialog::accept();
}

}  // namespace vl
