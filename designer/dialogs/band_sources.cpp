/*
 * Conversions between a band's data-source text and the state of a chooser, the record-count
 * check, and the splitting and joining of a cross band's list. The text is read into an item index
 * and a count, and an item and a count are turned back into text. A cross band's text is split
 * into one source per band name and rebuilt in that order. None of these functions keeps any
 * state.
 */
#include "designer/dialogs/band_sources.h"

#include <algorithm>

#include "engine/dictionary/data_dictionary.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl {

bool IsVirtualSource(const std::string &source) {
    // Only the first character is tested: "12abc" counts as virtual, while "0", "05" and "-3" do
    // not.
    return !source.empty() && source[0] >= '1' && source[0] <= '9';
}

TvlSourceChoice ReadSourceChoice(const std::string &source, const TvlDataDictionary &dictionary,
                                 const std::vector<std::string> &items) {
    TvlSourceChoice choice;
    if (IsVirtualSource(source)) {
        choice.Item = kVirtualSourceItem;
        // The whole text becomes the count; it is not checked here.
        choice.RecordCount = source;
        return choice;
    }
    // An empty alias matches nothing, so the choice stays at item 0, "[None]".
    const std::string alias = dictionary.AliasOf(source);
    // The fixed items are skipped: a dataset could be named like them.
    for (std::size_t i = kVirtualSourceItem + 1; i < items.size(); ++i) {
        // The first item with that text wins.
        if (!alias.empty() && items[i] == alias) {
            choice.Item = static_cast<int>(i);
            break;
        }
    }
    return choice;
}

std::string SourceOfChoice(int item, const std::string &itemText, const std::string &recordCount,
                           const TvlDataDictionary &dictionary) {
    // The count is returned as typed; CheckRecordCount judges it separately.
    if (item == kVirtualSourceItem) return recordCount;
    return dictionary.RealDataSourceOf(itemText);
}

std::string CheckRecordCount(const std::string &recordCount) {
    int32_t count = 0;
    const bool digitsOnly = !recordCount.empty() && std::all_of(recordCount.begin(), recordCount.end(),
                                                                [](char c) { return c >= '0' && c <= '9'; });
    // Each test refuses a different input: " 5" fails the digits test, "007" fails
    // IsVirtualSource, "99999999999" does not fit an int32, and "" fails the first test.
    if (!digitsOnly || !IsVirtualSource(recordCount) || !rtl::TryStrToInt(recordCount, count) || count <= 0)
        return "The record count must be a whole number above 0.";
    return {};
}

std::vector<std::string> ParseCrossSources(const std::string &text,
                                           const std::vector<std::string> &bandNames) {
    // A text without ';' is kept whole and becomes the answer for every band.
    const bool single = text.find(';') == std::string::npos;
    std::vector<std::pair<std::string, std::string>> entries;
    if (!single) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(';', start);
            if (end == std::string::npos) end = text.size();
            const std::string entry = text.substr(start, end - start);
            const std::size_t equals = entry.find('=');
            // An entry without '=' is dropped. The name is uppercased for the match and the value
            // is kept unchanged. "DATA1=Table1;DATA2=5;" gives (DATA1, Table1) and (DATA2, 5), and
            // the trailing ';' ends the loop because start then reaches the size.
            if (equals != std::string::npos)
                entries.emplace_back(rtl::AnsiUpperCase(entry.substr(0, equals)), entry.substr(equals + 1));
            start = end + 1;
        }
    }
    std::vector<std::string> sources;
    for (const std::string &name : bandNames) {
        const std::string key = rtl::AnsiUpperCase(name);
        const auto found =
            std::find_if(entries.begin(), entries.end(), [&](const auto &e) { return e.first == key; });
        if (found != entries.end())
            sources.push_back(found->second);
        else
            sources.push_back(single ? text : "0");
    }
    return sources;
}

std::string ComposeCrossSources(const std::vector<std::string> &bandNames,
                                const std::vector<std::string> &sources) {
    std::string text;
    for (std::size_t i = 0; i < bandNames.size(); ++i)
        text += bandNames[i] + "=" + (i < sources.size() ? sources[i] : std::string("0")) + ";";
    return text;
}

}  // namespace vl
