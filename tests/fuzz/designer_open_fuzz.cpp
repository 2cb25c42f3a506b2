#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "designer/base/designer_dialogs.h"
#include "designer/window/designer_form.h"
#include "designer/window/install_designer.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"
#include "tests/fuzz/fuzz_support.h"

// Opens arbitrary bytes in the designer window as File > Open does, then selects every object
// of the page shown, copies, pastes, undoes, redoes and saves, with the window drawing after
// each command. A refused file is a clean outcome (the window shows its error and goes on); a
// crash, undefined behaviour, a read of a freed page, a hang or an allocation the input did
// not pay for is a fault.
namespace {

// Answers every question with No and shows nothing.
class SilentMessageBox : public vl::TvlMessageBox {
public:
    int Show(const std::string &, const std::string &, uint32_t) override { return vl::idNo; }
};

// One designer window for the whole run: the program, too, opens file after file in one.
class DesignerSession {
public:
    DesignerSession() : opened_(".vlf"), saved_("_saved.vlf") {
        static int argc = 1;
        static char name[] = "designer_open_fuzz";
        static char *argv[] = {name, nullptr};
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        rtl::SetSettingsOpener([](const std::string &) { return std::make_unique<rtl::TMemorySettings>(); });
        vl::StartEngine(&printers_);
        vl::SetMessageBox(&box_);
        vl::InstallDesigner();
        vl::TvlDesignerDialogs &dialogs = vl::DesignerDialogs();
        dialogs.OpenFile = [this](QWidget *, vl::TvlFileDialogRequest &request) {
            request.TypeIndex = 1;
            return openName_;
        };
        // An unreadable file leaves an untitled template, which Save asks a name for.
        dialogs.SaveFile = [this](QWidget *, vl::TvlFileDialogRequest &request) {
            request.TypeIndex = 1;
            return saveName_;
        };
        dialogs.RunModal = [](QDialog &) { return vl::mrCancel; };
        report_ = std::make_unique<vl::TvlReport>();
        report_->Pages().Add()->MakeUniqueName();
        vl::MasterReport = report_.get();
        form_ = std::make_unique<vl::TvlDesignerForm>(vl::MasterReport, true);
        form_->resize(800, 600);
        form_->show();
        QApplication::processEvents();
    }

    void Run(const uint8_t *data, std::size_t size) {
        openName_ = opened_.Write(data, size);
        saveName_ = saved_.Write(nullptr, 0);
        form_->SetModified(false);
        using Form = vl::TvlDesignerForm;
        for (void (Form::*command)() :
             {&Form::FileBtn2Click, &Form::SelAllBClick, &Form::CopyBClick, &Form::PstBClick,
              &Form::UndoBClick, &Form::RedoBClick, &Form::FileBtn3Click}) {
            // The window's handlers show their errors; called directly, they raise them.
            try {
                (form_.get()->*command)();
            } catch (const std::exception &) {
            }
            QApplication::processEvents();
        }
    }

private:
    rtl::FakePrinterSystem printers_;
    SilentMessageBox box_;
    vl_fuzz::ScratchFile opened_;
    vl_fuzz::ScratchFile saved_;
    std::string openName_;
    std::string saveName_;
    std::unique_ptr<vl::TvlReport> report_;
    std::unique_ptr<vl::TvlDesignerForm> form_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    // Never destroyed: the process ends inside the fuzzer, after Qt's own globals.
    static DesignerSession *session = new DesignerSession;
    session->Run(data, size);
    return 0;
}
