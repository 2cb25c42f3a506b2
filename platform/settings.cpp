/*
 * Implements the settings stores. The typed readers and writers of TSettings are built on its
 * virtual string operations, so each store supplies only those. TMemorySettings keys a map by
 * normalised section name (lower case, backslash-separated) and lower-cased value name, while
 * TRegIniFile keeps names as given and maps sections to QSettings group paths in an INI file whose
 * name SettingsFileForRegistryPath derives from the registry path. A folder override and an opener
 * function are process-wide statics; OpenSettings uses the opener when one is set and a file store
 * otherwise.
 */
#include "platform/settings.h"

#include "platform/rtl_number.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <vector>

namespace rtl {

int TSettings::ReadInteger(const std::string &section, const std::string &ident, int defaultValue) const {
    // An absent value gives the default without parsing; a present one that does not parse, such
    // as "abc" or "1.5", gives it through StrToIntDef.
    if (!ValueExists(section, ident)) return defaultValue;
    return StrToIntDef(ReadString(section, ident, std::string()), defaultValue);
}

void TSettings::WriteInteger(const std::string &section, const std::string &ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

bool TSettings::ReadBool(const std::string &section, const std::string &ident, bool defaultValue) const {
    // Any stored nonzero integer reads true ("2", "$FF"); text that is no integer, such as "yes",
    // gives the default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TSettings::WriteBool(const std::string &section, const std::string &ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char keeps tolower from receiving a negative char, which it does not
    // accept.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Registry key names: case does not matter, "\" and "/" both separate, no empty parts.
std::string NormalSection(const std::string &section) {
    std::string result;
    for (char c : Lower(section)) {
        if (c == '/') c = '\\';
        // Leading and repeated separators are dropped: "Form//X/" becomes "form\x".
        if (c == '\\' && (result.empty() || result.back() == '\\')) continue;
        result += c;
    }
    while (!result.empty() && result.back() == '\\') result.pop_back();
    return result;
}

// Splits on either separator and drops empty parts, keeping case: "\Software\A\\B" gives
// "Software", "A", "B".
std::vector<std::string> SplitPath(const std::string &path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

QString GroupPath(const std::string &section) {
    QStringList parts;
    for (const std::string &part : SplitPath(section)) parts << QString::fromUtf8(part);
    return parts.join('/');
}

QString KeyPath(const std::string &section, const std::string &ident) {
    const QString group = GroupPath(section);
    const QString name = QString::fromUtf8(ident);
    // An empty section puts the value at the file's top level.
    return group.isEmpty() ? name : group + '/' + name;
}

std::string &FolderOverride() {
    static std::string folder;
    return folder;
}

SettingsOpener &CurrentOpener() {
    static SettingsOpener opener;
    return opener;
}

// A file name must not carry a path separator or a character the file system refuses.
std::string SafeFilePart(const std::string &part) {
    std::string result;
    for (char c : part)
        result += (c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
                   static_cast<unsigned char>(c) < 32)
                      ? '_'
                      : c;
    if (result == "." || result == "..") result = "_";
    return result;
}

}  // namespace

std::string TMemorySettings::ReadString(const std::string &section, const std::string &ident,
                                        const std::string &defaultValue) const {
    // Both names are normalised as WriteString normalises them, so "FORM/X" and "Left" find a
    // value written as "form\x" and "left".
    const auto s = sections_.find(NormalSection(section));
    if (s == sections_.end()) return defaultValue;
    const auto v = s->second.find(Lower(ident));
    return v == s->second.end() ? defaultValue : v->second;
}

void TMemorySettings::WriteString(const std::string &section, const std::string &ident,
                                  const std::string &value) {
    sections_[NormalSection(section)][Lower(ident)] = value;
}

bool TMemorySettings::ValueExists(const std::string &section, const std::string &ident) const {
    const auto s = sections_.find(NormalSection(section));
    return s != sections_.end() && s->second.count(Lower(ident)) != 0;
}

bool TMemorySettings::SectionExists(const std::string &section) const {
    const std::string key = NormalSection(section);
    for (const auto &entry : sections_) {
        // The trailing backslash in the prefix test keeps "form" from matching "former" while
        // still matching "form\x".
        if (entry.first == key || entry.first.rfind(key + '\\', 0) == 0) return true;
    }
    return false;
}

void TMemorySettings::EraseSection(const std::string &section) {
    const std::string key = NormalSection(section);
    for (auto it = sections_.begin(); it != sections_.end();) {
        if (it->first == key || it->first.rfind(key + '\\', 0) == 0) {
            it = sections_.erase(it);
        } else {
            ++it;
        }
    }
}

// Keeps QSettings out of the header; the file is read and written in INI format.
class TRegIniFile::Store {
public:
    explicit Store(const QString &fileName) : settings(fileName, QSettings::IniFormat) {}
    QSettings settings;
};

TRegIniFile::TRegIniFile(const std::string &registryPath)
    : fileName_(SettingsFileForRegistryPath(registryPath)) {
    // store_ is declared before fileName_ and so is built here, once fileName_ holds the path.
    store_ = std::make_unique<Store>(QString::fromUtf8(fileName_));
}

// Defined here, where Store is complete, as unique_ptr needs to destroy it.
TRegIniFile::~TRegIniFile() = default;

std::string TRegIniFile::ReadString(const std::string &section, const std::string &ident,
                                    const std::string &defaultValue) const {
    const QVariant value = store_->settings.value(KeyPath(section, ident));
    if (!value.isValid()) return defaultValue;
    // A hand-edited value with a bare comma reads back as a list; it was one text.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',').toStdString();
    return value.toString().toStdString();
}

void TRegIniFile::WriteString(const std::string &section, const std::string &ident,
                              const std::string &value) {
    store_->settings.setValue(KeyPath(section, ident), QString::fromUtf8(value));
}

bool TRegIniFile::ValueExists(const std::string &section, const std::string &ident) const {
    return store_->settings.contains(KeyPath(section, ident));
}

bool TRegIniFile::SectionExists(const std::string &section) const {
    QSettings &settings = store_->settings;
    // beginGroup and endGroup must pair so that later KeyPath lookups start from the root again.
    settings.beginGroup(GroupPath(section));
    const bool exists = !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
    settings.endGroup();
    return exists;
}

void TRegIniFile::EraseSection(const std::string &section) {
    // QSettings removes the group with all its keys and subgroups.
    store_->settings.remove(GroupPath(section));
}

bool TRegIniFile::Flush() {
    // sync both writes pending changes and rereads the file; status then reports a failure of
    // either.
    store_->settings.sync();
    return store_->settings.status() == QSettings::NoError;
}

std::string SettingsFileForRegistryPath(const std::string &registryPath) {
    std::vector<std::string> parts = SplitPath(registryPath);
    // "software" matches in any case. For "Software\A\B\C" the folder is "A" and the file
    // "B_C.ini"; for "Software\A" alone the file repeats the folder name, "A/A.ini"; an empty path
    // uses a fixed folder name.
    if (!parts.empty() && Lower(parts.front()) == "software") parts.erase(parts.begin());
    std::string folder = parts.empty() ? std::string("Vellora") : SafeFilePart(parts.front());
    std::string file = folder;
    if (parts.size() > 1) {
        file.clear();
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (!file.empty()) file += '_';
            file += SafeFilePart(parts[i]);
        }
    }
    return SettingsFolder() + "/" + folder + "/" + file + ".ini";
}

void SetSettingsFolder(const std::string &folder) {
    FolderOverride() = folder;
}

std::string SettingsFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Falls back to ~/.config when Qt reports no configuration location.
    if (base.isEmpty()) base = QDir::homePath() + "/.config";
    return base.toStdString();
}

std::unique_ptr<TSettings> OpenSettings(const std::string &registryPath) {
    if (CurrentOpener()) return CurrentOpener()(registryPath);
    return std::make_unique<TRegIniFile>(registryPath);
}

SettingsOpener SetSettingsOpener(SettingsOpener opener) {
    // The old opener is moved out before the new one is stored, so the caller can restore it later
    // by passing it back.
    SettingsOpener previous = std::move(CurrentOpener());
    CurrentOpener() = std::move(opener);
    return previous;
}

}  // namespace rtl
