#pragma once

#include <string>

#include "engine/functions/function_hosts.h"
#include "engine/report/message_box.h"

// The engine's message box and the INPUT function's box as windows on the screen.
namespace vl {

class TvlWidgetMessageBox : public TvlMessageBox {
public:
    // The flags' low four bits choose the buttons, the next four the icon; the answer is the
    // button chosen, idCancel (or idNo without Cancel) when the box is closed.
    int Show(const std::string &text, const std::string &caption, uint32_t flags) override;
};

class TvlWidgetFunctionDialogs : public TvlFunctionDialogs {
public:
    std::string InputBox(const std::string &caption, const std::string &prompt,
                         const std::string &initialText) override;
};

// Installs both for the rest of the program; the program calls it once at start-up, after
// the application object exists.
void InstallMessageBox();

}  // namespace vl
