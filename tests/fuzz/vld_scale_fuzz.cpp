#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/stream_helpers.h"
#include "engine/variables.h"
#include "tests/fuzz/fuzz_support.h"

// Large ".vld" files from small inputs: the fuzzer's inputs stay under 64 KB, some 4,000
// entries as a file, too few to show a reader that slows down with the square of the entries
// (at 80,000 that took half a minute). Here an input is a recipe instead:
//
//   3 bytes   the number of entries, little-endian, up to 200,000
//   the rest  seed names separated by line feeds (at most 256 of them, 64 bytes each)
//
// Entry i takes seed i mod k, its ASCII letters turned to the other case as the bits of
// i / k say and, every third round, that round's number appended: the lists hold the same name
// in many spellings and many names once. The entries go in turn to the variables, the field
// aliases and the band data sources. Up to 2,000 entries, the lists read must equal what
// adding the entries one by one gives.
namespace {

constexpr uint32_t kMostEntries = 200000;
constexpr std::size_t kMostSeeds = 256;
constexpr std::size_t kLongestSeed = 64;
constexpr uint32_t kCheckedEntries = 2000;

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> Seeds(const uint8_t *data, std::size_t size) {
    std::vector<std::string> seeds(1);
    for (std::size_t i = 0; i < size && seeds.size() <= kMostSeeds; ++i) {
        if (data[i] == '\n') {
            seeds.emplace_back();
        } else if (seeds.back().size() < kLongestSeed) {
            seeds.back() += static_cast<char>(data[i]);
        }
    }
    if (seeds.size() > kMostSeeds) seeds.resize(kMostSeeds);
    return seeds;
}

std::string Spelling(const std::string &seed, uint32_t round) {
    std::string name = seed;
    for (std::size_t j = 0; j < name.size() && j < 32; ++j) {
        const char c = name[j];
        if ((round >> j & 1) == 0) continue;
        if (c >= 'a' && c <= 'z') name[j] = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') name[j] = static_cast<char>(c - 'A' + 'a');
    }
    if (round % 3 == 2) name += std::to_string(round);
    return name;
}

void WritePairs(rtl::TStream &stream, const Pairs &pairs) {
    vl::WriteInteger(stream, static_cast<int32_t>(pairs.size()));
    for (const auto &[name, value] : pairs) {
        vl::WriteString(stream, name);
        vl::WriteString(stream, value);
    }
}

// What adding the pairs one at a time gives, the way every list was once filled.
Pairs OneByOne(const Pairs &pairs) {
    vl::TvlVariables list;
    for (const auto &[name, value] : pairs) list.SetValue(name, rtl::Variant(value));
    Pairs result;
    for (int i = 0; i < list.Count(); ++i)
        result.emplace_back(list.NameAt(i), rtl::VarToStr(list.ValueAt(i)));
    return result;
}

Pairs Listed(const vl::TvlVariables &list) {
    Pairs result;
    for (int i = 0; i < list.Count(); ++i)
        result.emplace_back(list.NameAt(i), rtl::VarToStr(list.ValueAt(i)));
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    vl_fuzz::StartEngineOnce("vld_scale_fuzz");
    static vl_fuzz::ScratchFile scratch(".vld");
    if (size < 3) return 0;
    const uint32_t entries = (data[0] | data[1] << 8 | data[2] << 16) % (kMostEntries + 1);
    const std::vector<std::string> seeds = Seeds(data + 3, size - 3);
    Pairs lists[3];
    for (uint32_t i = 0; i < entries; ++i) {
        const uint32_t round = i / static_cast<uint32_t>(seeds.size());
        const std::string &seed = seeds[i % seeds.size()];
        const std::string &value = seeds[(i * 7 + 3) % seeds.size()];
        lists[i % 3].emplace_back(Spelling(seed, round), value);
    }
    rtl::TMemoryStream file;
    vl::WriteByte(file, vl::kCurrentStreamVersion);
    vl::WriteWord(file, static_cast<uint16_t>(-2));
    for (const Pairs &list : lists) WritePairs(file, list);

    vl::TvlDataDictionary dictionary;
    try {
        dictionary.LoadFromFile(scratch.Write(file.Bytes().data(), file.Bytes().size()));
    } catch (const std::exception &) {
        return 0;
    }
    if (entries > kCheckedEntries) return 0;
    // The variables may be taken for a list of the old convention and turned around; the
    // other two lists are read as they are.
    if (Listed(dictionary.FieldAliasList) != OneByOne(lists[1]) ||
        Listed(dictionary.BandSourceList) != OneByOne(lists[2]))
        __builtin_trap();
    const Pairs variables = OneByOne(lists[0]);
    const bool turnedAround =
        !variables.empty() && !variables[0].first.empty() && variables[0].first[0] != ' ';
    if (!turnedAround && Listed(dictionary.VariableList) != variables) __builtin_trap();
    return 0;
}
