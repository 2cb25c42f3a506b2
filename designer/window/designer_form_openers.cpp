/*
 * Fills the window's EditorOpeners table, through which the editor routines open the object
 * dialogs. Openers that need the report dictionary capture the window and read ReportDictionary
 * each time they are called, not when the table is filled.
 */
#include <memory>

#include "designer/dialogs/band_editors.h"
#include "designer/dialogs/cross_band_editor.h"
#include "designer/dialogs/object_dialogs.h"
#include "designer/dialogs/picture_editor.h"
#include "designer/window/designer_form.h"
#include "engine/objects/band_view.h"

// The object dialogs the designer window's editor routines open.
namespace vl {

void TvlDesignerForm::FillEditorOpeners() {
    EditorOpeners.BandEditor = [this] { return std::make_unique<TvlBandEditorForm>(ReportDictionary()); };
    EditorOpeners.CrossBandEditor = [this] {
        return std::make_unique<TvlVBandEditorForm>(ReportDictionary());
    };
    EditorOpeners.PictureEditor = [] { return std::make_unique<TvlGEditorForm>(); };
    EditorOpeners.GroupEditor = [](TvlView &view) {
        // Views that are not bands are ignored.
        if (auto *band = dynamic_cast<TvlBandView *>(&view)) EditGroupCondition(*band);
    };
    EditorOpeners.Attributes = [this](TvlView &view) { EditTag(view, ReportDictionary()); };
    // Returns nothing when the dialog is cancelled, otherwise the edited bits.
    EditorOpeners.Restrictions = [](uint16_t startBits) -> std::optional<uint16_t> {
        uint16_t bits = startBits;
        if (!AskRestrictions(bits)) return std::nullopt;
        return bits;
    };
    EditorOpeners.Highlight = [this] { HlB1Click(); };
}

}  // namespace vl
