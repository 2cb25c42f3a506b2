#pragma once

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designer/base/designer_dialogs.h"
#include "designer/dialogs/band_types_form.h"
#include "designer/window/install_designer.h"
#include "engine/designer_interface.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"
#include "platform/stream.h"

// What every designer test shares: the engine started over the virtual printer, settings in
// memory (kept per registry path for the whole test), the message box replaced by a recorder,
// the designer installed, and its dialog seam answered by the test.
namespace vl_test {

// A view of settings that the fixture keeps, so values written through one opening are read
// through the next, as with the files.
class SharedSettings : public rtl::TSettings {
public:
    explicit SharedSettings(rtl::TMemorySettings &store) : store_(store) {}
    std::string ReadString(const std::string &section, const std::string &ident,
                           const std::string &defaultValue) const override {
        return store_.ReadString(section, ident, defaultValue);
    }
    void WriteString(const std::string &section, const std::string &ident,
                     const std::string &value) override {
        store_.WriteString(section, ident, value);
    }
    bool ValueExists(const std::string &section, const std::string &ident) const override {
        return store_.ValueExists(section, ident);
    }
    bool SectionExists(const std::string &section) const override { return store_.SectionExists(section); }
    void EraseSection(const std::string &section) override { store_.EraseSection(section); }

private:
    rtl::TMemorySettings &store_;
};

class RecordingMessageBox : public vl::TvlMessageBox {
public:
    int Show(const std::string &text, const std::string &caption, uint32_t) override {
        shown.push_back(caption + ": " + text);
        return answer;
    }
    std::vector<std::string> shown;
    int answer = vl::idNo;
};

// Makes a designer window the one that runs for the scope, as its modal run does in the
// program: band alignment, the band rows and the object editors reach the designer through it.
class ActiveDesignerScope {
public:
    explicit ActiveDesignerScope(vl::TvlReportDesigner *designer) : previous_(vl::ActiveDesigner) {
        vl::ActiveDesigner = designer;
    }
    ~ActiveDesignerScope() { vl::ActiveDesigner = previous_; }
    ActiveDesignerScope(const ActiveDesignerScope &) = delete;
    ActiveDesignerScope &operator=(const ActiveDesignerScope &) = delete;

private:
    vl::TvlReportDesigner *previous_;
};

// The band chooser answered with `bandType`, or cancelled for a negative one; nullopt when the
// dialog is another one.
inline std::optional<int> AnswerBandChooser(QDialog &dialog, int bandType) {
    auto *chooser = dynamic_cast<vl::TvlBandTypesForm *>(&dialog);
    if (chooser == nullptr) return std::nullopt;
    if (bandType < 0) return vl::mrCancel;
    chooser->TypeButton(bandType)->click();
    return vl::mrOk;
}

class DesignerFixture : public ::testing::Test {
protected:
    DesignerFixture() : savedDialogs_(vl::DesignerDialogs()) {
        previousOpener_ = rtl::SetSettingsOpener(
            [this](const std::string &path) { return std::make_unique<SharedSettings>(settings_[path]); });
        vl::StartEngine(&printers_);
        previousBox_ = vl::SetMessageBox(&box);
        vl::InstallDesigner();
        vl::TvlDesignerDialogs &dialogs = vl::DesignerDialogs();
        dialogs.OpenFile = [](QWidget *, vl::TvlFileDialogRequest &) { return std::string(); };
        dialogs.SaveFile = [](QWidget *, vl::TvlFileDialogRequest &) { return std::string(); };
        dialogs.ChooseColor = [this](QWidget *, vl::TColorValue &color) {
            ++colorDialogRuns;
            if (!colorAnswer) return false;
            color = *colorAnswer;
            return true;
        };
        dialogs.ChooseFont = [](QWidget *, QFont &) { return false; };
        dialogs.RunModal = [this](QDialog &form) { return runModal ? runModal(form) : vl::mrCancel; };
    }

    ~DesignerFixture() override {
        vl::DesignerDialogs() = savedDialogs_;
        report_.reset();
        vl::MasterReport = nullptr;
        vl::CurrentReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::UninstallDesigner();
        vl::SetMessageBox(previousBox_);
        vl::StopEngine();
        rtl::SetSettingsOpener(previousOpener_);
    }

    // A report with `pageCount` pages named Page1.., made the engine's MasterReport.
    vl::TvlReport &MakeReport(int pageCount = 1) {
        report_ = std::make_unique<vl::TvlReport>();
        report_->Pages().Clear();
        for (int i = 1; i <= pageCount; ++i) report_->Pages().Add()->Name = "Page" + std::to_string(i);
        vl::MasterReport = report_.get();
        return *report_;
    }

    // A one-page report whose page holds one text object, "Memo1".
    vl::TvlReport &MakeReportWithOneText() {
        vl::TvlReport &report = MakeReport();
        auto memo = std::make_unique<vl::TvlMemoView>();
        memo->Name = "Memo1";
        memo->SetBounds(20, 30, 100, 18);
        report.Pages().Page(0)->Add(std::move(memo));
        return report;
    }

    // The template as the writer saves it: equal bytes, equal templates.
    static std::vector<uint8_t> TemplateBytes(vl::TvlReport &report) {
        rtl::TMemoryStream stream;
        report.SaveToStream(stream);
        return stream.Bytes();
    }

    // The settings stored below a registry path.
    rtl::TMemorySettings &Settings(const std::string &path) { return settings_[path]; }

    // Runs `body` on the running modal designer once the event loop has started.
    static void WhenDesignerRuns(std::function<void(vl::TvlReportDesigner &designer)> body) {
        QTimer::singleShot(0, [body] {
            if (vl::ActiveDesigner != nullptr) body(*vl::ActiveDesigner);
        });
    }

    RecordingMessageBox box;
    std::optional<vl::TColorValue> colorAnswer;
    int colorDialogRuns = 0;
    std::function<int(QDialog &)> runModal;
    std::unique_ptr<vl::TvlReport> report_;

private:
    std::map<std::string, rtl::TMemorySettings> settings_;
    rtl::SettingsOpener previousOpener_;
    rtl::FakePrinterSystem printers_;
    vl::TvlMessageBox *previousBox_ = nullptr;
    vl::TvlDesignerDialogs savedDialogs_;
};

}  // namespace vl_test
