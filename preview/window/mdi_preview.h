#pragma once

class QMdiArea;

// Previews as children of a multi-document main window. A report with MDIPreview set shows
// its preview inside the program's main window when that window is a QMainWindow whose
// central widget is a QMdiArea; a program without one shows the preview as its own window,
// as if the property were not set.
namespace vl {

class TvlPreviewForm;

// The multi-document area of the program's main window (the first top-level QMainWindow that
// has one); null when there is none.
QMdiArea *ProgramMdiArea();

// Puts the window into the area as a child in the normal state (not maximized, no saved
// placement); the child goes when the window is closed. An MDI child cannot be modal, so it
// is shown as a modeless window whatever the report's ModalPreview says.
void AddPreviewToMdiArea(TvlPreviewForm &form, QMdiArea &area);

}  // namespace vl
