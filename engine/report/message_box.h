#pragma once

#include <cstdint>
#include <string>

// The engine's message boxes. The engine links no window library, so it shows its messages
// through this seam: the program installs a box that shows real windows, tests install a fake
// that records what was shown. With none installed nothing is shown and the answer is
// mrNone, which no question takes as consent.
namespace vl {

// Buttons and icons, as the scripts' message-box constants spell them.
inline constexpr uint32_t mbOk = 0;
inline constexpr uint32_t mbOkCancel = 1;
inline constexpr uint32_t mbYesNoCancel = 3;
inline constexpr uint32_t mbYesNo = 4;
inline constexpr uint32_t mbIconError = 16;
inline constexpr uint32_t mbIconQuestion = 32;
inline constexpr uint32_t mbIconWarning = 48;
inline constexpr uint32_t mbIconInformation = 64;

// Answers (modal results).
inline constexpr int idOk = 1;
inline constexpr int idCancel = 2;
inline constexpr int idYes = 6;
inline constexpr int idNo = 7;

class TvlMessageBox {
public:
    virtual ~TvlMessageBox() = default;
    // Shows the text modally and returns the button chosen.
    virtual int Show(const std::string &text, const std::string &caption, uint32_t flags) = 0;
};

// Installs the box (not owned; null removes it) and returns the one it replaces.
TvlMessageBox *SetMessageBox(TvlMessageBox *box);
int ShowMessageBox(const std::string &text, const std::string &caption, uint32_t flags);
// The engine's error box: caption text 55206 ("Error") and the error icon.
void ShowErrorBox(const std::string &text);
// What the error box says of an error that carries no text of its own (no standard exception).
inline constexpr const char *kUnknownErrorText = "Unknown error";

}  // namespace vl
