#pragma once

#include <QWidget>

#include "engine/objects/control.h"

// The engine's hidden form "DialogForm", 10 x 10 pixels at (-100, -100), off every screen: the
// controls of dialog pages belong to it while they are designed or painted, and a control's
// name must not be the name of one of its components.
namespace vl {

class TvlHiddenDialogForm : public QWidget, public TvlDialogForm {
public:
    TvlHiddenDialogForm();

    bool IsVisible() const override { return isVisible(); }
    void Show() override { show(); }
    bool HasComponent(const std::string &name) const override;
};

// Makes the form and hands it to the engine (DialogForm); it lives until the program quits.
// A second call keeps the form there is.
void CreateDialogForm();

}  // namespace vl
