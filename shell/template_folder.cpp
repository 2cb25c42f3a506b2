#include "shell/template_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "shell/launcher.h"

namespace vl {

namespace {

const QString kTemplateSubfolder = QStringLiteral("Vlf");
// The same name as the settings' folder ("<config>/Vellora"): the program's name is its
// executable's, which the designer's settings use, so the folder is named here.
const QString kDataFolderName = QStringLiteral("Vellora");

}  // namespace

QString ShippedTemplateFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(kTemplateSubfolder);
}

QString UserDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(kDataFolderName);
}

std::vector<QString> InstallShippedTemplates(const QString &shippedFolder,
                                             const QString &userTemplateFolder) {
    std::vector<QString> copied;
    if (!QDir().mkpath(userTemplateFolder)) return copied;
    QStringList names;
    for (int number = 1; number <= kLauncherTemplateCount; ++number)
        names << QString::number(number) + QStringLiteral(".vlf");
    names << QDir(shippedFolder).entryList({QStringLiteral("*.vlt")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString target = QDir(userTemplateFolder).filePath(name);
        const QString source = QDir(shippedFolder).filePath(name);
        // QFile::copy never replaces an existing file; the check also keeps a broken link.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink() || !QFileInfo::exists(source))
            continue;
        if (QFile::copy(source, target)) {
            // The shipped file may be read-only in an installed program; the user's copy is theirs to edit.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
            copied.push_back(name);
        }
    }
    return copied;
}

void PrepareUserTemplates(const QString &shippedFolder) {
    const QString dataFolder = UserDataFolder();
    InstallShippedTemplates(shippedFolder, QDir(dataFolder).filePath(kTemplateSubfolder));
    if (QDir(dataFolder).exists()) QDir::setCurrent(dataFolder);
}

}  // namespace vl
