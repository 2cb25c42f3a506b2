#pragma once

#include <QString>

// The memo's clipboard commands over a clipboard that holds text only. The view passes the
// system clipboard; tests pass their own.
namespace vl {

class TvlMemoModel;

class TvlMemoClipboard {
public:
    virtual ~TvlMemoClipboard() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString &text) = 0;
};

// The system clipboard (QClipboard). Text goes out with LF line ends, the form this desktop
// uses; text coming in may end its lines with CR LF, LF or CR.
TvlMemoClipboard &SystemMemoClipboard();

// Copy needs a selection; Cut also needs the memo to be writable; Paste replaces the
// selection with the clipboard's text.
void CopyToClipboard(const TvlMemoModel &memo, TvlMemoClipboard &clipboard);
void CutToClipboard(TvlMemoModel &memo, TvlMemoClipboard &clipboard);
void PasteFromClipboard(TvlMemoModel &memo, const TvlMemoClipboard &clipboard);

}  // namespace vl
