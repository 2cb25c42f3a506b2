#pragma once

#include "designer/document/design_document.h"

// What the tests and benches reach inside the design document that no part of the program
// may: the undo history itself.
namespace vl {

struct TvlDesignTestAccess {
    static TvlUndoHistory &History(TvlDesignDocument &document) { return document.history_; }
};

}  // namespace vl
