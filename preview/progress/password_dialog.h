#pragma once

#include <QDialog>

#include "engine/progress/dialog_seams.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The password prompt on screen: one prompt line, a masked entry, OK and Cancel. The entry is
// emptied as soon as its text has been handed over.
namespace vl {

class TvlPasswordDialog : public QDialog {
public:
    static constexpr int kClientWidthPx = 249;
    static constexpr int kClientHeightPx = 96;

    explicit TvlPasswordDialog(QWidget *parent = nullptr);

    void SetTexts(const TvlPasswordTexts &texts);

    QLabel *PromptLabel() const { return l1_; }
    QLineEdit *Entry() const { return e1_; }
    QPushButton *OkButton() const { return ok_; }
    QPushButton *CancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *l1_;
    QLineEdit *e1_;
    QPushButton *ok_;
    QPushButton *cancel_;
};

// The engine's seam: one dialog per question.
class TvlWidgetPasswordPrompt : public TvlPasswordPrompt {
public:
    bool Ask(const TvlPasswordTexts &texts, std::string &typed) override;
};

}  // namespace vl
