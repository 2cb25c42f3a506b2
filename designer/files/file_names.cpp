/*
 * Supplies the designer's file-type filters, the Save-as kind and extension, name edits and the
 * save-changes question as plain functions. Type names come from resource texts by id. The Save-as
 * types are listed in the order of TvlSaveAsKind, so the dialog's 1-based index maps straight onto
 * the enum.
 */
#include "designer/files/file_names.h"

#include "engine/locale.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "platform/stream.h"

namespace vl {

namespace {

constexpr int kUntitledTextId = 55209;
constexpr int kFormTextId = 55213;
constexpr int kTemplateTextId = 55214;
constexpr int kDictionaryTextId = 55215;
constexpr int kXmlFormTextId = 55481;
constexpr int kSaveChangesTextId = 55306;
constexpr int kToTextId = 55336;

TvlFileType Type(int textId, const char *mask) {
    return {rtl::ToQString(LoadResourceText(textId)), QString::fromLatin1(mask)};
}

std::size_t FilePartStart(const std::string &fileName) {
    // Example: "d\\a.vlf" gives 2, and a name with no slash or backslash gives 0, so the whole
    // name is the file part.
    const std::size_t separator = fileName.find_last_of("/\\");
    return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

std::vector<TvlFileType> OpenFileTypes() {
    return {Type(kFormTextId, "*.vlf"), Type(kDictionaryTextId, "*.vld")};
}

std::vector<TvlFileType> SaveAsFileTypes() {
    return {Type(kFormTextId, "*.vlf"), Type(kXmlFormTextId, "*.vl3"), Type(kTemplateTextId, "*.vlt"),
            Type(kDictionaryTextId, "*.vld")};
}

TvlSaveAsKind SaveAsKindOf(int typeIndex) {
    // Index 0, negative indexes and indexes past 4 all fall back to Template, the first type.
    if (typeIndex < 1 || typeIndex > 4) return TvlSaveAsKind::Template;
    return static_cast<TvlSaveAsKind>(typeIndex);
}

const char *SaveAsExtension(TvlSaveAsKind kind) {
    switch (kind) {
        case TvlSaveAsKind::Xml:
            return ".vl3";
        case TvlSaveAsKind::TemplateWithDescription:
            return ".vlt";
        case TvlSaveAsKind::Dictionary:
            return ".vld";
        case TvlSaveAsKind::Template:
            break;
    }
    // Template, and any value outside the named cases, gives ".vlf".
    return ".vlf";
}

std::string ChangeFileExtension(const std::string &fileName, const std::string &extension) {
    const std::size_t start = FilePartStart(fileName);
    const std::size_t dot = fileName.rfind('.');
    // A dot before the file part belongs to a folder, so the extension is added: "a.b/c" with
    // ".vlf" gives "a.b/c.vlf", while "x/a.vlf" with ".vld" gives "x/a.vld".
    if (dot == std::string::npos || dot < start) return fileName + extension;
    return fileName.substr(0, dot) + extension;
}

std::string FilePart(const std::string &fileName) {
    return fileName.substr(FilePartStart(fileName));
}

std::string TemplateFileTarget(const std::string &fileName, const std::string &templateDir) {
    // With no template folder, the path the dialog gave is kept in native form.
    if (templateDir.empty()) return rtl::NativePath(fileName);
    std::string folder = rtl::NativePath(templateDir);
    // Adds one slash between folder and file part: folder "t" and "/x/a.vlt" give "t/a.vlt".
    if (folder.back() != '/') folder += '/';
    return folder + FilePart(fileName);
}

std::string SaveChangesQuestion(const std::string &documentName) {
    // Joins two resource texts and the file part with single spaces and ends with "?".
    return LoadResourceText(kSaveChangesTextId) + " " + LoadResourceText(kToTextId) + " " +
           FilePart(documentName) + "?";
}

std::string UntitledName() {
    return LoadResourceText(kUntitledTextId);
}

TvlSaveChangesStep SaveChangesStepFor(int answer) {
    if (answer == idYes) return TvlSaveChangesStep::SaveFirst;
    if (answer == idNo) return TvlSaveChangesStep::Proceed;
    // Any answer other than Yes or No stops the command.
    return TvlSaveChangesStep::Stop;
}

}  // namespace vl
