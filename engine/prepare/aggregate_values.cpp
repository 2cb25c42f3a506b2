/*
 * Keeps a data band's totals in Values, with record counts under the same keys in ValueCounts.
 * Footer scanning creates each key through SetAggregateValue. AccumulateAggregates then adds the
 * current record to every key it processes, and GetAggregateValue reads a total back, dividing AVG
 * by its count. InitValues, run on a header or footer, resets the keys that carry that band's
 * name. In a cross band, keys with column prefix 0 act as templates that are copied into each
 * column on first use.
 */
#include <cctype>

#include "engine/functions/aggregate_keys.h"
#include "engine/globals.h"
#include "engine/parser/parser.h"
#include "engine/prepare/aggregates.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "platform/strings.h"

// The totals a data band keeps. Each entry counts the records that entered it, so an average
// divides by the records of its own footer's group (or column), not by every record the data
// band has seen since any of its footers last printed.
namespace vl {

namespace {

// A key with a column number in front ("3", chr(1), footer, ...) loses it.
std::string WithoutColumn(const std::string &key) {
    // Only a key that starts with a digit is treated as prefixed; e.g. "3", separator, rest
    // becomes rest, and a digit-led key with no separator is returned whole.
    if (key.empty() || !std::isdigit(static_cast<unsigned char>(key[0]))) return key;
    const std::size_t separator = key.find(kAggregateSeparator);
    return separator == std::string::npos ? key : key.substr(separator + 1);
}

std::string ColumnPrefix(int column) {
    return std::to_string(column) + kAggregateSeparator;
}

// The key must be exactly '0' followed by the separator, so a prefix of "10" is not a template.
bool IsTemplateKey(const std::string &key) {
    return key.size() > 1 && key[0] == '0' && key[1] == kAggregateSeparator;
}

}  // namespace

rtl::Variant InitialTotal(char kind) {
    if (kind == akMin || kind == akMax) return rtl::Variant::MakeNull();
    return rtl::Variant(0);
}

char AggregateKindOf(const std::string &key) {
    const std::string kind = AggregatePart(WithoutColumn(key), 2);
    return kind.empty() ? '\0' : kind[0];
}

void TvlBand::SetAggregateValue(const std::string &key, const rtl::Variant &value) {
    // The first call for a key only creates it at its start value with a zero count, and the value
    // passed is ignored; later calls overwrite the total but leave its count alone.
    if (Values.IndexOfName(key) < 0) {
        // A new total starts from its kind's own start value: MIN and MAX start empty.
        Values.SetValue(key, InitialTotal(AggregateKindOf(key)));
        ValueCounts.SetValue(key, 0);
        return;
    }
    Values.SetValue(key, value);
}

rtl::Variant TvlBand::GetAggregateValue(const std::string &key) const {
    const int index = Values.IndexOfName(key);
    if (index < 0) return rtl::Variant::MakeNull();
    const rtl::Variant total = Values.ValueAt(index);
    if (AggregateKindOf(key) != akAvg) return total;
    const int count = rtl::VarToInt(ValueCounts.GetValue(key));
    // An AVG with no records gives 0 instead of dividing; e.g. a total of 10 with a count of 4
    // gives 10 / 4 in Variant arithmetic.
    if (count <= 0) return rtl::Variant(0);
    return (total.IsNull() ? rtl::Variant(0) : total) / rtl::Variant(count);
}

void TvlBand::AccumulateAggregates() {
    const bool cross = HasCross();
    const std::string prefix = ColumnPrefix(Run().ColPos);
    if (cross) {
        for (int i = 0; i < Values.Count(); ++i) {
            const std::string key = Values.NameAt(i);
            // Column 3 turns the template key '0', separator, rest into "3", separator, rest; a
            // column key that already exists keeps its total.
            if (!IsTemplateKey(key)) continue;
            const std::string columnKey = prefix + key.substr(2);
            if (Values.IndexOfName(columnKey) >= 0) continue;
            Values.SetValue(columnKey, InitialTotal(AggregateKindOf(key)));
            ValueCounts.SetValue(columnKey, 0);
        }
    }
    std::string lastExpression;
    rtl::Variant lastValue;
    bool haveLast = false;
    for (int i = 0; i < Values.Count(); ++i) {
        const std::string key = Values.NameAt(i);
        if (IsTemplateKey(key)) continue;
        // In a cross band only the current column's keys accumulate, while other columns and the
        // templates are left as they are.
        if (cross && key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string fields = WithoutColumn(key);
        const std::string kindText = AggregatePart(fields, 2);
        const char kind = kindText.empty() ? '\0' : kindText[0];
        const std::string expression = AggregatePart(fields, 3);
        const std::string option = rtl::Trim(AggregatePart(fields, 4));
        // An invisible band still accumulates the keys whose fourth part is "1".
        if (!IsVisible && option != "1") continue;
        rtl::Variant value;
        // COUNT evaluates nothing and ignores the value.
        if (kind != akCount) {
            // Only adjacent keys with the same expression share one evaluation, because any
            // different expression replaces the cached one.
            if (!haveLast || expression != lastExpression) {
                lastValue = GlobalParser ? GlobalParser->Evaluate(expression) : rtl::Variant(0);
                lastExpression = expression;
                haveLast = true;
            }
            value = lastValue;
        }
        // A null or empty value counts as 0, so MIN over such a record can become 0.
        if (value.IsNull() || value.IsEmpty()) value = rtl::Variant(0);
        rtl::Variant total = Values.ValueAt(i);
        switch (kind) {
            case akMin:
                if (total.IsNull() || value < total) total = value;
                break;
            case akMax:
                if (total.IsNull() || value > total) total = value;
                break;
            case akCount:
                total = (total.IsNull() ? rtl::Variant(0) : total) + rtl::Variant(1);
                break;
            // SUM and AVG both add here; AVG divides only when it is read.
            default:
                total = (total.IsNull() ? rtl::Variant(0) : total) + value;
        }
        Values.SetValueAt(i, total);
        // Every key processed here has its count raised, whatever its kind.
        ValueCounts.SetValue(key, rtl::VarToInt(ValueCounts.GetValue(key)) + 1);
    }
    ++RecordCount;
}

void TvlBand::StoreGroupValues() {
    // Stores a value for this header and every band after it in the chain; without a parser it
    // stores nothing.
    for (TvlBand *group = this; group; group = group->Next) {
        if (!GlobalParser) break;
        group->GroupValue = GlobalParser->CalcPostfix(group->GroupCondition);
        group->HasGroupValue = true;
    }
}

void TvlBand::InitValues() {
    // A group header stores its group values first, then resets its totals.
    if (Type == btGroupHeader) StoreGroupValues();
    TvlBand *dataBand = AggregateBand;
    if (!dataBand) return;
    for (int i = 0; i < dataBand->Values.Count(); ++i) {
        const std::string key = dataBand->Values.NameAt(i);
        const std::string fields = WithoutColumn(key);
        // The first key part names the band whose printing restarts the total, compared without
        // regard to case.
        if (!rtl::AnsiSameText(AggregatePart(fields, 1), BandName)) continue;
        dataBand->Values.SetValueAt(i, InitialTotal(AggregateKindOf(key)));
        dataBand->ValueCounts.SetValue(key, 0);
        // RecordCount is reset only when at least one key names this band.
        dataBand->RecordCount = 0;
    }
}

}  // namespace vl
