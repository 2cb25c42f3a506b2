#pragma once

#include <QDialog>
#include <string>

#include "engine/report/report.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The report options dialog: the report's printer and passes, its password and the descriptive
// data kept with the template. The menu command fills it from the report, and applies it only
// on OK.
namespace vl {

class TvlDocOptForm : public QDialog {
public:
    explicit TvlDocOptForm(QWidget *parent = nullptr);

    void Localize();
    // The printer list: the printer layer's printers with the current one selected.
    void FillPrinters();

    // Every control from the report, and back.
    void ReadFrom(const TvlReport &report);
    // On OK: the switches, the printer (an unusable one is reported and the old one kept), the
    // descriptive data and the password. A new password is asked for twice; when the two do
    // not agree, or either prompt is cancelled, the report stays unprotected.
    void ApplyTo(TvlReport &report);

    QTabWidget *Prop() const { return prop_; }
    QCheckBox *CB1() const { return cb1_; }
    QCheckBox *CB2() const { return cb2_; }
    QCheckBox *CB3() const { return cb3_; }
    QListWidget *LB1() const { return lb1_; }
    QLineEdit *Edit(int number) const { return edits_[number - 1]; }
    QPlainTextEdit *M1() const { return m1_; }
    QLabel *LM1() const { return lm1_; }
    QLabel *LM2() const { return lm2_; }
    QPushButton *OkButton() const { return button1_; }

private:
    QTabWidget *prop_ = nullptr;
    QGroupBox *groups_[5] = {};
    QCheckBox *cb1_ = nullptr;
    QCheckBox *cb2_ = nullptr;
    QCheckBox *cb3_ = nullptr;
    QListWidget *lb1_ = nullptr;
    QLabel *labels_[9] = {};
    QLineEdit *edits_[6] = {};
    QPlainTextEdit *m1_ = nullptr;
    QLabel *lm1_ = nullptr;
    QLabel *lm2_ = nullptr;
    QPushButton *button1_ = nullptr;
};

// Asks twice for a new password through the engine's password prompt; true with the password
// when both entries were confirmed and agree. Nothing typed is kept when it returns false.
bool AskNewPassword(std::string &password);

// The 18 x 16 printer picture of the printer list, on olive (its transparent colour).
QImage PrinterListGlyph();

}  // namespace vl
