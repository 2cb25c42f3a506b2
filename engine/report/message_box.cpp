/*
 * Keeps the single installed box in a file-local pointer: SetMessageBox swaps it, ShowMessageBox
 * forwards to it, and ShowErrorBox adds the localized error caption and the error icon.
 */
#include "engine/report/message_box.h"

#include "engine/designer_interface.h"
#include "engine/locale.h"

namespace vl {

namespace {

constexpr int kErrorCaptionTextId = 55206;

TvlMessageBox *installedBox = nullptr;

}  // namespace

TvlMessageBox *SetMessageBox(TvlMessageBox *box) {
    TvlMessageBox *previous = installedBox;
    installedBox = box;
    return previous;
}

int ShowMessageBox(const std::string &text, const std::string &caption, uint32_t flags) {
    return installedBox ? installedBox->Show(text, caption, flags) : mrNone;
}

void ShowErrorBox(const std::string &text) {
    ShowMessageBox(text, LoadResourceText(kErrorCaptionTextId), mbIconError);
}

}  // namespace vl
