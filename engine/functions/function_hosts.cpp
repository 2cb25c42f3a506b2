#include "engine/functions/function_hosts.h"

namespace vl {

namespace {

// Nobody sits at the screen: the box is answered as if Enter were pressed at once.
class TvlUnattendedDialogs : public TvlFunctionDialogs {
public:
    std::string InputBox(const std::string &, const std::string &, const std::string &initialText) override {
        return initialText;
    }
};

TvlFunctionDialogs *g_dialogs = nullptr;
TvlFunctionReport *g_report = nullptr;

}  // namespace

void SetFunctionDialogs(TvlFunctionDialogs *dialogs) {
    g_dialogs = dialogs;
}
void SetFunctionReport(TvlFunctionReport *report) {
    g_report = report;
}

TvlFunctionDialogs &FunctionDialogs() {
    static TvlUnattendedDialogs unattended;
    return g_dialogs ? *g_dialogs : unattended;
}

TvlFunctionReport *FunctionReport() {
    return g_report;
}

}  // namespace vl
