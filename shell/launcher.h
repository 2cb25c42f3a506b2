#pragma once

#include <QFileInfo>
#include <QUrl>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/codepage.h"
#include "platform/settings.h"
#include "platform/stream.h"

// What the launcher window does when a button is pressed, kept apart from the window so it
// runs without one: the template buttons load, prepare and preview a template, the design
// entry runs the designer, the web buttons open a page in the browser. The window only wires
// its buttons to these calls.
namespace vl {

// The operations of the report component the launcher uses.
class TvlLauncherReport {
public:
    virtual ~TvlLauncherReport() = default;
    virtual bool LoadFromFile(const std::string &fileName) = 0;
    // One empty page under the name "Untitled".
    virtual void ResetToUntitled() = 0;
    virtual bool PrepareReport() = 0;
    virtual void PrepareAndPreview() = 0;
    virtual int RunDesigner() = 0;
};

inline constexpr int kLauncherTemplateCount = 6;

// The template of button 1 .. 6, relative to the current folder ("Vlf\1.vlf"), which the program
// makes the user's data folder at start-up (template_folder.h).
inline std::string LauncherTemplateFile(int number) {
    if (number < 1 || number > kLauncherTemplateCount)
        throw std::out_of_range("The launcher has no envelope template " + std::to_string(number));
    return "Vlf\\" + std::to_string(number) + ".vlf";
}

// The two web pages come from the settings, so they can change without a new program.
inline constexpr const char *kLauncherSettingsSection = "Launcher";
inline constexpr const char *kHomePageIdent = "HomePage";
inline constexpr const char *kRelatePageIdent = "RelatePage";
inline constexpr const char *kDefaultHomePage = "https://www.example.com/";
inline constexpr const char *kDefaultRelatePage = "https://www.example.com/products/";

struct TvlLauncherWebPages {
    std::string HomePage = kDefaultHomePage;
    std::string RelatePage = kDefaultRelatePage;
};

inline TvlLauncherWebPages ReadLauncherWebPages(const rtl::TSettings &settings) {
    TvlLauncherWebPages pages;
    pages.HomePage = settings.ReadString(kLauncherSettingsSection, kHomePageIdent, pages.HomePage);
    pages.RelatePage = settings.ReadString(kLauncherSettingsSection, kRelatePageIdent, pages.RelatePage);
    return pages;
}

// The browser gets only web addresses: a setting naming a file, a program or a script URL
// must not be handed to the desktop's opener, which would run or open it.
inline bool IsWebAddress(const std::string &address) {
    const QUrl url(QString::fromUtf8(address.c_str()), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

class TvlLauncher {
public:
    using UrlOpener = std::function<bool(const QUrl &url)>;
    // Shows an error at the window's boundary, as the application's error box would.
    using ErrorSink = std::function<void(const std::string &message)>;

    TvlLauncher(TvlLauncherReport &report, UrlOpener openUrl, ErrorSink showError)
        : report_(report), openUrl_(std::move(openUrl)), showError_(std::move(showError)) {}

    // Template button 1 .. 6. Preparation runs twice: once to learn whether it succeeds (a
    // dialog page or the progress window may cancel it), once more inside the preview call.
    // A file that is there but was not read (a refused password, a broken or too new file) has
    // had its message from the engine, and the launcher goes on with one empty page, as a read
    // that fails leaves it: after a refused password or a too new file the engine keeps the
    // template held before, here the envelope of an earlier button, which must not come up in
    // place of the one asked for. A missing or empty file, of which the engine says nothing,
    // gets the launcher's own message and no preview.
    void RunTemplate(int number) {
        Guarded([&] {
            const std::string fileName = LauncherTemplateFile(number);
            if (!report_.LoadFromFile(fileName)) {
                const QFileInfo file(QString::fromStdString(rtl::NativePath(fileName)));
                const auto say = [&](const char *what) {
                    Report(rtl::FromUtf8("The envelope template “") +
                           rtl::FromQString(file.absoluteFilePath()) + rtl::FromUtf8(what));
                };
                if (!rtl::FileExists(fileName)) {
                    say("” cannot be found.");
                    return;
                }
                if (file.size() == 0) {
                    say("” is empty.");
                    return;
                }
                report_.ResetToUntitled();
            }
            if (report_.PrepareReport()) report_.PrepareAndPreview();
        });
    }

    void RunDesigner() {
        Guarded([&] { report_.RunDesigner(); });
    }

    void OpenWebPage(const std::string &address) {
        if (!IsWebAddress(address)) {
            Report("The web page \"" + address + "\" in the settings (section \"" + kLauncherSettingsSection +
                   "\") is not an http or https address; it is not opened.");
            return;
        }
        if (openUrl_) openUrl_(QUrl(QString::fromUtf8(address.c_str()), QUrl::StrictMode));
    }

private:
    // An exception ends the command with its message, as an event handler's would.
    template <typename Body>
    void Guarded(Body body) {
        try {
            body();
        } catch (const std::exception &error) {
            Report(error.what());
        }
    }
    void Report(const std::string &message) {
        if (showError_) showError_(message);
    }

    TvlLauncherReport &report_;
    UrlOpener openUrl_;
    ErrorSink showError_;
};

}  // namespace vl
