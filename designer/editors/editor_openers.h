#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/designer_interface.h"

class QWidget;

// The object dialogs the designer's editor routines open: each is made for one call and freed
// after it. An opener left empty opens nothing, so the routine does nothing.
namespace vl {

class TvlView;

struct TvlEditorOpeners {
    // Editors shown through TvlObjEditorForm::OpenEditor.
    std::function<std::unique_ptr<TvlObjEditorForm>()> BandEditor;
    std::function<std::unique_ptr<TvlObjEditorForm>()> CrossBandEditor;
    std::function<std::unique_ptr<TvlObjEditorForm>()> PictureEditor;
    // The group condition of a group-header band.
    std::function<void(TvlView &band)> GroupEditor;
    // The tag dialog on the object's Tag.
    std::function<void(TvlView &view)> Attributes;
    // The restrictions dialog started from these bits: the seven bits chosen on OK, nothing
    // when cancelled.
    std::function<std::optional<uint16_t>(uint16_t startBits)> Restrictions;
    // The highlight dialog on the selected text objects.
    std::function<void()> Highlight;
};

// Runs handler on a double click into the widget or any of its children.
void OnDoubleClick(QWidget &widget, std::function<void()> handler);

}  // namespace vl
