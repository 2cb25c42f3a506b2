#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "engine/designer_interface.h"
#include "platform/imaging/picture.h"

class QPushButton;

// The picture editor of a picture object: the picture is loaded from a file, pasted from the
// clipboard or cleared in a copy, which the object takes on OK.
namespace vl {

class TvlPictureView;

// Where a picture of `picture` pixels is drawn in a box of `box` pixels: a picture larger
// than the box in either direction fills the whole box (its aspect ratio is not kept); a
// smaller one keeps its size, centred.
QRect PictureBoxRect(const QSize &box, const QSize &picture);

// The paint box: the window colour, the picture placed by PictureBoxRect, or "[None]" centred
// at y 100 for an empty picture.
class TvlPictureBox : public QWidget {
public:
    TvlPictureBox(const rtl::TPicture &picture, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const rtl::TPicture &picture_;
};

class TvlGEditorForm : public QDialog, public TvlObjEditorForm {
public:
    explicit TvlGEditorForm(QWidget *parent = nullptr);

    void Localize();
    // Edits the picture of a picture object (any other object shows nothing): on OK the
    // designer records the change and the object takes the edited picture.
    int OpenEditor(TvlView &view) override;

    // Button3: a picture file through the designer's file dialog. A file that cannot be read
    // is reported and the previous picture stays.
    void BitBtn1Click();
    // Button4: no picture.
    void Button4Click();
    // Ctrl+V and Shift+Insert: the clipboard's picture; without one nothing changes.
    void PasteFromClipboard();

    const rtl::TPicture &Picture() const { return picture_; }
    TvlPictureBox *PB1() const { return pb1_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    rtl::TPicture picture_;
    TvlPictureBox *pb1_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
    QPushButton *button3_ = nullptr;
    QPushButton *button4_ = nullptr;
};

// The picture editor on a picture object; true when OK changed it.
bool EditPicture(TvlPictureView &view);

}  // namespace vl
