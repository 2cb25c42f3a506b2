#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/dictionary/data_dictionary.h"
#include "engine/report/report.h"
#include "engine/variables.h"
#include "platform/component.h"
#include "platform/data/mem_dataset.h"
#include "platform/variant.h"

// A form on the screen holding a report and in-memory tables, so that the report's dictionary
// finds them by name as it finds the tables of a real form.
namespace vl_test {

struct DictionaryHome {
    DictionaryHome() {
        form.SetName("Form1");
        rtl::Screen().RegisterForm(&form);
        report = new vl::TvlReport(&form);
    }
    ~DictionaryHome() { rtl::Screen().UnregisterForm(&form); }

    rtl::TMemDataSet &AddTable(const std::string &name, const std::vector<std::string> &fields) {
        auto *table = new rtl::TMemDataSet(&form);
        table->SetName(name);
        for (const std::string &field : fields) table->AddField(field, rtl::TFieldType::ftString);
        return *table;
    }

    vl::TvlDataDictionary &Dictionary() { return report->Dictionary(); }

    rtl::TComponent form;
    vl::TvlReport *report = nullptr;
};

inline std::vector<std::string> EntryNames(const vl::TvlVariables &list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.NameAt(i));
    return names;
}

inline std::vector<std::string> Entries(const vl::TvlVariables &list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back(list.NameAt(i) + "=" + rtl::VarToStr(list.ValueAt(i)));
    return entries;
}

}  // namespace vl_test
