#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/designer_dialogs.h"
#include "designer/canvas/designer_page.h"
#include "designer/dialogs/band_types_form.h"
#include "designer/editors/text_editor_base.h"
#include "designer/window/designer_form.h"
#include "designer/window/install_designer.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_types.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/printer/printer.h"
#include "engine/printing/print_job.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/printing/qt_printer_system.h"
#include "platform/settings.h"
#include "preview/controls/speed_button.h"
#include "preview/controls/toolbar_items.h"
#include "preview/window/install_preview.h"
#include "preview/window/preview_dialogs.h"
#include "preview/window/preview_form.h"
#include "preview/window/print_form.h"
#include "shell/main_form.h"
#include "tests/designer/support/designer_fixture.h"
#include "tools/envelopes/envelope_template.h"

// The designer as a person uses it, started from the launcher as the program starts it: objects
// are inserted with the toolbar and the mouse, edited in the memo editor, saved and opened with
// the keys, and previewed; the envelope a person addresses in the designer is what the launcher
// then previews and prints. The designer's dialogs are answered through its dialog seam.
namespace {

// A text object as the test compares it across a save and an open.
struct TextSeen {
    std::string name;
    QRect bounds;
    std::string text;
    bool operator==(const TextSeen &) const = default;
};

std::ostream &operator<<(std::ostream &out, const TextSeen &seen) {
    return out << seen.name << " (" << seen.bounds.x() << ", " << seen.bounds.y() << ", "
               << seen.bounds.width() << " x " << seen.bounds.height() << ") \"" << seen.text << "\"";
}

QRect BoundsOf(const vl::TvlView &view) {
    return {view.Left, view.Top, view.Width, view.Height};
}

std::vector<TextSeen> ObjectsOf(const vl::TvlPage &page) {
    std::vector<TextSeen> seen;
    for (int i = 0; i < page.Count(); ++i) {
        const vl::TvlView &view = *page.Object(i);
        const auto *memo = dynamic_cast<const vl::TvlMemoView *>(&view);
        seen.push_back({view.Name, BoundsOf(view), memo ? memo->Memo.Text() : std::string()});
    }
    return seen;
}

// The texts of the first prepared page, each with its place.
std::vector<TextSeen> PreparedTexts(vl::TvlEMFPages &pages) {
    if (pages.Count() == 0) return {};
    pages.BuildPage(0);
    const vl::TvlPage *page = pages.PageRec(0).Page.get();
    std::vector<TextSeen> seen;
    if (page == nullptr) return seen;
    for (const TextSeen &object : ObjectsOf(*page))
        if (!object.text.empty()) seen.push_back(object);
    return seen;
}

QString RunTool(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class DesignerEndToEndTest : public ::testing::Test {
protected:
    DesignerEndToEndTest()
        : previousFolder_(QDir::currentPath()),
          savedDialogs_(vl::DesignerDialogs()),
          savedPreviewDialogs_(vl::PreviewDialogs()) {}

    // The engine over the given printers, settings in memory, the preview window and the
    // designer installed, the launcher's folder with "Vlf" current.
    void Start(rtl::PrinterSystem *printers) {
        previousOpener_ = rtl::SetSettingsOpener([this](const std::string &path) {
            return std::make_unique<vl_test::SharedSettings>(settings_[path]);
        });
        vl::StartEngine(printers);
        started_ = true;
        vl::InstallPreviewWindow();
        previousBox_ = vl::SetMessageBox(&box_);
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkdir("Vlf"));
        QDir::setCurrent(folder_.path());
        vl::InstallDesigner();
        vl::TvlDesignerDialogs &dialogs = vl::DesignerDialogs();
        dialogs.SaveFile = [this](QWidget *, vl::TvlFileDialogRequest &) {
            ++saveDialogs_;
            return saveAnswer_;
        };
        dialogs.OpenFile = [this](QWidget *, vl::TvlFileDialogRequest &) { return openAnswer_; };
        dialogs.RunModal = [this](QDialog &form) { return AnswerDialog(form); };
    }

    ~DesignerEndToEndTest() override {
        QDir::setCurrent(previousFolder_);
        if (!started_) return;
        vl::DesignerDialogs() = savedDialogs_;
        vl::PreviewDialogs() = savedPreviewDialogs_;
        vl::MasterReport = vl::CurrentReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::UninstallDesigner();
        vl::SetMessageBox(previousBox_);
        vl::StopEngine();
        rtl::SetSettingsOpener(previousOpener_);
    }

    // The band-type chooser takes "Report title"; the memo editor takes memoAnswer_.
    int AnswerDialog(QDialog &form) {
        if (auto *chooser = dynamic_cast<vl::TvlBandTypesForm *>(&form)) {
            chooser->TypeButton(vl::btReportTitle)->click();
            return vl::mrOk;
        }
        if (auto *editor = dynamic_cast<vl::TvlTextEditorBase *>(&form)) {
            memoShown_ = editor->M1()->toPlainText();
            editor->M1()->setPlainText(memoAnswer_);
            editor->OkBtnClick();
            return editor->result();
        }
        unexpectedDialogs_.push_back(form.metaObject()->className());
        return vl::mrCancel;
    }

    static void Send(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                     Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // The pointer comes over the point, as it does before any click.
    static void Click(QWidget *target, QPoint at) {
        Send(target, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        Send(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    static void DoubleClick(QWidget *target, QPoint at) {
        Click(target, at);
        Send(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Send(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    static QPoint Centre(const vl::TvlView &view) {
        return {view.Left + view.Width / 2, view.Top + view.Height / 2};
    }
    static void Key(vl::TvlDesignerForm &designer, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The window's shortcuts act in the active window, which the offscreen platform makes
        // active only when its events are delivered.
        designer.activateWindow();
        QApplication::processEvents();
        QTest::keyClick(&designer, key, modifiers);
    }

    // Clicks the launcher's design picture; `inside` runs in the designer once it shows.
    static void RunDesigner(vl::TFormMain &form, const std::function<void(vl::TvlDesignerForm &)> &inside) {
        QWidget *picture = form.childAt(100, 100);
        ASSERT_NE(picture, nullptr);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto *designer = dynamic_cast<vl::TvlDesignerForm *>(vl::ActiveDesigner);
            if (designer == nullptr) return;
            ran = true;
            inside(*designer);
            // Whatever the steps left open, the window goes (a failed step must not hang).
            if (vl::ActiveDesigner == designer) designer->ExitBClick();
        });
        Click(picture, {10, 10});
        EXPECT_TRUE(ran) << "the design picture opened no designer";
        EXPECT_EQ(vl::ActiveDesigner, nullptr);
    }

    // Runs `command`, which opens a preview; the preview's first page is read, `inside` runs in
    // the preview, and the preview is closed from the event loop, as a person closes it.
    static std::vector<TextSeen> SeePreview(const std::function<void()> &command, int *pages = nullptr,
                                            const std::function<void(vl::TvlPreviewForm &)> &inside = {}) {
        std::vector<TextSeen> seen;
        bool opened = false;
        // Looked for until it shows: the command may run the event loop before it opens it.
        QTimer poll;
        poll.setInterval(10);
        int tries = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (++tries > 1000) poll.stop();
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *preview = dynamic_cast<vl::TvlPreviewForm *>(widget);
                if (preview == nullptr || !preview->isVisible()) continue;
                opened = true;
                poll.stop();
                if (vl::TvlEMFPages *held = preview->HeldPages()) {
                    if (pages != nullptr) *pages = held->Count();
                    seen = PreparedTexts(*held);
                }
                if (inside) inside(*preview);
                preview->close();
            }
        });
        poll.start();
        command();
        poll.stop();
        QApplication::processEvents();
        EXPECT_TRUE(opened) << "no preview opened";
        return seen;
    }

    static vl::TvlSpeedButton *LauncherButton(vl::TFormMain &form, const QString &caption) {
        for (QWidget *child : form.findChildren<QWidget *>()) {
            auto *button = dynamic_cast<vl::TvlSpeedButton *>(child);
            if (button != nullptr && button->Caption() == caption) return button;
        }
        return nullptr;
    }

    void WriteTemplates() {
        vl::TvlReport writer;
        for (const vl_envelopes::EnvelopeSize &size : vl_envelopes::kEnvelopeSizes) {
            vl_envelopes::FillEnvelopeTemplate(writer, size);
            writer.SaveToFile(QString("Vlf/%1.vlf").arg(size.Number).toStdString());
        }
    }

    vl_test::RecordingMessageBox box_;
    std::string saveAnswer_;
    std::string openAnswer_;
    int saveDialogs_ = 0;
    QString memoAnswer_;
    QString memoShown_;
    std::vector<std::string> unexpectedDialogs_;

private:
    std::map<std::string, rtl::TMemorySettings> settings_;
    QTemporaryDir folder_;
    QString previousFolder_;
    vl::TvlDesignerDialogs savedDialogs_;
    vl::TvlPreviewDialogs savedPreviewDialogs_;
    rtl::SettingsOpener previousOpener_;
    vl::TvlMessageBox *previousBox_ = nullptr;
    bool started_ = false;
    std::unique_ptr<rtl::FakePrinterSystem> fakePrinters_;

protected:
    // The engine over these fake printers (none by default), the first of them the system's
    // default.
    rtl::FakePrinterSystem &StartOverPrinters(std::vector<rtl::FakePrinter> printers = {}) {
        fakePrinters_ = std::make_unique<rtl::FakePrinterSystem>(std::move(printers));
        Start(fakePrinters_.get());
        return *fakePrinters_;
    }
};

// A new template gets a report title band and a text object in it, is saved with Ctrl+S and
// opened again with Ctrl+O in a second run, previewed with Ctrl+P, and prepared by the launcher's
// report from the file.
TEST_F(DesignerEndToEndTest, InsertSaveOpenAndPreviewATemplate) {
    StartOverPrinters();
    vl::TFormMain form;
    form.Report().ShowProgress = false;
    std::vector<TextSeen> designed;
    QRect bandPlace;

    // First run: the empty template.
    saveAnswer_ = "Vlf/e2e.vlf";
    memoAnswer_ = "Hello [PAGE#]";
    RunDesigner(form, [&](vl::TvlDesignerForm &designer) {
        EXPECT_TRUE(designer.FirstInstance);
        vl::TvlDesignerPage *canvas = designer.PageCanvas();
        ASSERT_NE(canvas, nullptr);
        ASSERT_EQ(canvas->Page()->Count(), 0);

        Click(designer.Button("OB3"), {5, 5});
        Click(canvas, {40, 60});
        ASSERT_EQ(canvas->Page()->Count(), 1) << "no band was inserted";
        const vl::TvlView &band = *canvas->Page()->Object(0);
        EXPECT_EQ(band.TypeCode, vl::otBand);
        EXPECT_EQ(band.FrameTyp, vl::btReportTitle);
        bandPlace = BoundsOf(band);

        Click(designer.Button("OB2"), {5, 5});
        Click(canvas, {band.Left + 20, band.Top + 1});
        ASSERT_EQ(canvas->Page()->Count(), 2) << "no text object was inserted";
        designed = ObjectsOf(*canvas->Page());

        Key(designer, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QFileInfo::exists("Vlf/e2e.vlf"));
        EXPECT_TRUE(designer.windowTitle().endsWith("e2e.vlf")) << designer.windowTitle().toStdString();
        designer.ExitBClick();
    });
    ASSERT_EQ(designed.size(), 2u);
    EXPECT_EQ(designed[1].text, "Hello [PAGE#]\r\n");
    EXPECT_TRUE(bandPlace.contains(designed[1].bounds.topLeft())) << designed[1];
    EXPECT_EQ(saveDialogs_, 1);
    EXPECT_TRUE(box_.shown.empty()) << box_.shown.front();

    // Second run: the file opened again, previewed, and left as it was.
    openAnswer_ = "Vlf/e2e.vlf";
    std::vector<TextSeen> previewed;
    int previewPages = 0;
    RunDesigner(form, [&](vl::TvlDesignerForm &designer) {
        Key(designer, Qt::Key_O, Qt::ControlModifier);
        ASSERT_NE(designer.PageCanvas()->Page(), nullptr);
        EXPECT_EQ(ObjectsOf(*designer.PageCanvas()->Page()), designed);

        previewed = SeePreview([&] { Key(designer, Qt::Key_P, Qt::ControlModifier); }, &previewPages);
        ASSERT_NE(designer.PageCanvas()->Page(), nullptr);
        EXPECT_EQ(ObjectsOf(*designer.PageCanvas()->Page()), designed);
        EXPECT_EQ(designer.UndoCount(), 0);
        designer.ExitBClick();
    });
    EXPECT_TRUE(box_.shown.empty()) << box_.shown.front();
    EXPECT_EQ(previewPages, 1);
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(previewed[0].text, "Hello 1\r\n");
    // The text keeps its place inside the band, which the page puts at its top margin.
    EXPECT_EQ(previewed[0].bounds.left(), designed[1].bounds.left());
    EXPECT_EQ(previewed[0].bounds.size(), designed[1].bounds.size());
    EXPECT_TRUE(unexpectedDialogs_.empty()) << unexpectedDialogs_.front();

    // The launcher's report prepares the same page from the file.
    ASSERT_TRUE(form.Report().LoadFromFile("Vlf/e2e.vlf"));
    ASSERT_TRUE(form.Report().PrepareReport());
    EXPECT_EQ(PreparedTexts(form.Report().EMFPages()), previewed);
}

// A person addresses the DL envelope: its preview, then the designer on it, a double click on the
// addressee's name, the new name in the memo editor, Ctrl+S over the launcher's own file. The
// launcher then previews the new name and, with the private print server running, prints it.
TEST_F(DesignerEndToEndTest, AddressingAnEnvelopeInTheDesigner) {
    const bool realPrinter = !qEnvironmentVariableIsEmpty("CUPS_SERVER") &&
                             !qEnvironmentVariableIsEmpty("VL_CUPS_PDF_DIR") &&
                             !QStandardPaths::findExecutable("pdftotext").isEmpty();
    if (realPrinter)
        Start(&rtl::SystemPrinters());
    else
        StartOverPrinters();
    WriteTemplates();
    vl::TFormMain form;
    form.Report().ShowProgress = false;
    vl::TvlSpeedButton *dl = LauncherButton(form, QStringLiteral("信封模板（二）"));
    ASSERT_NE(dl, nullptr);
    SeePreview([dl] { dl->OnClick(); });

    const QString name = QStringLiteral("张三 先生（收）");
    memoAnswer_ = name;
    RunDesigner(form, [&](vl::TvlDesignerForm &designer) {
        EXPECT_TRUE(designer.windowTitle().endsWith("2.vlf")) << designer.windowTitle().toStdString();
        vl::TvlPage *page = designer.PageCanvas()->Page();
        ASSERT_NE(page, nullptr);
        vl::TvlView *addressee = page->FindObject("AddresseeName");
        ASSERT_NE(addressee, nullptr);
        DoubleClick(designer.PageCanvas(), Centre(*addressee));
        EXPECT_FALSE(memoShown_.isEmpty()) << "the memo editor did not open on the addressee";
        Key(designer, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(designer.GetModified());
        designer.ExitBClick();
    });
    EXPECT_EQ(saveDialogs_, 0) << "Save asked for a name the template already has";
    EXPECT_TRUE(box_.shown.empty()) << box_.shown.front();

    bool shown = false;
    for (const TextSeen &text : SeePreview([dl] { dl->OnClick(); }))
        shown = shown || rtl::ToQString(text.text).contains(name);
    EXPECT_TRUE(shown) << "the preview does not show the new name";

    if (!realPrinter) return;
    // The queue's default PostScript converter draws CJK text as bitmaps with no text behind
    // them; the cairo one keeps it readable. Only the private server's queue is changed.
    ASSERT_EQ(QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-p", "VellPDF", "-o",
                                            "pdftops-renderer-default=pdftocairo"}),
              0);
    // The queue names its file after the job's title.
    const QString pdfDir = qEnvironmentVariable("VL_CUPS_PDF_DIR");
    const QStringList before = QDir(pdfDir).entryList({"*.pdf"}, QDir::Files);
    const QString title = QString("Addressed%1").arg(QCoreApplication::applicationPid());
    vl::TvlReport &report = form.Report();
    ASSERT_TRUE(report.LoadFromFile("Vlf/2.vlf"));
    report.Title = title.toStdString();
    ASSERT_TRUE(report.PrepareReport());
    report.PrintPrepared("", 1, true, vl::ppAllPages);
    QString pdf;
    for (int waited_ms = 0; waited_ms < 60000 && pdf.isEmpty(); waited_ms += 200) {
        for (const QString &file : QDir(pdfDir).entryList({"*.pdf"}, QDir::Files))
            if (!before.contains(file) && file.contains(title) &&
                !RunTool("pdfinfo", {QDir(pdfDir).filePath(file)}).isEmpty())
                pdf = QDir(pdfDir).filePath(file);
        if (pdf.isEmpty()) QThread::msleep(200);
    }
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF came out of the queue within a minute";
    const QString info = RunTool("pdfinfo", {pdf});
    const QRegularExpressionMatch sheet =
        QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    ASSERT_TRUE(sheet.hasMatch()) << info.toStdString();
    const double points_per_mm = 72.0 / 25.4;
    EXPECT_NEAR(std::max(sheet.captured(1).toDouble(), sheet.captured(2).toDouble()), 220 * points_per_mm,
                2.0);
    EXPECT_NEAR(std::min(sheet.captured(1).toDouble(), sheet.captured(2).toDouble()), 110 * points_per_mm,
                2.0);
    const QString text =
        RunTool("pdftotext", {"-enc", "UTF-8", pdf, "-"}).remove(QRegularExpression(R"(\s)"));
    EXPECT_TRUE(text.contains(QString(name).remove(' '))) << text.toStdString();
}

// A template stored for the virtual printer, opened in the designer, selects that printer. The
// launcher's envelopes, stored for the default printer, still open the print dialog on the
// default printer afterwards, and the job goes there.
TEST_F(DesignerEndToEndTest, EnvelopesPrintOnTheDefaultPrinterAfterATemplateForTheVirtualPrinter) {
    rtl::FakePrinter laser;
    laser.name = "Laser";
    laser.papers = {{9, "A4", 2100, 2970}, {27, "Envelope DL", 1100, 2200}};
    laser.dpi = 300;
    rtl::FakePrinterSystem &printers = StartOverPrinters({laser});
    WriteTemplates();
    vl::TvlPrinter &printer = *vl::GlobalPrinter;
    printer.SelectPrinter(printer.VirtualPrinterIndex());
    {
        vl::TvlReport writer;
        writer.UseDefaultPrinter = 0;
        writer.Pages().Add();
        writer.SaveToFile("Vlf/virtual.vlf");
    }
    printer.SelectPrinter(0);

    vl::TFormMain form;
    form.Report().ShowProgress = false;
    openAnswer_ = "Vlf/virtual.vlf";
    RunDesigner(form, [&](vl::TvlDesignerForm &designer) {
        Key(designer, Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(designer.windowTitle().endsWith("virtual.vlf")) << designer.windowTitle().toStdString();
        EXPECT_TRUE(printer.IsVirtual());
        designer.ExitBClick();
    });

    // The print dialog answers OK with the printer it opened on; the fixture puts it back.
    QString dialogPrinter;
    vl::PreviewDialogs().RunPrintForm = [&dialogPrinter](vl::TvlPrintForm &dialog) {
        dialogPrinter = dialog.PrinterBox()->currentText();
        return true;
    };
    for (const char *caption : {"信封模板（一）", "信封模板（二）"}) {
        SCOPED_TRACE(caption);
        vl::TvlSpeedButton *button = LauncherButton(form, QString::fromUtf8(caption));
        ASSERT_NE(button, nullptr);
        dialogPrinter.clear();
        printers.log.clear();
        SeePreview([button] { button->OnClick(); }, nullptr,
                   [](vl::TvlPreviewForm &preview) { preview.PrintBtnClick(); });
        EXPECT_EQ(dialogPrinter.toStdString(), "Laser");
        EXPECT_EQ(std::count_if(printers.log.begin(), printers.log.end(),
                                [](const std::string &line) { return line.starts_with("EndDoc"); }),
                  1);
    }
    EXPECT_TRUE(box_.shown.empty()) << box_.shown.front();
    EXPECT_TRUE(unexpectedDialogs_.empty()) << unexpectedDialogs_.front();
}

}  // namespace
