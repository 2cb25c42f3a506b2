/*
 * Lists the ".vlt" files of the template folder and reads one file's description and picture.
 * ResolveTemplateFolder falls back to the application's folder when none is set. ListTemplateFiles
 * gives the entries in display order. ReadTemplateHead turns any std::exception from the report
 * reader into an error text instead of passing it on.
 */
#include "designer/files/template_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/stream.h"

namespace vl {

std::string ResolveTemplateFolder(const std::string &templateDir) {
    if (!templateDir.empty()) return rtl::NativePath(templateDir);
    return rtl::FromQString(QCoreApplication::applicationDirPath());
}

std::vector<TvlTemplateEntry> ListTemplateFiles(const std::string &folder) {
    std::vector<TvlTemplateEntry> entries;
    const QDir dir(rtl::ToQString(folder));
    // QDir with an empty name stands for the current directory, so an empty folder name is refused
    // before the listing.
    if (folder.empty() || !dir.exists()) return entries;
    // Hidden and system files count as templates too; only the extension decides.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &file : files) {
        if (file.suffix().compare("vlt", Qt::CaseInsensitive) != 0) continue;
        entries.push_back({rtl::FromQString(file.completeBaseName()), rtl::FromQString(file.filePath())});
    }
    std::sort(entries.begin(), entries.end(), [](const TvlTemplateEntry &a, const TvlTemplateEntry &b) {
        const int order = rtl::ToQString(a.Caption).compare(rtl::ToQString(b.Caption), Qt::CaseInsensitive);
        // Captions that differ only in case are ordered by file name, so "A.vlt" and "a.vlt" keep
        // a fixed order.
        return order != 0 ? order < 0 : a.FileName < b.FileName;
    });
    return entries;
}

TvlTemplateHead ReadTemplateHead(const std::string &fileName) {
    TvlTemplateHead head;
    try {
        TvlReport reader;
        reader.LoadTemplateFile(fileName, head.Description, false, head.Picture);
        head.Read = true;
    } catch (const std::exception &error) {
        // A failed read may have filled part of the head, so the description and picture are
        // reset. Only Error is set, and Read stays false.
        head.Description.Clear();
        head.Picture = QImage();
        head.Error = error.what();
    }
    return head;
}

}  // namespace vl
