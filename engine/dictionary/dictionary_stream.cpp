#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/dictionary/data_dictionary.h"
#include "engine/dictionary/system_values.h"
#include "engine/globals.h"
#include "engine/stream_helpers.h"
#include "engine/utils.h"
#include "engine/view/view_stream.h"
#include "platform/exceptions.h"

// The dictionary section of templates and ".vld" files (integers little-endian, strings in
// the current form of stream_helpers.h):
//
//   int16 marker -2
//   int32 n, n x (string name, string value)     variables and categories
//   int32 n, n x (string name, string alias)     field aliases
//   int32 n, n x (string name, string alias)     band data sources
//
// So a dictionary with the one category " C" and nothing else is
//   FE FF  01 00 00 00  02 00 ' ' 'C' 00  00 00 00  00 00 00 00  00 00 00 00.
//
// Marker -1 is the same layout from an older writer, which left aliases behind for fields that
// no longer exist. Any other first word is the start of the oldest layout (its entry count),
// read from that word on:
//
//   int32 n, n x (byte kind, int32 index, short A, short B, short C)   short = byte length + bytes
//   memo  the display order (in the form of the template's stream version)
//
// There kind 1 is the field A."B", kind 2 the system value of that index (index 1: the
// expression B), and C the variable; categories are written without, variables with a leading
// blank, the opposite of today's convention.
namespace vl {

namespace {

constexpr int16_t kMarkerCurrent = -2;
constexpr int16_t kMarkerOlder = -1;
constexpr uint8_t kOldKindField = 1;
constexpr uint8_t kOldKindSystemValue = 2;
// Two empty strings: a length word and the byte 0 each.
constexpr int64_t kSmallestPairBytes = 6;

using NamedValue = std::pair<std::string, rtl::Variant>;

struct Section {
    TvlVariables variables;
    TvlVariables fieldAliases;
    TvlVariables bandSources;
};

void WritePairs(rtl::TStream &stream, const TvlVariables &list) {
    WriteInteger(stream, list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        WriteString(stream, list.NameAt(i));
        WriteString(stream, rtl::VarToStr(list.ValueAt(i)));
    }
}

int32_t ReadCount(rtl::TStream &stream, const char *what) {
    const int64_t offset = stream.Position();
    const int32_t count = ReadInteger(stream);
    if (count < 0)
        throw rtl::EReadError("Dictionary: the count of " + std::string(what) + " at offset " +
                              std::to_string(offset) + " is negative (" + std::to_string(count) + ")");
    return count;
}

// A name read twice is one entry, as everywhere in the lists (TvlVariables::SetValues). The
// count comes from the file: room is made for no more pairs than the bytes left can hold.
void ReadPairs(rtl::TStream &stream, TvlVariables &list, const char *what) {
    const int32_t count = ReadCount(stream, what);
    std::vector<NamedValue> pairs;
    pairs.reserve(
        static_cast<std::size_t>(std::min<int64_t>(count, stream.Remaining() / kSmallestPairBytes)));
    for (int32_t i = 0; i < count; ++i) {
        std::string name = ReadString(stream);
        pairs.emplace_back(std::move(name), rtl::Variant(ReadString(stream)));
    }
    list.SetValues(std::move(pairs));
}

void WriteSection(rtl::TStream &stream, const Section &section) {
    WriteWord(stream, static_cast<uint16_t>(kMarkerCurrent));
    WritePairs(stream, section.variables);
    WritePairs(stream, section.fieldAliases);
    WritePairs(stream, section.bandSources);
}

std::string ReadShortString(rtl::TStream &stream) {
    const uint8_t length = ReadByte(stream);
    std::string text(length, '\0');
    ReadExact(stream, text.data(), length, "a dictionary name");
    return text;
}

// An index outside the table names no system value: the variable is read without value.
std::string OldSystemValue(int32_t index, const std::string &expression) {
    if (index == kSystemValueExpressionIndex) return expression;
    if (index < 0 || index >= static_cast<int32_t>(kSystemValueNames.size())) return "";
    return std::string(kSystemValueNames[static_cast<std::size_t>(index)]);
}

void ReadOldLayout(rtl::TStream &stream, Section &section) {
    std::vector<NamedValue> read;
    const int32_t count = ReadCount(stream, "old dictionary entries");
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t kind = ReadByte(stream);
        const int32_t index = ReadInteger(stream);
        const std::string a = ReadShortString(stream);
        const std::string b = ReadShortString(stream);
        const std::string c = ReadShortString(stream);
        std::string value;
        if (kind == kOldKindField)
            value = a + ".\"" + b + "\"";
        else if (kind == kOldKindSystemValue)
            value = OldSystemValue(index, b);
        read.emplace_back(" " + c, rtl::Variant(value));
    }
    // Looked up once for every line of the order list: sorted, each look-up is a bisection.
    TvlVariables values;
    values.SetValues(std::move(read));
    values.SetSorted(true);
    rtl::TStringList order;
    ReadStreamMemo(stream, order);
    std::vector<NamedValue> ordered;
    for (const std::string &line : order) {
        const bool category = !line.empty() && line[0] != ' ';
        ordered.emplace_back(line, category ? rtl::Variant("") : values.GetValue(line));
    }
    section.variables.SetValues(std::move(ordered));
}

// Lists written with categories unmarked and variables indented get today's convention.
void ConvertOldConvention(TvlVariables &variables) {
    if (variables.Count() == 0) return;
    const std::string first = variables.NameAt(0);
    if (first.empty() || first[0] == ' ') return;
    std::vector<NamedValue> converted;
    for (int i = 0; i < variables.Count(); ++i) {
        const std::string name = variables.NameAt(i);
        std::string newName = name.empty() ? name : name[0] == ' ' ? name.substr(1) : " " + name;
        converted.emplace_back(std::move(newName), variables.ValueAt(i));
    }
    TvlVariables list;
    list.SetValues(std::move(converted));
    variables = list;
}

bool ResolvesToField(const rtl::TComponent *home, const std::string &name) {
    rtl::TDataSet *dataSet = nullptr;
    std::string fieldName;
    try {
        ResolveFieldReference(home, name, dataSet, fieldName);
    } catch (const rtl::Exception &) {
        return false;
    }
    return !fieldName.empty();
}

void DropStaleEntries(Section &section, const rtl::TComponent *home) {
    for (int i = section.fieldAliases.Count() - 1; i >= 0; --i)
        if (rtl::VarToStr(section.fieldAliases.ValueAt(i)).empty() &&
            !ResolvesToField(home, section.fieldAliases.NameAt(i)))
            section.fieldAliases.DeleteAt(i);
    for (int i = section.bandSources.Count() - 1; i >= 0; --i)
        if (rtl::VarToStr(section.bandSources.ValueAt(i)).empty()) section.bandSources.DeleteAt(i);
}

void ReadSection(rtl::TStream &stream, Section &section, const rtl::TComponent *home) {
    const int64_t start = stream.Position();
    const auto marker = static_cast<int16_t>(ReadWord(stream));
    if (marker == kMarkerCurrent || marker == kMarkerOlder) {
        ReadPairs(stream, section.variables, "dictionary variables");
        ReadPairs(stream, section.fieldAliases, "field aliases");
        ReadPairs(stream, section.bandSources, "band data sources");
    } else {
        stream.SetPosition(start);
        ReadOldLayout(stream, section);
    }
    ConvertOldConvention(section.variables);
    if (marker == kMarkerOlder) DropStaleEntries(section, home);
}

}  // namespace

void TvlDataDictionary::SaveToStream(rtl::TStream &stream) const {
    WriteSection(stream, Section{VariableList, FieldAliasList, BandSourceList});
}

void TvlDataDictionary::LoadFromStream(rtl::TStream &stream) {
    Section section;
    ReadSection(stream, section, Home());
    VariableList = std::move(section.variables);
    FieldAliasList = std::move(section.fieldAliases);
    BandSourceList = std::move(section.bandSources);
}

void TvlDataDictionary::SaveToFile(const std::string &fileName) const {
    rtl::TMemoryStream stream;
    WriteByte(stream, kCurrentStreamVersion);
    SaveToStream(stream);
    rtl::WriteFileAtomically(fileName, stream.Bytes());
}

void TvlDataDictionary::LoadFromFile(const std::string &fileName) {
    rtl::TFileStream stream(fileName, rtl::FileMode::OpenRead);
    ReadByte(stream);
    LoadFromStream(stream);
}

}  // namespace vl
