#include "engine/report/report.h"
#include "engine/stream_helpers.h"

#include <string>

// The report's template in files and in the owning form's resource. Files are written whole or
// not at all: the template goes to memory first and then replaces the file in one step.
namespace vl {

namespace {

// The name with its extension (after the last "." of the file part) replaced; "\" counts as a
// folder separator too, as in names written on Windows.
std::string ChangeFileExtension(const std::string &fileName, const std::string &extension) {
    const std::size_t folderEnd = fileName.find_last_of("/\\");
    const std::size_t dot = fileName.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd);
    return (hasExtension ? fileName.substr(0, dot) : fileName) + extension;
}

}  // namespace

void TvlReport::SaveToFile(const std::string &fileName) {
    rtl::TMemoryStream buffer;
    WriteTemplate(buffer, true);
    rtl::WriteFileAtomically(fileName, buffer.Bytes());
}

// The XML export goes through the template writer, which branches to it while XmlExportMode
// is set; the mode never outlives the call.
void TvlReport::SaveToVl3File(const std::string &fileName) {
    rtl::TMemoryStream buffer;
    XmlExportMode = true;
    try {
        WriteTemplate(buffer, false);
    } catch (...) {
        XmlExportMode = false;
        throw;
    }
    XmlExportMode = false;
    rtl::WriteFileAtomically(ChangeFileExtension(fileName, ".vl3"), buffer.Bytes());
}

bool TvlReport::LoadFromFile(const std::string &fileName) {
    if (!rtl::FileExists(fileName)) return false;
    bool read = false;
    {
        rtl::TFileStream file(fileName, rtl::FileMode::OpenRead);
        read = LoadFromStream(file);
    }
    if (read) TemplateFileName = fileName;
    return read;
}

// "ReportForm": the version, then, only while StoreInDFM is set, the size and the template.
// A report that does not store its template therefore leaves exactly 4 bytes.
void TvlReport::WriteStoredTemplate(rtl::TStream &stream) {
    WriteInteger(stream, kStoredTemplateVersion);
    if (!StoreInDFM) return;
    rtl::TMemoryStream image;
    WriteTemplate(image, true);
    WriteInteger(stream, static_cast<int32_t>(image.Size()));
    image.SaveToStream(stream);
}

// StoreInDFM precedes the property in the form resource, so it is known here.
void TvlReport::ReadStoredTemplate(rtl::TStream &stream) {
    ReadInteger(stream);
    if (!StoreInDFM) return;
    const int32_t size = ReadInteger(stream);
    if (size < 0 || size > stream.Remaining())
        throw rtl::EReadError("The stored template claims " + std::to_string(size) + " bytes at offset " +
                              std::to_string(stream.Position()) + "; " + std::to_string(stream.Remaining()) +
                              " remain");
    if (!StoredTemplate)
        StoredTemplate = std::make_unique<rtl::TMemoryStream>();
    else
        StoredTemplate->Clear();
    // CopyFrom takes a count of 0 as "everything from the start".
    if (size > 0) StoredTemplate->CopyFrom(stream, size);
    StoredTemplate->SetPosition(0);
}

void TvlReport::Loaded() {
    if (!StoreInDFM || !StoredTemplate) return;
    // A memory stream: a stored template never asks for its password.
    std::unique_ptr<rtl::TMemoryStream> image = std::move(StoredTemplate);
    image->SetPosition(0);
    LoadFromStream(*image);
}

}  // namespace vl
