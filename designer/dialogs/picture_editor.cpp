/*
 * Runs the picture editor. TvlGEditorForm copies a picture object's picture into its own picture_,
 * and a TvlPictureBox in a scroll area paints that copy through a reference, so each load, paste
 * or clear is followed by an update of the box. Loading goes through the designer's open-file
 * seam, pasting turns the clipboard image into a bitmap graphic, and clearing empties the copy.
 * Only when the modal dialog ends with OK is the copy assigned back to the object, inside an edit
 * scope.
 */
#include "designer/dialogs/picture_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include "designer/dialogs/dialog_support.h"
#include "designer/base/designer_dialogs.h"
#include "engine/locale.h"
#include "engine/picture/picture_view.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/imaging/bitmap_graphic.h"
#include "platform/stream.h"

namespace vl {

namespace {

constexpr int kNoneTextTopPx = 100;
constexpr int kBoxWidthPx = 320;
constexpr int kBoxHeightPx = 240;

}  // namespace

// Example: a 320x240 box and a 100x50 picture give QRect(110, 95, 100, 50); a 400x50 picture is
// wider than the box, so it gets the whole rect 0,0,320,240.
QRect PictureBoxRect(const QSize &box, const QSize &picture) {
    if (picture.width() > box.width() || picture.height() > box.height()) return QRect(QPoint(0, 0), box);
    return QRect((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2, picture.width(),
                 picture.height());
}

// The box keeps a reference, not a copy, so it always paints the picture's current state; whoever
// changes the picture must call update() on the box.
TvlPictureBox::TvlPictureBox(const rtl::TPicture &picture, QWidget *parent)
    : QWidget(parent), picture_(picture) {}

void TvlPictureBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // The none text is centred horizontally; its baseline sits at kNoneTextTopPx plus the font
    // ascent, so the text's top is at y 100.
    if (picture_.Empty()) {
        const QString none = DialogText(55076);
        const QFontMetrics metrics(font());
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText((width() - metrics.horizontalAdvance(none)) / 2, kNoneTextTopPx + metrics.ascent(),
                         none);
        return;
    }
    // Placement uses the box's own size, which the form fixes at 320x240, and the picture's pixel
    // size.
    const QRect target = PictureBoxRect(size(), QSize(picture_.Width(), picture_.Height()));
    rtl::TPainterCanvas canvas(painter, logicalDpiX());
    picture_.Draw(canvas, rtl::TRect::FromQRect(target));
}

TvlGEditorForm::TvlGEditorForm(QWidget *parent) : QDialog(parent) {
    auto *layout = new QHBoxLayout(this);
    auto *scrollBox = new QScrollArea(this);
    // The box is bound to picture_ before any picture is assigned and sees every later change
    // through that reference.
    pb1_ = new TvlPictureBox(picture_, scrollBox);
    pb1_->setFixedSize(kBoxWidthPx, kBoxHeightPx);
    scrollBox->setWidget(pb1_);
    scrollBox->setBackgroundRole(QPalette::Base);
    layout->addWidget(scrollBox, 1);
    auto *column = new QVBoxLayout;
    button3_ = new QPushButton(this);
    button4_ = new QPushButton(this);
    button1_ = new QPushButton(this);
    button2_ = new QPushButton(this);
    // The load and clear buttons never become default on focus, so Enter keeps triggering OK
    // (button1_).
    for (QPushButton *button : {button3_, button4_}) button->setAutoDefault(false);
    button1_->setDefault(true);
    column->addWidget(button3_);
    column->addWidget(button4_);
    column->addStretch(1);
    column->addWidget(button1_);
    column->addWidget(button2_);
    layout->addLayout(column);
    QObject::connect(button3_, &QPushButton::clicked, this, Guard([this] { BitBtn1Click(); }));
    QObject::connect(button4_, &QPushButton::clicked, this, Guard([this] { Button4Click(); }));
    QObject::connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
    Localize();
}

void TvlGEditorForm::Localize() {
    setWindowTitle(DialogText(53460));
    button3_->setText(DialogText(53462));
    button4_->setText(DialogText(53463));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

// A view that is not a TvlPictureView returns mrCancel without showing the dialog.
int TvlGEditorForm::OpenEditor(TvlView &view) {
    auto *pictureView = dynamic_cast<TvlPictureView *>(&view);
    if (pictureView == nullptr) return mrCancel;
    // The dialog edits a copy, so Cancel leaves the object's picture untouched.
    picture_.Assign(pictureView->Picture);
    const int result = RunDesignerModal(*this);
    if (result == mrOk) {
        // The scope is alive across the assignment, so the change to the object is made inside it.
        TvlEditScope change;
        pictureView->Picture.Assign(picture_);
    }
    return result;
}

void TvlGEditorForm::BitBtn1Click() {
    TvlFileDialogRequest request;
    request.Types = {
        {DialogText(55216) + " (*.bmp *.jpg *.ico *.wmf *.emf)", "*.bmp;*.jpg;*.ico;*.wmf;*.emf"},
        {DialogText(55221), "*.*"}};
    const auto &open = DesignerDialogs().OpenFile;
    // Without a registered open-file handler the name stays empty and nothing happens, as with a
    // cancelled file dialog.
    const std::string fileName = open ? open(this, request) : std::string();
    if (fileName.empty()) return;
    try {
        // The picture keeps its graphic when the file does not load.
        picture_.LoadFromFile(rtl::NativePath(fileName));
    } catch (const std::exception &error) {
        ShowErrorBox(error.what());
    }
    pb1_->update();
}

void TvlGEditorForm::Button4Click() {
    picture_.Clear();
    pb1_->update();
}

void TvlGEditorForm::PasteFromClipboard() {
    const QImage image = QGuiApplication::clipboard()->image();
    // Qt answers with an empty image when the clipboard holds no picture.
    if (image.isNull()) return;
    auto bitmap = std::make_unique<rtl::TBitmapGraphic>();
    bitmap->Assign(image);
    picture_.SetGraphic(std::move(bitmap));
}

void TvlGEditorForm::keyPressEvent(QKeyEvent *event) {
    // Modifiers must match exactly, so Ctrl+Shift+V or Ctrl+Alt+V does not paste.
    const bool ctrlV = event->key() == Qt::Key_V && event->modifiers() == Qt::ControlModifier;
    const bool shiftInsert = event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier;
    if (ctrlV || shiftInsert) PasteFromClipboard();
    // The box is repainted on every key press, whether or not a paste happened.
    pb1_->update();
    // Paste keys are consumed here; all other keys go to QDialog, so Escape and Enter still close
    // the dialog.
    if (ctrlV || shiftInsert)
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

// Returns true on OK even when the picture ends up unchanged.
bool EditPicture(TvlPictureView &view) {
    TvlGEditorForm form;
    return form.OpenEditor(view) == mrOk;
}

}  // namespace vl
