#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/script/runner.h"
#include "platform/string_list.h"
#include "platform/strings.h"
#include "platform/variant.h"

namespace {

// Scripts of a report are compiled once per run, one per object; compiling should grow
// with the script's length, not faster.
void BM_CompileScriptOfStatements(benchmark::State &state) {
    rtl::TStringList source;
    source.Add("begin");
    for (int i = 0; i < state.range(0); ++i) {
        source.Add("  if [Amount] > 0 then Total := Total + [Amount] else Inc(Skipped); // tally");
    }
    source.Add("end");
    vl::TvlInterpretator interpreter;
    rtl::TStringList compiled;
    rtl::TStringList errors;
    for (auto _ : state) interpreter.CompileScript(source, compiled, errors);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompileScriptOfStatements)->Range(10, 10000)->Complexity();

// An interpreter keeping its variables in a map, as the report's globals would; plain names
// are read in upper case.
class MapInterpreter : public vl::TvlInterpretator {
public:
    void GetVariable(const std::string &name, rtl::Variant &value) override { value = values[name]; }
    void SetVariable(const std::string &name, const rtl::Variant &value) override {
        values[rtl::UpperCase(name)] = value;
    }
    std::map<std::string, rtl::Variant> values;
};

// A loop of a thousand passes, as a band script that sums a few values would run.
void BM_RunCountingLoop(benchmark::State &state) {
    MapInterpreter interpreter;
    rtl::TStringList script;
    script.Add("begin s := 0; for i := 1 to 1000 do s := s + i * 2 end");
    rtl::TStringList errors;
    interpreter.CompileScript(script, script, errors);
    for (auto _ : state) interpreter.RunScript(script);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RunCountingLoop);

}  // namespace
