#include <QKeyEvent>
#include <QScrollBar>

#include "engine/report/report.h"
#include "preview/window/preview_form.h"

// The commands of the preview window: keys, open, save, print, page setup, find, page
// editing, help and close. Those still empty are placed here, named as the toolbar and the
// menu call them, so that each can be filled in without touching the window's layout.
namespace vl {

void TvlPreviewForm::LoadBtnClick() {}

void TvlPreviewForm::SaveBtnClick() {}

void TvlPreviewForm::PrintBtnClick() {}

void TvlPreviewForm::PageSetupBtnClick() {}

void TvlPreviewForm::FindBtnClick() {}

void TvlPreviewForm::FindNext() {}

void TvlPreviewForm::EditBtnClick() {}

void TvlPreviewForm::NewPageBtnClick() {}

void TvlPreviewForm::DelPageBtnClick() {}

void TvlPreviewForm::HelpBtnClick() {}

void TvlPreviewForm::ExitBtnClick() {
    if (Report() == nullptr) return;
    if (Report()->ModalPreview) {
        accept();
    } else {
        close();
    }
}

bool TvlPreviewForm::FormKeyDown(QKeyEvent *) {
    return false;
}

void TvlPreviewForm::WheelScrollUp() {
    VScrollBar()->setValue(VScrollBar()->value() - VScrollBar()->singleStep() * WheelFactor);
}

void TvlPreviewForm::WheelScrollDown() {
    VScrollBar()->setValue(VScrollBar()->value() + VScrollBar()->singleStep() * WheelFactor);
}

}  // namespace vl
