#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QPushButton;

// Two small dialogs on any object: its tag, and its restrictions (what the designer may not do
// to it).
namespace vl {

class TvlDataDictionary;

class TvlComboEdit;
class TvlView;

class TvlAttrEditorForm : public QDialog {
public:
    // The expression builder lists the names of `dictionary`.
    explicit TvlAttrEditorForm(const TvlDataDictionary *dictionary, QWidget *parent = nullptr);

    void Localize();
    // Edits the object's Tag; on OK the designer records the change and the Tag takes the
    // edit's text. Returns the modal result.
    int ShowForView(TvlView &view);
    // The edit's button: the expression builder's result goes in at the caret.
    void vlSpeedButton1Click();

    TvlComboEdit *Edit1() const { return edit1_; }

private:
    const TvlDataDictionary *dictionary_;
    TvlComboEdit *edit1_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

// The tag dialog on an object; true when OK changed it.
bool EditTag(TvlView &view, const TvlDataDictionary *dictionary);

// The restriction bits the dialog edits, 0x1 to 0x40.
inline constexpr int kRestrictionBoxes = 7;
inline constexpr uint16_t kRestrictionMask = 0x7F;

class TvlRestrictionsForm : public QDialog {
public:
    explicit TvlRestrictionsForm(QWidget *parent = nullptr);

    void Localize();
    void SetFlags(uint16_t flags);
    // The seven bits of the boxes, higher bits clear.
    uint16_t Flags() const;

    QCheckBox *Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }

private:
    QWidget *groupBox1_ = nullptr;
    std::array<QCheckBox *, kRestrictionBoxes> boxes_{};
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

// The dialog on the flags of the topmost selected object; on OK `flags` becomes the boxes'
// bits and the answer is true. The caller records the change and applies it.
bool AskRestrictions(uint16_t &flags);

}  // namespace vl
