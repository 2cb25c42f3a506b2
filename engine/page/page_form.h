#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/colors.h"
#include "engine/objects/control.h"

// The form a dialog page shows during a run. The engine links no widgets: the windowing layer
// implements this interface and registers a factory for it; without a factory a dialog page
// only runs its script.
namespace vl {

// Dialog form border styles and positions as pages store them.
inline constexpr uint8_t bsSizeable = 2;
inline constexpr uint8_t bsDialog = 3;
inline constexpr uint8_t poDesigned = 0;
inline constexpr uint8_t poScreenCenter = 4;

class TvlPageForm : public TvlDialogForm {
public:
    virtual void SetBorderStyle(uint8_t style) = 0;
    virtual void SetCaption(const std::string &caption) = 0;
    virtual void SetColor(TColorValue color) = 0;
    virtual void SetBoundsPx(int leftPx, int topPx, int widthPx, int heightPx) = 0;
    virtual void SetPosition(uint8_t position) = 0;
    // The modal result the page script set (script name MODALRESULT); mrNone when unset.
    virtual int ModalResult() const = 0;
    virtual void SetModalResult(int result) = 0;
    // Shows the form modally; the result with which it was closed.
    virtual int ShowModal() = 0;
};

using TvlPageFormFactory = std::function<std::unique_ptr<TvlPageForm>()>;

// Set by the windowing layer at start-up; empty in the engine alone.
extern TvlPageFormFactory PageFormClass;

}  // namespace vl
