#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designer/window/designer_component.h"
#include "designer/window/designer_form.h"
#include "designer/window/install_designer.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/progress/dialog_seams.h"
#include "engine/progress/headless_dialogs.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/graphics/font_metrics.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"
#include "preview/controls/speed_button.h"
#include "preview/window/install_preview.h"
#include "preview/window/preview_form.h"
#include "shell/main_form.h"
#include "shell/program_style.h"
#include "shell/template_folder.h"
#include "tools/envelopes/envelope_template.h"

// The launcher window as the program runs it: the engine over the virtual printer, the
// preview window installed, the six envelope templates in "Vlf" below the current folder.
namespace {

class RecordingMessageBox : public vl::TvlMessageBox {
public:
    int Show(const std::string &text, const std::string &caption, uint32_t) override {
        shown.push_back(caption + ": " + text);
        return vl::idOk;
    }
    std::vector<std::string> shown;
};

// What a preview showed while it was open.
struct PreviewSeen {
    bool opened = false;
    int pages = 0;
    int32_t paperWidth_mm10 = 0;
    int32_t paperHeight_mm10 = 0;
    bool hasAddresseeName = false;
    // The launcher's own error box, closed so the test goes on.
    QString errorBox;
};

class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() : previousFolder_(QDir::currentPath()) {
        previousOpener_ = rtl::SetSettingsOpener(
            [](const std::string &) { return std::make_unique<rtl::TMemorySettings>(); });
        vl::StartEngine(&noPrinters_);
        vl::InstallPreviewWindow();
        previousBox_ = vl::SetMessageBox(&box_);
        EXPECT_TRUE(folder_.isValid());
        EXPECT_TRUE(QDir(folder_.path()).mkdir("Vlf"));
        QDir::setCurrent(folder_.path());
    }
    ~MainFormTest() override {
        QDir::setCurrent(previousFolder_);
        vl::SetMessageBox(previousBox_);
        vl::MasterReport = vl::CurrentReport = nullptr;
        vl::StopEngine();
        rtl::SetSettingsOpener(previousOpener_);
    }

    // The six envelopes into a folder below the test's folder.
    void WriteTemplates(const QString &subfolder) {
        ASSERT_TRUE(QDir(folder_.path()).mkpath(subfolder));
        vl::TvlReport writer;
        for (const vl_envelopes::EnvelopeSize &size : vl_envelopes::kEnvelopeSizes) {
            vl_envelopes::FillEnvelopeTemplate(writer, size);
            writer.SaveToFile(QDir(folder_.path())
                                  .filePath(subfolder + "/" + QString::number(size.Number) + ".vlf")
                                  .toUtf8()
                                  .toStdString());
        }
    }

    static std::vector<vl::TvlSpeedButton *> Buttons(vl::TFormMain &form) {
        std::vector<vl::TvlSpeedButton *> buttons;
        // The button class has no meta-object of its own, so findChildren cannot tell it apart.
        for (QWidget *child : form.findChildren<QWidget *>())
            if (auto *button = dynamic_cast<vl::TvlSpeedButton *>(child)) buttons.push_back(button);
        return buttons;
    }
    static vl::TvlSpeedButton *Button(vl::TFormMain &form, const QString &caption) {
        for (vl::TvlSpeedButton *button : Buttons(form))
            if (button->Caption() == caption) return button;
        return nullptr;
    }

    // Presses the button; the modal preview it opens is looked at and closed from the event
    // loop, as a person would close it.
    static PreviewSeen PressAndSeePreview(vl::TvlSpeedButton &button) {
        PreviewSeen seen;
        QTimer::singleShot(0, [&seen] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen.errorBox = box->text();
                box->reject();
                return;
            }
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *preview = dynamic_cast<vl::TvlPreviewForm *>(widget);
                if (!preview || !preview->isVisible()) continue;
                seen.opened = true;
                if (vl::TvlEMFPages *pages = preview->HeldPages()) {
                    seen.pages = pages->Count();
                    if (seen.pages > 0) {
                        seen.paperWidth_mm10 = pages->PageRec(0).PaperWidth_mm10;
                        seen.paperHeight_mm10 = pages->PageRec(0).PaperHeight_mm10;
                        pages->BuildPage(0);
                        const vl::TvlPage *page = pages->PageRec(0).Page.get();
                        seen.hasAddresseeName = page && page->FindObject("AddresseeName") != nullptr;
                    }
                }
                preview->close();
            }
        });
        button.OnClick();
        QApplication::processEvents();
        return seen;
    }

    RecordingMessageBox box_;

private:
    rtl::FakePrinterSystem noPrinters_;
    QTemporaryDir folder_;
    QString previousFolder_;
    rtl::SettingsOpener previousOpener_;
    vl::TvlMessageBox *previousBox_ = nullptr;
};

TEST_F(MainFormTest, CaptionsSizesAndPlaces) {
    vl::TFormMain form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Corvane信封打印软件"));
    EXPECT_EQ(form.size(), QSize(601, 227));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());  // no resizing, no maximize
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.font().pixelSize(), 12);

    struct Place {
        const char *caption;
        QRect geometry;
    };
    const Place places[] = {
        {"信封模板（一）", {224, 32, 105, 41}}, {"信封模板（二）", {344, 32, 105, 41}},
        {"信封模板（三）", {464, 32, 105, 41}}, {"信封模板（四）", {224, 88, 105, 41}},
        {"信封模板（五）", {344, 88, 105, 41}}, {"信封模板（六）", {464, 88, 105, 41}},
        {"访问主页", {224, 152, 105, 41}},      {"相关推荐", {464, 152, 105, 41}},
    };
    EXPECT_EQ(Buttons(form).size(), std::size(places));
    for (const Place &place : places) {
        vl::TvlSpeedButton *button = Button(form, QString::fromUtf8(place.caption));
        ASSERT_NE(button, nullptr) << place.caption;
        EXPECT_EQ(button->geometry(), place.geometry) << place.caption;
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor) << place.caption;
    }
    EXPECT_FALSE(Button(form, QStringLiteral("访问主页"))->Glyph().isNull());
    EXPECT_FALSE(Button(form, QStringLiteral("相关推荐"))->Glyph().isNull());

    const QWidget *shape = form.childAt(35, 35);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->geometry(), QRect(32, 32, 169, 161));
    EXPECT_EQ(shape->toolTip(), QStringLiteral("信封设计"));
    const QWidget *picture = form.childAt(100, 100);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(47, 48, 140, 130));
    EXPECT_EQ(picture->toolTip(), QStringLiteral("信封设计"));
}

// A template caption is drawn in the button text colour, dark like the text of any button,
// under the test program's style and under the program's own. Inside the button's frame every
// pixel that is not the face belongs to the caption.
TEST_F(MainFormTest, TemplateCaptionStrokesAreDark) {
    rtl::InstallFontSubstitutes();
    const QString styleName = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    for (const bool programStyle : {false, true}) {
        SCOPED_TRACE(programStyle ? "program style" : "test style");
        if (programStyle) vl::ApplyProgramStyle();
        vl::TFormMain form;
        vl::TvlSpeedButton *button = Button(form, QStringLiteral("信封模板（一）"));
        ASSERT_NE(button, nullptr);
        const QImage image = form.grab().toImage();
        const QRgb face = QApplication::palette().color(QPalette::Button).rgb() | 0xFF000000u;
        const QRect inside = button->geometry().adjusted(3, 3, -3, -3);
        int ink = 0;
        int dark = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (pixel == face) continue;
                ++ink;
                if (qGray(pixel) < 96) ++dark;
            }
        }
        ASSERT_GT(ink, 150) << "no caption was drawn";
        EXPECT_GE(dark * 10, ink * 9) << dark << " dark of " << ink << " caption pixels";
    }
    QApplication::setStyle(QStyleFactory::create(styleName));
    QApplication::setPalette(palette);
}

// The frame around the design picture is light blue ($F0CAA6) while the pointer is over the
// picture or the frame, and white again over the bare form.
TEST_F(MainFormTest, TheFrameLightsUpWhileThePointerIsOverThePicture) {
    vl::TFormMain form;
    QWidget *picture = form.childAt(100, 100);
    ASSERT_NE(picture, nullptr);
    const auto frameColor = [&form] { return form.grab().toImage().pixelColor(40, 40); };
    EXPECT_EQ(frameColor(), QColor(Qt::white));

    const auto move = [](QWidget *target, QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    move(picture, {10, 10});
    EXPECT_EQ(frameColor(), QColor(0xA6, 0xCA, 0xF0));
    move(&form, {5, 5});
    EXPECT_EQ(frameColor(), QColor(Qt::white));
    move(form.childAt(35, 35), {3, 3});
    EXPECT_EQ(frameColor(), QColor(0xA6, 0xCA, 0xF0));
}

// Each template button loads its file from "Vlf" below the current folder, prepares it and
// opens the preview of one envelope page of that template's size.
TEST_F(MainFormTest, EachTemplateButtonPreviewsItsEnvelope) {
    WriteTemplates("Vlf");
    vl::TFormMain form;
    form.Report().ShowProgress = false;
    const char *const captions[] = {"信封模板（一）", "信封模板（二）", "信封模板（三）",
                                    "信封模板（四）", "信封模板（五）", "信封模板（六）"};
    for (const vl_envelopes::EnvelopeSize &size : vl_envelopes::kEnvelopeSizes) {
        SCOPED_TRACE(size.Code);
        vl::TvlSpeedButton *button = Button(form, QString::fromUtf8(captions[size.Number - 1]));
        ASSERT_NE(button, nullptr);
        const PreviewSeen seen = PressAndSeePreview(*button);
        EXPECT_TRUE(seen.errorBox.isEmpty()) << seen.errorBox.toStdString();
        ASSERT_TRUE(seen.opened);
        EXPECT_EQ(seen.pages, 1);
        EXPECT_EQ(seen.paperWidth_mm10, size.LongSide_mm * 10);
        EXPECT_EQ(seen.paperHeight_mm10, size.ShortSide_mm * 10);
        EXPECT_TRUE(seen.hasAddresseeName);
    }
    EXPECT_TRUE(box_.shown.empty());
}

// A missing template opens no preview (also not of the envelope loaded before); the message
// names the file that was looked for.
TEST_F(MainFormTest, AMissingTemplateShowsNoPreviewAndAMessageNamingIt) {
    WriteTemplates("Vlf");
    ASSERT_TRUE(QFile::remove("Vlf/3.vlf"));
    vl::TFormMain form;
    form.Report().ShowProgress = false;
    ASSERT_TRUE(PressAndSeePreview(*Button(form, QStringLiteral("信封模板（一）"))).opened);
    const PreviewSeen missing = PressAndSeePreview(*Button(form, QStringLiteral("信封模板（三）")));
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.errorBox,
              "The envelope template “" + QDir::current().filePath("Vlf/3.vlf") + "” cannot be found.");
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget != &form && widget->isVisible()) << widget->metaObject()->className();
}

// A template that is not read after envelope 1 was shown. A file that is there has had one
// message, the engine's, and the launcher previews one empty page, never envelope 1: after a
// refused password or a too new file the engine holds envelope 1 again, and the launcher puts
// the empty, untitled page in its place, so no save writes it over a file. A missing or empty
// file, of which the engine says nothing, gets the launcher's own message and no preview.
TEST_F(MainFormTest, ATemplateThatIsNotReadGetsOneMessageAndAnEmptyPageOrNoPreview) {
    WriteTemplates("Vlf");
    {
        vl::TvlReport writer;
        vl_envelopes::FillEnvelopeTemplate(writer, vl_envelopes::kEnvelopeSizes[2]);
        writer.ReportInfo.Password = "Secret";
        writer.ReportInfo.PasswordProtected = 1;
        writer.SaveToFile("Vlf/3.vlf");
    }
    QFile tooNew("Vlf/2.vlf");
    ASSERT_TRUE(tooNew.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(tooNew.putChar(26));  // the version byte, one above the newest
    tooNew.close();
    QFile broken("Vlf/4.vlf");
    ASSERT_TRUE(broken.open(QIODevice::ReadWrite));
    broken.resize(40);
    broken.close();
    QFile empty("Vlf/5.vlf");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    ASSERT_TRUE(QFile::remove("Vlf/6.vlf"));
    const auto bytes = [](const char *name) {
        QFile file(QString::fromLatin1(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray envelope1 = bytes("Vlf/1.vlf");
    const QByteArray protectedFile = bytes("Vlf/3.vlf");

    const std::string refused = "Error: The report is protected by a password and was not opened";
    const std::string unsupported = "Error: Unsupported VLF format";
    const auto launcherSays = [](const char *file, const char *what) {
        return "The envelope template “" + QDir::current().filePath(file).toStdString() + "” " + what;
    };
    struct Case {
        const char *what;
        const char *caption;
        std::optional<std::string> password;
        std::vector<std::string> messages;
        bool preview;  // of one empty page
        std::string templateName;
    };
    const Case cases[] = {
        {"wrong password", "信封模板（三）", "wrong", {refused}, true, "Untitled"},
        {"cancelled password", "信封模板（三）", std::nullopt, {refused}, true, "Untitled"},
        {"unreadable body", "信封模板（四）", std::nullopt, {unsupported}, true, "Untitled"},
        {"too new", "信封模板（二）", std::nullopt, {unsupported}, true, "Untitled"},
        {"missing file",
         "信封模板（六）",
         std::nullopt,
         {launcherSays("Vlf/6.vlf", "cannot be found.")},
         false,
         "Vlf\\1.vlf"},
        {"empty file",
         "信封模板（五）",
         std::nullopt,
         {launcherSays("Vlf/5.vlf", "is empty.")},
         false,
         "Vlf\\1.vlf"},
    };
    vl::TFormMain form;
    form.Report().ShowProgress = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PressAndSeePreview(*Button(form, QStringLiteral("信封模板（一）"))).hasAddresseeName);
        box_.shown.clear();
        vl::SetPasswordPromptFactory(
            [&c] { return std::make_unique<vl::TvlCannedPasswordPrompt>(c.password); });
        const PreviewSeen seen = PressAndSeePreview(*Button(form, QString::fromUtf8(c.caption)));
        vl::SetPasswordPromptFactory({});

        std::vector<std::string> messages = box_.shown;
        if (!seen.errorBox.isEmpty()) messages.push_back(seen.errorBox.toStdString());
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(seen.opened, c.preview);
        EXPECT_EQ(seen.pages, c.preview ? 1 : 0);
        EXPECT_FALSE(seen.hasAddresseeName);
        EXPECT_EQ(form.Report().EMFPages().Count(), 0);
        EXPECT_EQ(form.Report().TemplateFileName, c.templateName);
        if (c.preview) {
            ASSERT_EQ(form.Report().Pages().Count(), 1);
            EXPECT_EQ(form.Report().Pages().Page(0)->Count(), 0);
        }
        EXPECT_EQ(bytes("Vlf/1.vlf"), envelope1);
        EXPECT_EQ(bytes("Vlf/3.vlf"), protectedFile);
    }
}

// The design picture runs the designer on the report's template as its first instance; closing
// it returns to the launcher with the template's name kept.
TEST_F(MainFormTest, TheDesignPictureOpensTheDesignerOnTheTemplate) {
    WriteTemplates("Vlf");
    vl::InstallDesigner();
    {
        vl::TFormMain form;
        EXPECT_EQ(vl::DesignerComponent, &form.Designer());
        EXPECT_EQ(form.Designer().OpenDir, "Vlf");
        EXPECT_EQ(form.Designer().SaveDir, "Vlf");
        ASSERT_TRUE(form.Report().LoadFromFile("Vlf\\1.vlf"));
        QWidget *picture = form.childAt(100, 100);
        ASSERT_NE(picture, nullptr);
        QString caption;
        bool first = false;
        QTimer::singleShot(0, [&] {
            auto *designer = dynamic_cast<vl::TvlDesignerForm *>(vl::ActiveDesigner);
            if (designer == nullptr) return;
            caption = designer->windowTitle();
            first = designer->FirstInstance;
            designer->ExitBClick();
        });
        const QPoint at(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &press);
        QApplication::sendEvent(picture, &release);
        EXPECT_EQ(caption, "Designer - 1.vlf");
        EXPECT_TRUE(first);
        EXPECT_EQ(vl::ActiveDesigner, nullptr);
        EXPECT_EQ(form.Report().TemplateFileName, "Vlf\\1.vlf");
        EXPECT_TRUE(box_.shown.empty());
    }
    vl::CurrentPage = nullptr;
    vl::UninstallDesigner();
    EXPECT_EQ(vl::DesignerComponent, nullptr);
}

// Started from any folder (a desktop icon, a file manager), the program finds its templates in
// the user's data folder, where the shipped ones were copied on the first start.
TEST_F(MainFormTest, StartedFromAnotherFolderTheButtonsFindTheTemplates) {
    QTemporaryDir dataHome;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(dataHome.isValid() && elsewhere.isValid());
    const QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    WriteTemplates("Shipped");
    const QString shipped = QDir::current().filePath("Shipped");
    QDir::setCurrent(elsewhere.path());

    vl::PrepareUserTemplates(shipped);
    EXPECT_EQ(QDir::currentPath(), QDir(dataHome.path()).filePath("Vellora"));
    EXPECT_TRUE(QFileInfo::exists(QDir(dataHome.path()).filePath("Vellora/Vlf/6.vlf")));
    vl::TFormMain form;
    form.Report().ShowProgress = false;
    const PreviewSeen seen = PressAndSeePreview(*Button(form, QStringLiteral("信封模板（一）")));
    EXPECT_TRUE(seen.errorBox.isEmpty()) << seen.errorBox.toStdString();
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(seen.paperWidth_mm10, vl_envelopes::kEnvelopeSizes[0].LongSide_mm * 10);

    if (previousDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previousDataHome);
}

}  // namespace
