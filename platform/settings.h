#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

// INI-style settings: named sections holding named string values. Every value is stored as
// text, integers in decimal and Booleans as "0" and "1", so a stored file can be read and
// mended by hand. Readers never fail: a missing value, or one that does not read as the kind
// asked for, gives the caller's default.
namespace rtl {

class TSettings {
public:
    virtual ~TSettings() = default;

    virtual std::string ReadString(const std::string &section, const std::string &ident,
                                   const std::string &defaultValue) const = 0;
    virtual void WriteString(const std::string &section, const std::string &ident,
                             const std::string &value) = 0;
    virtual bool ValueExists(const std::string &section, const std::string &ident) const = 0;
    virtual bool SectionExists(const std::string &section) const = 0;
    // Removes the section with its values and every section below it ("Form" takes "Form\X").
    virtual void EraseSection(const std::string &section) = 0;

    // Reads the text as StrToIntDef does (decimal or "$" hex, 32-bit range).
    int ReadInteger(const std::string &section, const std::string &ident, int defaultValue) const;
    void WriteInteger(const std::string &section, const std::string &ident, int value);
    // True when the stored number is not 0.
    bool ReadBool(const std::string &section, const std::string &ident, bool defaultValue) const;
    void WriteBool(const std::string &section, const std::string &ident, bool value);
};

// Settings held in memory only: the stand-in for tests and for runs that must not touch the
// user's files.
class TMemorySettings : public TSettings {
public:
    std::string ReadString(const std::string &section, const std::string &ident,
                           const std::string &defaultValue) const override;
    void WriteString(const std::string &section, const std::string &ident, const std::string &value) override;
    bool ValueExists(const std::string &section, const std::string &ident) const override;
    bool SectionExists(const std::string &section) const override;
    void EraseSection(const std::string &section) override;

private:
    // Section names compare without regard to case and to the kind of separator, as
    // registry keys do; the key is the normalised name.
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

// Settings stored on disk in an INI file, standing in for a registry key of the current user.
//
// The registry path "Software\Vellora\<title>" maps to the file
// "<user config folder>/Vellora/<title>.ini"; a path "Software\Vellora" alone maps to
// "<user config folder>/Vellora/Vellora.ini". A leading "\" and the leading "Software\" are
// dropped; the next part names the folder; what remains, joined with "_", names the file. A
// section such as "Form\TvlPreviewForm" becomes the INI group path "Form/TvlPreviewForm".
// Values are written as they are written here, in UTF-8. Unlike the in-memory store, names
// compare with their case, so callers use one spelling for each name.
class TRegIniFile : public TSettings {
public:
    explicit TRegIniFile(const std::string &registryPath);
    ~TRegIniFile() override;

    std::string ReadString(const std::string &section, const std::string &ident,
                           const std::string &defaultValue) const override;
    void WriteString(const std::string &section, const std::string &ident, const std::string &value) override;
    bool ValueExists(const std::string &section, const std::string &ident) const override;
    bool SectionExists(const std::string &section) const override;
    void EraseSection(const std::string &section) override;

    // Writes pending changes to the file; false when the file cannot be written or read.
    bool Flush();
    const std::string &FileName() const { return fileName_; }

private:
    class Store;
    std::unique_ptr<Store> store_;
    std::string fileName_;
};

// The file TRegIniFile uses for a registry path (see TRegIniFile).
std::string SettingsFileForRegistryPath(const std::string &registryPath);

// The folder below which settings files lie: the user's configuration folder unless replaced
// (tests point it at a temporary folder). An empty folder restores the default.
void SetSettingsFolder(const std::string &folder);
std::string SettingsFolder();

// Opens the settings of a registry path. Callers that save and restore settings go through
// this, so a test can substitute in-memory settings for the files.
using SettingsOpener = std::function<std::unique_ptr<TSettings>(const std::string &registryPath)>;
std::unique_ptr<TSettings> OpenSettings(const std::string &registryPath);
// Replaces the opener; an empty function restores the file-backed one. Returns the previous.
SettingsOpener SetSettingsOpener(SettingsOpener opener);

}  // namespace rtl
