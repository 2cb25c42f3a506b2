#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The print dialog of the preview: the printer (the choice takes effect at once, so the
// pages can be laid out for it), the pages, the copies, collation and odd or even pages.
// The caller reads the values after OK and passes them to the report's printing.
namespace vl {

class TvlSpeedButton;

enum class PrintParity { AllPages = 0, OddPages = 1, EvenPages = 2 };

class TvlPrintForm : public QDialog {
public:
    explicit TvlPrintForm(QWidget *parent = nullptr);
    ~TvlPrintForm() override;

    void Localize();

    // The page list for printing: "" for all pages, the current page's number for the
    // current page, else the typed list ("1,3,5-12"), which the printing parses.
    std::string PageListText(int currentPageNo) const;
    // The copies edit as a number; EConvertError when it holds no whole number.
    int Copies() const;
    void SetCopies(int copies);
    bool Collate() const;
    void SetCollate(bool collate);
    PrintParity Parity() const;
    // The printer index current when the dialog opened; put back unless it ends with OK.
    int PreviousPrinterIndex() const { return previousPrinterIndex_; }

    // The copies arrows: one more, one less but at least 1. EConvertError for a copies text
    // that is not a whole number, which is then left as it is.
    void CopiesUp();
    void CopiesDown();
    // Selects the printer chosen in the list on the engine's printer.
    void PrinterChosen(int index);
    void PropertiesClick();

    // Any end other than OK (Cancel, Esc, closing the window) restores the previous printer.
    void done(int result) override;
    QComboBox *PrinterBox() const { return cb1_; }
    QPushButton *PropButton() const { return propButton_; }
    QRadioButton *AllPagesButton() const { return rb1_; }
    QRadioButton *CurrentPageButton() const { return rb2_; }
    QRadioButton *PageListButton() const { return rb3_; }
    QLineEdit *PageListEdit() const { return e2_; }
    QLineEdit *CopiesEdit() const { return e1_; }
    QCheckBox *CollateBox() const { return collateCB_; }
    QLabel *CollateLabel() const { return label3_; }
    TvlSpeedButton *CopiesUpButton() const { return copiesUp_; }
    TvlSpeedButton *CopiesDownButton() const { return copiesDown_; }
    QComboBox *ParityBox() const { return cb2_; }
    QWidget *CollatePicture() const { return pb1_; }
    QPushButton *OkButton() const { return button1_; }
    QPushButton *CancelButton() const { return button2_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RunCopiesArrow(bool up);

    int previousPrinterIndex_ = -1;
    QLabel *label4_ = nullptr;
    QComboBox *cb1_ = nullptr;
    QPushButton *propButton_ = nullptr;
    QRadioButton *rb1_ = nullptr;
    QRadioButton *rb2_ = nullptr;
    QRadioButton *rb3_ = nullptr;
    QLineEdit *e2_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *label1_ = nullptr;
    QLineEdit *e1_ = nullptr;
    TvlSpeedButton *copiesUp_ = nullptr;
    TvlSpeedButton *copiesDown_ = nullptr;
    QCheckBox *collateCB_ = nullptr;
    QLabel *label3_ = nullptr;
    QWidget *pb1_ = nullptr;
    QLabel *label5_ = nullptr;
    QComboBox *cb2_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
    QGroupBox *groupBox1_ = nullptr;
    QGroupBox *groupBox2_ = nullptr;
    QGroupBox *groupBox3_ = nullptr;
};

}  // namespace vl
