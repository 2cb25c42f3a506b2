#pragma once

#include <QDialog>
#include <QImage>
#include <string>
#include <vector>

#include "designer/files/template_folder.h"
#include "platform/string_list.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The two dialogs of the template files with a description: the one that asks for the comment
// and the picture of a template being saved, and the one that lists the templates of the
// template folder for a new report. Each is made for one use and shown through the designer's
// dialog seam; the file commands read and write the files.
namespace vl {

class TvlTemplNewForm : public QDialog {
public:
    explicit TvlTemplNewForm(QWidget *parent = nullptr);

    void Localize();
    // The memo's lines and the picture chosen, for the caller on OK.
    rtl::TStringList Description() const;
    QImage Picture() const { return picture_; }
    // Asks for a bitmap through the designer's file dialog and shows it; a file that cannot be
    // decoded is reported and the previous picture stays.
    void ChoosePicture();

    QPlainTextEdit *Memo() const { return memo1_; }
    QPushButton *FileButton() const { return button1_; }
    QPushButton *OkButton() const { return button2_; }

private:
    QLabel *label1_ = nullptr;
    QPlainTextEdit *memo1_ = nullptr;
    QWidget *groupBox2_ = nullptr;
    QLabel *image1_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
    QPushButton *button3_ = nullptr;
    QImage picture_;
};

class TvlTemplForm : public QDialog {
public:
    // Lists the templates of ResolveTemplateFolder(CurrentTemplateDir).
    explicit TvlTemplForm(QWidget *parent = nullptr);

    void Localize();
    // The selected template's file name as it stands on disk; "" while OK is disabled.
    std::string FileName() const;

    QListWidget *List() const { return lb1_; }
    QPlainTextEdit *Memo() const { return memo1_; }
    QPushButton *OkButton() const { return button1_; }
    const QImage &Picture() const { return picture_; }

private:
    void Fill();
    void SelectionChanged();
    void DoubleClicked();

    std::vector<TvlTemplateEntry> entries_;
    QListWidget *lb1_ = nullptr;
    QWidget *groupBox1_ = nullptr;
    QLabel *image1_ = nullptr;
    QPlainTextEdit *memo1_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
    QImage picture_;
};

// The comment and the picture for a template being saved; false, changing nothing, unless OK.
bool AskTemplateDescription(QWidget *parent, rtl::TStringList &description, QImage &picture);
// The template file to start a new report from; "" unless OK.
std::string ChooseTemplateFile(QWidget *parent);

}  // namespace vl
