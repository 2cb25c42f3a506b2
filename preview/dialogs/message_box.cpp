/*
 * Shows the engine's message box and input box as Qt dialogs. Show splits the flag word into a
 * button set and an icon, runs a modal QMessageBox and maps the pressed standard button back to
 * the engine's id constants. InputBox does the same for a one-line text prompt. InstallMessageBox
 * hands the engine pointers to the two file-level instances, which it then calls through.
 */
#include "preview/dialogs/message_box.h"

#include <QInputDialog>
#include <QMessageBox>

#include "platform/codepage.h"

namespace vl {

namespace {

// The buttons live in bits 0 to 3 and the icon in bits 4 to 7, so each switch below compares only
// its masked part with the mb constants.
constexpr uint32_t kButtonsMask = 0x0F;
constexpr uint32_t kIconMask = 0xF0;

// The engine ends lines with CR, CR LF or LF; the box wants LF.
QString BoxText(const std::string &text) {
    QString result = rtl::ToQString(text);
    // CR LF is folded first; in the other order each CR LF would turn into two line breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QMessageBox::Icon IconOf(uint32_t flags) {
    switch (flags & kIconMask) {
        case mbIconError:
            return QMessageBox::Critical;
        case mbIconQuestion:
            return QMessageBox::Question;
        case mbIconWarning:
            return QMessageBox::Warning;
        case mbIconInformation:
            return QMessageBox::Information;
        // An icon code that matches none of the four gives a box without an icon.
        default:
            return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(uint32_t flags) {
    switch (flags & kButtonsMask) {
        case mbOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case mbYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case mbYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        // Any other button code shows OK alone.
        default:
            return QMessageBox::Ok;
    }
}

int AnswerOf(int button, uint32_t flags) {
    switch (button) {
        case QMessageBox::Ok:
            return idOk;
        case QMessageBox::Yes:
            return idYes;
        case QMessageBox::No:
            return idNo;
        case QMessageBox::Cancel:
            return idCancel;
        default:
            // Closed without a button: Cancel where there is one, No for a plain question.
            return (flags & kButtonsMask) == mbYesNo ? idNo : idCancel;
    }
}

// These have static lifetime, so the pointers handed out by InstallMessageBox stay valid for the
// rest of the program.
TvlWidgetMessageBox messageBox;
TvlWidgetFunctionDialogs functionDialogs;

}  // namespace

int TvlWidgetMessageBox::Show(const std::string &text, const std::string &caption, uint32_t flags) {
    QMessageBox box(IconOf(flags), rtl::ToQString(caption), BoxText(text), ButtonsOf(flags));
    // exec() blocks in its own event loop until the box is closed.
    const int button = box.exec();
    return AnswerOf(button, flags);
}

std::string TvlWidgetFunctionDialogs::InputBox(const std::string &caption, const std::string &prompt,
                                               const std::string &initialText) {
    bool accepted = false;
    const QString text = QInputDialog::getText(nullptr, rtl::ToQString(caption), BoxText(prompt),
                                               QLineEdit::Normal, rtl::ToQString(initialText), &accepted);
    // A cancelled prompt returns the initial text unchanged, so the caller gets the same result as
    // when that text is accepted.
    return accepted ? rtl::FromQString(text) : initialText;
}

void InstallMessageBox() {
    SetMessageBox(&messageBox);
    SetFunctionDialogs(&functionDialogs);
}

}  // namespace vl
