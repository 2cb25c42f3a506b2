#pragma once

// The key table of the preview window, apart from the window so it can be read and tested
// as a table. Letters go with Ctrl only; a key the table does not handle is left to the
// focused control, every handled key is consumed.
namespace vl {

enum class TvlPreviewKeyCommand {
    NotHandled,
    Consumed,  // taken, nothing happens
    LineUp,
    LineDown,
    LineLeft,
    LineRight,
    ScreenUp,
    ScreenDown,
    PreviousPage,
    NextPage,
    Top,
    LastPage,
    ZoomMenu,
    Close,
    FindNext,
    Open,
    Save,
    Find,
    Print,
    EditPage,
};

// The command of a key (a Qt::Key value) with or without Ctrl. Print and EditPage are
// returned whatever the window's state; the window consumes them when unavailable.
TvlPreviewKeyCommand PreviewKeyCommand(int key, bool ctrl);

}  // namespace vl
