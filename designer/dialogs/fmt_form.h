#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The display-format dialog of a text object: a category, a type within it and, for numbers,
// the decimal digits and separator, or for the "Custom" type a format text. It edits one
// packed format word (format_word.h) and one format text; the engine's text object opens it
// through MemoLinks.EditDisplayFormat.
namespace vl {

class TvlFmtForm : public QDialog {
public:
    TvlFmtForm(int32_t formatWord, std::string formatText, QWidget *parent = nullptr);

    void Localize();
    void CatLBClick();
    void UpdateEdits();
    // The values the dialog holds now; "" or the message that refuses them.
    std::string Result(int32_t &formatWord, std::string &formatText) const;

    QListWidget *CatLB() const { return catLB_; }
    QListWidget *TypeLB() const { return typeLB_; }
    QLineEdit *DecEdit() const { return decEdit_; }
    QLineEdit *SplEdit() const { return splEdit_; }
    QLineEdit *FormatEdit() const { return formatEdit_; }

    // OK keeps the dialog open while the entries are refused.
    void accept() override;

private:
    // The type index of the selected row: the types come from texts with empty ones skipped.
    int SelectedType() const;
    void FillTypes();

    int32_t formatWord_;
    std::string formatText_;
    std::vector<int> typeIndexes_;  // the type index of each row of TypeLB
    QListWidget *catLB_ = nullptr;
    QListWidget *typeLB_ = nullptr;
    QLabel *label1_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *label3_ = nullptr;
    QLineEdit *decEdit_ = nullptr;
    QLineEdit *splEdit_ = nullptr;
    QLineEdit *formatEdit_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

// Runs the dialog on the values; on OK they take its result and the answer is true.
bool EditDisplayFormat(int32_t &formatWord, std::string &formatText);

}  // namespace vl
