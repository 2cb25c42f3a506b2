#pragma once

#include <QDialog>
#include <string>

#include "designer/settings/designer_prefs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;

// The designer options dialog: the designer's own settings on the first tab, the fonts of the
// text and script editor on the second. The menu command fills the first tab and applies it;
// the dialog reads the editor fonts itself, and the command writes them when it ends with OK.
namespace vl {

class TvlComboBox;
class TvlFontComboBox;

// The editor font values, as the settings keep them (sizes as text).
struct TvlEditorFontSettings {
    std::string TextFontName = "Arial";
    std::string TextFontSize = "10";
    std::string ScriptFontName = "Courier New";
    std::string ScriptFontSize = "10";
    bool UseDefaultFont = true;

    bool operator==(const TvlEditorFontSettings &) const = default;
};

// In the designer's section below RegistryRootPath.
TvlEditorFontSettings LoadEditorFontSettings();
void SaveEditorFontSettings(const TvlEditorFontSettings &values);
// A size the editors can use: a whole number from 1 to 200.
bool IsEditorFontSize(const std::string &text);

class TvlDesOptionsForm : public QDialog {
public:
    explicit TvlDesOptionsForm(QWidget *parent = nullptr);

    void Localize();
    // The designer tab from the window's settings and the engine's switches, and back: the
    // settings as chosen, every other value as in `current`.
    void ReadFrom(const TvlDesignerPrefs &prefs);
    TvlDesignerPrefs Chosen(const TvlDesignerPrefs &current) const;
    TvlEditorFontSettings EditorFonts() const;

    // Both sizes usable, else a message; OK works only then.
    bool EditorFontsValid() const;
    void accept() override;

    QCheckBox *CheckBox(int number) const { return checkBoxes_[number - 1]; }
    // RB1..RB3 grid size, RB6..RB8 units, RB9..RB11 page position (RB4 and RB5 do not exist).
    QRadioButton *Radio(int number) const { return radios_[number - 1]; }
    QRadioButton *ERB1() const { return erb1_; }
    QRadioButton *ERB2() const { return erb2_; }
    TvlFontComboBox *TextFontNameCB() const { return textFontName_; }
    TvlComboBox *TextFontSizeCB() const { return textFontSize_; }
    TvlFontComboBox *ScriptFontNameCB() const { return scriptFontName_; }
    TvlComboBox *ScriptFontSizeCB() const { return scriptFontSize_; }
    QLabel *SampleTextPanel() const { return sampleText_; }
    QLabel *SampleScriptPanel() const { return sampleScript_; }

private:
    QWidget *BuildDesignerTab();
    QWidget *BuildEditorTab();
    void ReadEditorFonts();
    void ERB1Click();
    void UpdateSample(QLabel *sample, TvlFontComboBox *name, TvlComboBox *size);

    QTabWidget *pageControl_ = nullptr;
    QGroupBox *groups_[9] = {};
    QCheckBox *checkBoxes_[9] = {};
    QRadioButton *radios_[11] = {};
    QLabel *label1_ = nullptr;
    QRadioButton *erb1_ = nullptr;
    QRadioButton *erb2_ = nullptr;
    QLabel *fontLabels_[4] = {};
    TvlFontComboBox *textFontName_ = nullptr;
    TvlComboBox *textFontSize_ = nullptr;
    TvlFontComboBox *scriptFontName_ = nullptr;
    TvlComboBox *scriptFontSize_ = nullptr;
    QLabel *sampleText_ = nullptr;
    QLabel *sampleScript_ = nullptr;
};

}  // namespace vl
