#pragma once

#include <functional>
#include <string>

#include "platform/component.h"

class QWidget;

// The designer component a program puts on its main form: the designer's folders, its close
// question, whether locked commands hide their buttons, and its events. A program has at
// most one.
namespace vl {

class TvlReport;

// Replaces the Open dialog and the loading: sets the name and whether a report was opened.
using TLoadReportEvent = std::function<void(TvlReport &report, std::string &reportName, bool &opened)>;
// Replaces saving and the Save-as dialog.
using TSaveReportEvent =
    std::function<void(TvlReport &report, std::string &reportName, bool saveAs, bool &saved)>;

class TvlDesigner : public rtl::TComponent {
public:
    // Raises "You already have one TvlDesigner component" when there is one already; that
    // one stays registered.
    explicit TvlDesigner(rtl::TComponent *owner = nullptr);
    ~TvlDesigner() override;

    bool CloseQuery = true;
    bool HideDisabledButtons = true;
    std::string TemplateDir;
    std::string OpenDir;
    std::string SaveDir;
    TLoadReportEvent OnLoadReport;
    TSaveReportEvent OnSaveReport;
    // Fired at the end of every showing of the designer window (sender: the window).
    std::function<void(QWidget &designerWindow)> OnShow;
};

// The program's designer component, or null.
extern TvlDesigner *DesignerComponent;

}  // namespace vl
