/*
 * Shows a modal about box: a panel with a picture, the program's name and version and four link
 * labels, and one default button that accepts. AboutLinkUrl turns a label's tag and text into the
 * URL it opens, and every label passes that URL to the one shared opener from UrlOpener, which a
 * test can replace before a click. The form keeps all link labels in links_ so that a mouse move
 * over any other part of the form clears their underlines. A left press outside the links and the
 * button moves the window, through the system when it can, else through the form's own drag state.
 */
#include "designer/files/about_form.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include "designer/base/designer_dialogs.h"
#include "engine/locale.h"
#include "platform/codepage.h"

namespace vl {

namespace {

constexpr char kHomePage[] = "https://tessoline.example.org";
constexpr char kHelpPage[] = "https://tessoline.example.org/help";
constexpr char kSupportMail[] = "support@tessoline.example.org";
constexpr char kBugsMail[] = "bugs@tessoline.example.org";
constexpr char kAboutPage[] = "https://tessoline.example.org/about";

QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

}  // namespace

// Mail links put "mailto:" before their text, and web links use their text as it stands. The
// picture ignores its text, which is empty, and opens the fixed about page. Any other tag gives an
// invalid empty URL, which the release handler then skips.
QUrl AboutLinkUrl(int tag, const QString &text) {
    switch (tag) {
        case kMailLinkTag:
            return QUrl("mailto:" + text);
        case kWebLinkTag:
            return QUrl(text);
        case kPictureLinkTag:
            return QUrl(kAboutPage);
        default:
            return {};
    }
}

TvlUrlOpener &UrlOpener() {
    // A function-local static, so every caller shares one opener, built on first use, and an
    // assignment through the returned reference takes effect for all links.
    static TvlUrlOpener opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

TvlLinkLabel::TvlLinkLabel(int tag, const QString &text, QWidget *parent) : QLabel(text, parent), tag_(tag) {
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // Only text links take the palette's link colour; the picture keeps the normal colours.
    if (tag != kPictureLinkTag) {
        QPalette colors = palette();
        colors.setColor(QPalette::WindowText, colors.color(QPalette::Link));
        setPalette(colors);
    }
}

void TvlLinkLabel::SetUnderlined(bool underlined) {
    // Returns early when the state already matches, because mouseMoveEvent calls this on every
    // move.
    if (Underlined() == underlined) return;
    QFont shown = font();
    shown.setUnderline(underlined);
    setFont(shown);
}

void TvlLinkLabel::mouseMoveEvent(QMouseEvent *event) {
    // Any move over a text link underlines it, but the picture never shows one. Accepting the
    // event keeps it from reaching the form, whose handler would clear the underline again.
    SetUnderlined(tag_ != kPictureLinkTag);
    event->accept();
}

void TvlLinkLabel::leaveEvent(QEvent *event) {
    SetUnderlined(false);
    QLabel::leaveEvent(event);
}

void TvlLinkLabel::mousePressEvent(QMouseEvent *event) {
    // The press is accepted for every button, so the form never sees it and never starts a window
    // drag from a link.
    event->accept();
    // pressed_ keeps a second left press from shifting the label twice.
    if (event->button() != Qt::LeftButton || pressed_) return;
    pressed_ = true;
    // The one-pixel shift right and down gives a pressed look, and the release moves the label
    // back.
    move(pos() + QPoint(1, 1));
}

void TvlLinkLabel::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    // Only a release that follows this label's own left press undoes the shift and may open the
    // link.
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    move(pos() - QPoint(1, 1));
    // A click is a press and a release on the label, as with a button.
    if (!rect().contains(event->position().toPoint())) return;
    const QUrl url = AboutLinkUrl(tag_, text());
    const auto &open = UrlOpener();
    // Nothing opens when the tag gives no URL or when the opener has been set to an empty
    // function.
    if (url.isValid() && open) open(url);
}

TvlAboutForm::TvlAboutForm(QWidget *parent) : QDialog(parent) {
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMouseTracking(true);
    auto *panelLayout = new QHBoxLayout(panel);

    // The picture is a link label with empty text, so a click on it opens the about page through
    // the same release path as the text links.
    auto *picture = new TvlLinkLabel(kPictureLinkTag, QString(), panel);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    panelLayout->addWidget(picture, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    auto *name = new QLabel(QString(kProgramName), panel);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);
    auto *version = new QLabel(QString("Version ") + kProgramVersion, panel);
    name->setMouseTracking(true);
    version->setMouseTracking(true);
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addSpacing(8);
    // The four text links are pushed first so the loop below adds only them to the text column.
    // The picture, already in panelLayout, is appended afterwards so links_ still holds all five
    // for mouseMoveEvent.
    links_.push_back(new TvlLinkLabel(kWebLinkTag, kHomePage, panel));
    links_.push_back(new TvlLinkLabel(kWebLinkTag, kHelpPage, panel));
    links_.push_back(new TvlLinkLabel(kMailLinkTag, kSupportMail, panel));
    links_.push_back(new TvlLinkLabel(kMailLinkTag, kBugsMail, panel));
    for (TvlLinkLabel *link : links_) texts->addWidget(link, 0, Qt::AlignLeft);
    links_.push_back(picture);
    panelLayout->addLayout(texts, 1);
    layout->addWidget(panel, 1);

    auto *buttons = new QHBoxLayout;
    button1_ = new QPushButton(this);
    button1_->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(button1_);
    layout->addLayout(buttons);
    QObject::connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    // The title and the button caption come from resource texts, set here once all widgets exist.
    Localize();
}

void TvlAboutForm::Localize() {
    setWindowTitle(Text(53540));
    button1_->setText(Text(55000));
}

// Plain labels and the panel leave their mouse events to the form, so a press anywhere but on a
// link or the button starts a drag.
void TvlAboutForm::mousePressEvent(QMouseEvent *event) {
    // Other buttons keep the dialog's default handling.
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    event->accept();
    QWindow *window = windowHandle();
    // startSystemMove hands the move to the window system. The form tracks the drag itself only
    // when there is no window handle or the system refuses.
    if (window != nullptr && window->startSystemMove()) return;
    dragging_ = true;
    // Example: a press 30,10 from the frame's top-left stores 30,10. With the cursor later at
    // 500,400, the window moves to 470,390, so the same point stays under the cursor.
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TvlAboutForm::mouseMoveEvent(QMouseEvent *event) {
    // A move that reaches the form is not over a text link, since a link accepts its own moves, so
    // every underline is cleared.
    for (TvlLinkLabel *link : links_) link->SetUnderlined(false);
    // The window follows the cursor only while the left button is still held.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
    event->accept();
}

void TvlAboutForm::mouseReleaseEvent(QMouseEvent *event) {
    // Ends a self-tracked drag; the next press starts a new one.
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

void ShowAboutBox(QWidget *parent) {
    // The form exists only while RunDesignerModal runs it and is destroyed when that returns.
    TvlAboutForm form(parent);
    RunDesignerModal(form);
}

}  // namespace vl
