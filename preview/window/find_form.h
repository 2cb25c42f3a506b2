#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

// The find dialog of the preview: the text to find, whether case counts and where the search
// starts. It always opens empty, case insensitive and from the first page.
namespace vl {

class TvlPreviewSearchForm : public QDialog {
public:
    explicit TvlPreviewSearchForm(QWidget *parent = nullptr);
    ~TvlPreviewSearchForm() override;

    void Localize();

    // In the engine's code page.
    std::string FindText() const;
    bool CaseSensitive() const;
    // True: from the first page; false: from the current page.
    bool FromFirstPage() const;

    QLineEdit *TextEdit() const { return edit1_; }
    QCheckBox *CaseSensitiveBox() const { return cb1_; }
    QRadioButton *FirstPageButton() const { return rb1_; }
    QRadioButton *CurrentPageButton() const { return rb2_; }
    QPushButton *OkButton() const { return button1_; }
    QPushButton *CancelButton() const { return button2_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *label1_ = nullptr;
    QLineEdit *edit1_ = nullptr;
    QGroupBox *groupBox1_ = nullptr;
    QCheckBox *cb1_ = nullptr;
    QGroupBox *groupBox2_ = nullptr;
    QRadioButton *rb1_ = nullptr;
    QRadioButton *rb2_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

}  // namespace vl
