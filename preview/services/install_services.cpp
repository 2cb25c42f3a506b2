#include "preview/services/install_services.h"

#include <string>

#include "engine/page/page_form.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/printer.h"
#include "preview/services/dialog_form.h"
#include "preview/services/page_form.h"
#include "preview/services/printer_properties_form.h"

namespace vl {

void InstallPreviewServices() {
    CreateDialogForm();
    PrinterPropertiesDialogHook = RunPrinterPropertiesDialog;
    PageFormClass = MakeDialogPageForm;
    // Every caller checks the address already; checking again here keeps any new caller from
    // handing the desktop a local file or program.
    OpenLinkHook = [](const std::string &url) {
        const std::string safe = SafeLinkUrl(url);
        if (!safe.empty()) OpenLinkWithDesktop(safe);
    };
}

}  // namespace vl
