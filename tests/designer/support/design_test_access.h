#pragma once

#include "designer/document/design_document.h"
#include "designer/document/selection.h"

// What the tests and benches reach inside the design document that no part of the program
// may: the undo history itself and a current object set by hand.
namespace vl {

struct TvlDesignTestAccess {
    static TvlUndoHistory &History(TvlDesignDocument &document) { return document.history_; }
    // Current when it is selected; otherwise none.
    static void SetCurrent(TvlSelection &selection, TvlView *view) {
        selection.current_ = view;
        selection.DropStaleCurrent();
    }
    // The same on a document's selection, told to its views as a new selection.
    static void SetCurrent(TvlDesignDocument &document, TvlView *view) {
        SetCurrent(document.selection_, view);
        document.SelectionChanged();
    }
};

}  // namespace vl
