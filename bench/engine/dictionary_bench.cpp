/*
 * Builds dictionaries with FillDictionary, saves them once into a cached section stream, then
 * times only the reading back. Three readers are covered: a file written as a version byte
 * followed by that section, a whole one-page template whose dictionary was filled the same way,
 * and a bare section holding only field aliases and band sources. The engine is started once for
 * the whole file and shared by every bench.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_application.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/stream_helpers.h"
#include "platform/printing/fake_printer_system.h"

// Reading large dictionaries: a ".vld" file of state.range(0) variables (80,000 make a file of
// some 1.3 MB), the same list as the dictionary section of a template, and as many field
// aliases and band data sources. A category opens every hundred variables, and one name in a
// thousand is met a second time in other capitals, as lists grown by hand have them.
namespace {

// For i = 999 the name is "VARIABLE499", which repeats "Variable499" in other capitals; so one
// name in each thousand is a duplicate differing only in case.
std::string VariableName(int i) {
    if (i % 1000 == 999) return "VARIABLE" + std::to_string(i - 500);
    return "Variable" + std::to_string(i);
}

// Filled through SetValues, as the reader fills them.
void FillDictionary(vl::TvlDataDictionary &dictionary, int variables, int aliases) {
    std::vector<std::pair<std::string, rtl::Variant>> list;
    for (int i = 0; i < variables; ++i) {
        // A category entry, with a leading space and an empty value, comes before variables 0,
        // 100, 200 and so on; 80,000 variables therefore give 80,800 entries.
        if (i % 100 == 0) list.emplace_back(" Category" + std::to_string(i / 100), rtl::Variant(""));
        // Odd variables hold an expression, even ones an empty value, so both kinds of value are
        // read.
        list.emplace_back(VariableName(i), rtl::Variant(i % 2 ? "[Price] * 2" : ""));
    }
    dictionary.VariableList.SetValues(std::move(list));
    std::vector<std::pair<std::string, rtl::Variant>> fields;
    std::vector<std::pair<std::string, rtl::Variant>> sources;
    for (int i = 0; i < aliases; ++i) {
        // Fifty aliases share each table name: aliases 0 to 49 go to Table0, 50 to 99 to Table1.
        fields.emplace_back("Table" + std::to_string(i / 50) + ".\"FIELD" + std::to_string(i) + "\"",
                            rtl::Variant("Field " + std::to_string(i)));
        sources.emplace_back("Source" + std::to_string(i), rtl::Variant("Lines " + std::to_string(i)));
    }
    dictionary.FieldAliasList.SetValues(std::move(fields));
    dictionary.BandSourceList.SetValues(std::move(sources));
}

// The section is rebuilt only when the arguments differ from the last call. A call with other
// arguments overwrites the stream an earlier reference points to, and callers must set the
// position themselves.
rtl::TMemoryStream &SectionOf(int variables, int aliases) {
    static rtl::TMemoryStream section;
    static std::pair<int, int> madeFor{-1, -1};
    if (madeFor != std::pair{variables, aliases}) {
        vl::TvlDataDictionary dictionary;
        FillDictionary(dictionary, variables, aliases);
        section.Clear();
        dictionary.SaveToStream(section);
        madeFor = {variables, aliases};
    }
    return section;
}

void StartEngineOnce() {
    vlbench::EnsureApplication<QGuiApplication>();
    // Static so the printer system outlives every bench; the engine is never stopped in this file.
    static rtl::FakePrinterSystem printers;
    static bool started = false;
    if (!started) vl::StartEngine(&printers);
    started = true;
}

void BM_ReadVldFile(benchmark::State &state) {
    StartEngineOnce();
    const int variables = static_cast<int>(state.range(0));
    // The count is part of the name, so each argument writes its own file; it is removed after
    // timing.
    const std::string fileName = "/tmp/vl_dictionary_bench_" + std::to_string(variables) + ".vld";
    {
        rtl::TMemoryStream file;
        vl::WriteByte(file, vl::kCurrentStreamVersion);
        SectionOf(variables, 0).SaveToStream(file);
        file.SaveToFile(fileName);
        // Records the size of the written file, version byte included.
        state.counters["file_bytes"] = static_cast<double>(file.Size());
    }
    for (auto _ : state) {
        vl::TvlDataDictionary dictionary;
        dictionary.LoadFromFile(fileName);
        benchmark::DoNotOptimize(dictionary.VariableList.Count());
    }
    std::remove(fileName.c_str());
    // Counts variables only; category entries are read but not counted.
    state.SetItemsProcessed(state.iterations() * variables);
}
BENCHMARK(BM_ReadVldFile)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// A one-page template whose dictionary section holds the variables.
void BM_ReadTemplateDictionary(benchmark::State &state) {
    StartEngineOnce();
    const int variables = static_cast<int>(state.range(0));
    rtl::TMemoryStream image;
    {
        vl::TvlReport report;
        report.Pages().Add();
        FillDictionary(report.Dictionary(), variables, 0);
        report.SaveToStream(image);
    }
    for (auto _ : state) {
        vl::TvlReport report;
        // Rewound each time because the previous load moved the stream's position.
        image.SetPosition(0);
        report.LoadFromStream(image);
        benchmark::DoNotOptimize(report.Dictionary().VariableList.Count());
    }
    state.SetItemsProcessed(state.iterations() * variables);
}
BENCHMARK(BM_ReadTemplateDictionary)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_ReadFieldAliasesAndBandSources(benchmark::State &state) {
    StartEngineOnce();
    const int aliases = static_cast<int>(state.range(0));
    // No variables, so the reading time is that of the two alias lists alone.
    rtl::TMemoryStream &section = SectionOf(0, aliases);
    for (auto _ : state) {
        vl::TvlDataDictionary dictionary;
        section.SetPosition(0);
        dictionary.LoadFromStream(section);
        benchmark::DoNotOptimize(dictionary.FieldAliasList.Count());
    }
    // Times two because each alias has a band source of the same index.
    state.SetItemsProcessed(state.iterations() * aliases * 2);
}
BENCHMARK(BM_ReadFieldAliasesAndBandSources)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
