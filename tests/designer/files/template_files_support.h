#pragma once

#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/string_list.h"

// A template folder as a person's might be: two templates whose extensions differ in case, a
// folder and a text file that are no templates, and a template cut short in its head.
namespace vl_test {

inline void WriteTemplate(const std::filesystem::path &file, const std::string &description, QColor color) {
    vl::TvlReport report;
    report.Pages().Add()->Name = "Envelope";
    rtl::TStringList lines;
    lines.SetText(description);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(color);
    report.SaveTemplateFile(file.string(), lines, picture);
}

inline void WriteBytes(const std::filesystem::path &file, const std::string &bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class TemplateFolder {
public:
    explicit TemplateFolder(const std::string &name)
        // The process id keeps tests that run side by side out of each other's folders.
        : path_(std::filesystem::temp_directory_path() /
                ("vl_templates_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemplateFolder() { std::filesystem::remove_all(path_); }

    // a.vlt, B.VLT, the folder x.vlt, note.txt and broken.vlt.
    void FillMixed() {
        WriteTemplate(path_ / "a.vlt", "Letter A", QColor(200, 0, 0));
        WriteTemplate(path_ / "B.VLT", "Envelope B", QColor(0, 0, 200));
        std::filesystem::create_directory(path_ / "x.vlt");
        WriteBytes(path_ / "note.txt", "not a template");
        WriteBytes(path_ / "broken.vlt", "\x05");
    }

    std::string Path() const { return path_.string(); }
    std::string File(const std::string &name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace vl_test
