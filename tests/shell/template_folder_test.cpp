#include "shell/template_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The shipped templates are copied into the user's folder only where the user has no file of
// that name: a template edited in the designer survives every later build and start.
namespace {

void WriteFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray ReadFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TemplateFolder, ShippedTemplatesFillOnlyWhatTheUserLacks) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir shipped(root.filePath("shipped"));
    ASSERT_TRUE(QDir().mkpath(shipped.path()));
    for (int number = 1; number <= 6; ++number)
        WriteFile(shipped.filePath(QString("%1.vlf").arg(number)), "shipped " + QByteArray::number(number));
    const QDir user(root.filePath("data/Vellora/Vlf"));

    // The first start makes the folder and copies all six.
    EXPECT_EQ(vl::InstallShippedTemplates(shipped.path(), user.path()).size(), 6u);
    EXPECT_EQ(ReadFile(user.filePath("4.vlf")), "shipped 4");

    // The user edits envelope 2 and deletes envelope 5; a rebuild writes the shipped ones anew.
    WriteFile(user.filePath("2.vlf"), "my envelope");
    ASSERT_TRUE(QFile::remove(user.filePath("5.vlf")));
    for (int number = 1; number <= 6; ++number)
        WriteFile(shipped.filePath(QString("%1.vlf").arg(number)), "rebuilt " + QByteArray::number(number));
    const std::vector<QString> copied = vl::InstallShippedTemplates(shipped.path(), user.path());
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0], "5.vlf");
    EXPECT_EQ(ReadFile(user.filePath("2.vlf")), "my envelope");
    EXPECT_EQ(ReadFile(user.filePath("4.vlf")), "shipped 4");
    EXPECT_EQ(ReadFile(user.filePath("5.vlf")), "rebuilt 5");

    // No shipped templates at all (a program copied without its folder): nothing happens.
    EXPECT_TRUE(vl::InstallShippedTemplates(root.filePath("nowhere"), user.path()).empty());
}

}  // namespace
