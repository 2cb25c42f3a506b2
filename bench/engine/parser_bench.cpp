#include <benchmark/benchmark.h>

#include <string>

#include "engine/parser/parser.h"
#include "platform/variant.h"

namespace {

// A text object's expression as a report evaluates it once per record: the postfix text is
// made once, then evaluated with a value callback answering the two fields.
void BM_CalcPostfixPriceTimesQty(benchmark::State &state) {
    vl::TvlParser parser;
    const rtl::Variant price(12.5);
    const rtl::Variant qty(3);
    parser.OnGetValue = [&](const std::string &name, rtl::Variant &value) {
        value = name == "Price" ? price : qty;
    };
    const std::string postfix = parser.ToPostfix("[Price] * [Qty] + 1");
    for (auto _ : state) benchmark::DoNotOptimize(parser.CalcPostfix(postfix));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcPostfixPriceTimesQty);

// The same expression converted and evaluated every time, as one-off callers do.
void BM_EvaluatePriceTimesQty(benchmark::State &state) {
    vl::TvlParser parser;
    parser.OnGetValue = [](const std::string &name, rtl::Variant &value) {
        value = name == "Price" ? rtl::Variant(12.5) : rtl::Variant(3);
    };
    for (auto _ : state) benchmark::DoNotOptimize(parser.Evaluate("[Price] * [Qty] + 1"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluatePriceTimesQty);

}  // namespace
