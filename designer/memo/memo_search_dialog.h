#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The memo's small search dialog. Its texts are fixed English texts, not string-table ones.
namespace vl {

class TSynMemoSearch : public QDialog {
public:
    explicit TSynMemoSearch(QWidget *parent = nullptr);

    QLineEdit *Edit1() const { return edit1_; }
    QPushButton *SearchButton() const { return search_; }
    QPushButton *Button1() const { return button1_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *label1_ = nullptr;
    QLineEdit *edit1_ = nullptr;
    QPushButton *search_ = nullptr;
    QPushButton *button1_ = nullptr;
};

}  // namespace vl
