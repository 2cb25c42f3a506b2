#include <QImage>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/report/report.h"
#include "platform/string_list.h"
#include "tests/fuzz/fuzz_support.h"

// Feeds arbitrary bytes to the ".vlt" reader through a scratch file, as the designer's template
// list would: first only the description and the picture, then the whole template.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    vl_fuzz::StartEngineOnce("vlt_fuzz");
    static vl_fuzz::ScratchFile scratch(".vlt");
    const std::string &fileName = scratch.Write(data, size);
    vl::TvlReport report;
    rtl::TStringList description;
    QImage picture;
    try {
        report.LoadTemplateFile(fileName, description, false, picture);
    } catch (const std::exception &) {
    }
    try {
        report.LoadTemplateFile(fileName, description, true, picture);
    } catch (const std::exception &) {
    }
    return 0;
}
