#pragma once

#include <QDialog>
#include <memory>

#include "engine/designer_interface.h"
#include "engine/page/page_form.h"
#include "preview/controls/frame_watch.h"
#include "preview/controls/placement.h"

// The form of a dialog page as the user sees it during a run: the page's caption, colour,
// bounds, border and position, and the controls of its control objects placed on it.
namespace vl {

class TvlDialogPageForm : public QDialog, public TvlPageForm {
public:
    explicit TvlDialogPageForm(QWidget *parent = nullptr);

    bool IsVisible() const override { return isVisible(); }
    void Show() override { show(); }
    // Compared without regard to case, as component names are.
    bool HasComponent(const std::string &name) const override;

    void SetBorderStyle(uint8_t style) override;
    void SetCaption(const std::string &caption) override;
    void SetColor(TColorValue color) override;
    // Left and top place the window's frame; width and height are its client area's size. The
    // whole window, frame included, keeps to the screen that holds the form's centre, however
    // large or far off the page claims it is.
    void SetBoundsPx(int leftPx, int topPx, int widthPx, int heightPx) override;
    void SetPosition(uint8_t position) override;
    int ModalResult() const override { return modalResult_; }
    // A result other than mrNone closes the form while it is shown, as a button with a modal
    // result does.
    void SetModalResult(int result) override;
    int ShowModal() override;

    uint8_t BorderStyle() const { return borderStyle_; }
    uint8_t Position() const { return position_; }

    // Closing the window, Escape and reject() answer mrCancel.
    void done(int result) override;

private:
    void ApplyPlacement();

    uint8_t borderStyle_ = bsDialog;
    uint8_t position_ = poScreenCenter;
    TvlFormBounds bounds_{220, 120, 380, 300};
    int modalResult_ = mrNone;
    // Placed again once the window system has framed the form.
    TvlFrameWatch frameWatch_{*this, [this] { ApplyPlacement(); }};
};

// The factory the engine calls for each dialog page of a run.
std::unique_ptr<TvlPageForm> MakeDialogPageForm();

}  // namespace vl
