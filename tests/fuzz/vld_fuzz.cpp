#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/dictionary/data_dictionary.h"
#include "platform/string_list.h"
#include "tests/fuzz/fuzz_support.h"

// Feeds arbitrary bytes to the ".vld" reader through a scratch file, then lists what it read
// as the designer's dictionary pages do.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    vl_fuzz::StartEngineOnce("vld_fuzz");
    static vl_fuzz::ScratchFile scratch(".vld");
    const std::string &fileName = scratch.Write(data, size);
    vl::TvlDataDictionary dictionary;
    try {
        dictionary.LoadFromFile(fileName);
    } catch (const std::exception &) {
        return 0;
    }
    rtl::TStringList categories;
    dictionary.GetCategoryList(categories);
    for (const std::string &category : categories) {
        rtl::TStringList variables;
        dictionary.GetCategoryVariables(category, variables);
        for (const std::string &variable : variables) dictionary.IsVariable(variable);
    }
    rtl::TStringList bandSources;
    dictionary.GetBandDataSourceList(bandSources);
    return 0;
}
