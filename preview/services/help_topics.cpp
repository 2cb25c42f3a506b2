/*
 * Reads the program's help text into topics keyed by number. Load tries a list of places in order
 * and hands the first file it finds to Parse; Topic answers lookups, falling back to the general
 * topic.
 */
#include "preview/services/help_topics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "platform/codepage.h"

namespace vl {

namespace {

QString ReadText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

TvlHelpTopics TvlHelpTopics::Parse(const QString &text) {
    // "[200] Zoom" yields number 200 and title "Zoom"; at most nine digits keep toInt within int
    // range.
    static const QRegularExpression heading(QStringLiteral(R"(^\[(\d{1,9})\]\s*(.*)$)"));
    TvlHelpTopics topics;
    TvlHelpTopic *current = nullptr;
    QStringList paragraph;
    // A paragraph's lines are joined with spaces; paragraphs within a topic are separated by
    // "\n\n". Lines before the first heading are dropped, since current is still null.
    const auto endParagraph = [&] {
        if (current && !paragraph.isEmpty()) {
            if (!current->Text.isEmpty()) current->Text += QStringLiteral("\n\n");
            current->Text += paragraph.join(QLatin1Char(' '));
        }
        paragraph.clear();
    };
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        // Comment lines, indented ones included, are skipped without ending the paragraph.
        if (line.startsWith(QLatin1Char('#'))) continue;
        const QRegularExpressionMatch match = heading.match(line);
        if (match.hasMatch()) {
            endParagraph();
            // std::map keeps this pointer valid as later topics are added; a repeated number
            // resets the earlier topic.
            current = &topics.topics_[match.captured(1).toInt()];
            *current = TvlHelpTopic{match.captured(2).trimmed(), QString()};
        } else if (line.isEmpty()) {
            endParagraph();
        } else {
            paragraph << line;
        }
    }
    endParagraph();
    return topics;
}

TvlHelpTopics TvlHelpTopics::Load(const std::string &helpFile) {
    if (helpFile.empty()) return {};
    const QString name = rtl::ToQString(helpFile);
    QStringList places{name};
    if (QFileInfo(name).isRelative() && QCoreApplication::instance())
        places << QDir(QCoreApplication::applicationDirPath()).filePath(name);
    // The built-in copy is looked up by file name alone.
    places << QStringLiteral(":/help/") + QFileInfo(name).fileName();
    for (const QString &place : places) {
        if (!QFileInfo(place).isFile()) continue;
        // The first existing file wins even when it cannot be read, which gives no topics.
        return Parse(ReadText(place));
    }
    return {};
}

const TvlHelpTopic *TvlHelpTopics::Topic(int number) const {
    auto found = topics_.find(number);
    if (found == topics_.end()) found = topics_.find(kGeneralHelpTopic);
    return found == topics_.end() ? nullptr : &found->second;
}

}  // namespace vl
