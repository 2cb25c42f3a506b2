#pragma once

#include <QColor>
#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/designer_interface.h"
#include "engine/engine_texts.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"
#include "engine/picture/picture_view.h"
#include "engine/printer/global_printer.h"
#include "engine/progress/dialog_seams.h"
#include "engine/progress/headless_dialogs.h"
#include "engine/registration.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/view/view_links.h"
#include "platform/imaging/bitmap_graphic.h"
#include "platform/printing/fake_printer_system.h"
#include "tests/engine/view/view_test_support.h"

// Report fixtures: a print system with one laser printer (the virtual printer after it), a
// message box that records what it was asked to show, a scripted password prompt, and the
// engine globals a template read changes put back after every test.
namespace vl_test {

struct ShownMessage {
    std::string text;
    std::string caption;
    uint32_t flags = 0;
};

class RecordingMessageBox : public vl::TvlMessageBox {
public:
    int Show(const std::string &text, const std::string &caption, uint32_t flags) override {
        shown.push_back({text, caption, flags});
        return answer;
    }

    std::vector<ShownMessage> shown;
    int answer = vl::idOk;
};

inline rtl::FakePrinter ReportTestLaser() {
    rtl::FakePrinter printer;
    printer.name = "Laser";
    printer.papers = {{9, "A4", 2100, 2970}, {27, "Envelope DL", 1100, 2200}};
    printer.bins = {{1, "Upper tray"}};
    printer.dpi = 600;
    return printer;
}

class ReportFixture {
protected:
    ReportFixture()
        : master_(vl::MasterReport),
          current_(vl::CurrentReport),
          page_(vl::CurrentPage),
          documentMode_(vl::DocumentMode),
          streamVersion_(vl::StreamFormatVersion),
          errorFlag_(vl::ErrorFlag),
          errorMessage_(vl::ErrorMessage),
          viewLinks_(vl::ViewLinks),
          pageLinks_(vl::PageLinks),
          designerClass_(vl::DesignerFormClass),
          reportLinks_(vl::ReportLinks),
          activeDesigner_(vl::ActiveDesigner),
          addInCount_(vl::AddInObjects.Count()),
          printers_({ReportTestLaser()}) {
        vl::LoadEngineTexts();
        // The name checks of the report model, as StartEngine links them; put back afterwards.
        vl::LinkReportModel();
        vl::StartPrinterLayer(&printers_);
        previousBox_ = vl::SetMessageBox(&box);
    }
    ~ReportFixture() {
        vl::SetMessageBox(previousBox_);
        vl::SetPasswordPromptFactory({});
        while (vl::AddInObjects.Count() > addInCount_) vl::AddInObjects.Delete(vl::AddInObjects.Count() - 1);
        vl::StopPrinterLayer();
        vl::MasterReport = master_;
        vl::CurrentReport = current_;
        vl::CurrentPage = page_;
        vl::DocumentMode = documentMode_;
        vl::StreamFormatVersion = streamVersion_;
        vl::ErrorFlag = errorFlag_;
        vl::ErrorMessage = errorMessage_;
        vl::ViewLinks = viewLinks_;
        vl::PageLinks = pageLinks_;
        vl::DesignerFormClass = designerClass_;
        vl::ReportLinks = reportLinks_;
        vl::ActiveDesigner = activeDesigner_;
    }
    ReportFixture(const ReportFixture &) = delete;
    ReportFixture &operator=(const ReportFixture &) = delete;

    // The password prompt answers with the text (OK), or cancels without one; the returned
    // prompt counts how often it was asked.
    std::shared_ptr<int> AnswerPasswordWith(std::optional<std::string> answer) {
        auto asks = std::make_shared<int>(0);
        vl::SetPasswordPromptFactory([answer, asks]() {
            ++*asks;
            return std::make_unique<vl::TvlCannedPasswordPrompt>(answer);
        });
        return asks;
    }

    // Registers TestView under the class name, as an add-in unit would.
    static void RegisterTestView(const std::string &className) {
        vl::TvlAddInObjectInfo info;
        info.ClassName = className;
        info.Create = [className]() {
            auto *view = new TestView;
            view->className = className;
            return view;
        };
        vl::AddInObjects.Add(std::move(info));
    }

    RecordingMessageBox box;

private:
    vl::TvlReport *master_;
    vl::TvlReport *current_;
    vl::TvlPage *page_;
    uint8_t documentMode_;
    uint8_t streamVersion_;
    bool errorFlag_;
    std::string errorMessage_;
    vl::TvlViewLinks viewLinks_;
    vl::TvlPageLinks pageLinks_;
    vl::TvlDesignerFactory designerClass_;
    vl::TvlReportLinks reportLinks_;
    vl::TvlReportDesigner *activeDesigner_;
    int addInCount_;
    rtl::FakePrinterSystem printers_;
    vl::TvlMessageBox *previousBox_ = nullptr;
};

// The bytes a template writer produced, taken from a memory stream.
inline std::vector<uint8_t> TemplateBytes(vl::TvlReport &report) {
    rtl::TMemoryStream stream;
    report.SaveToStream(stream);
    return stream.Bytes();
}

// A picture object "Picture1" at 400,10 (40 x 20) holding a 4 x 3 bitmap of one colour.
inline void AddSmallBitmapPicture(vl::TvlPage &page) {
    auto picture = std::make_unique<vl::TvlPictureView>();
    picture->Name = "Picture1";
    picture->SetBounds(400, 10, 40, 20);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(200, 100, 50));
    auto bitmap = std::make_unique<rtl::TBitmapGraphic>();
    bitmap->Assign(image);
    picture->Picture.SetGraphic(std::move(bitmap));
    page.Add(std::move(picture));
}

inline bool LoadTemplateBytes(vl::TvlReport &report, const std::vector<uint8_t> &bytes) {
    rtl::TMemoryStream stream(bytes);
    return report.LoadFromStream(stream);
}

}  // namespace vl_test
