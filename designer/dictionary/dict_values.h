#pragma once

#include <string>
#include <vector>

// The value side of the variables tab: the value kinds (the dictionary's datasets, then the
// system values), the values of a kind, and what a variable's stored value selects there.
namespace vl {

class TvlDataDictionary;

// Positions 1..8 of the system values list; position 0 is "[None]".
inline constexpr int kSystemValueCount = 8;

// The dictionary's datasets, sorted, then "System variables".
std::vector<std::string> ValueKinds(const TvlDataDictionary &dictionary);
// "[None]" then the fields of the dataset, or the system values for the last kind.
std::vector<std::string> ValueList(const TvlDataDictionary &dictionary, const std::vector<std::string> &kinds,
                                   int kind);
bool IsSystemKind(const std::vector<std::string> &kinds, int kind);

// The system value name stored for list position n: position 1 is entry 0 ("PAGE#"), since
// entry 1 stands for an expression; "" for position 0 and positions out of the list.
std::string SystemValueNameAt(int position);

// The value stored when entry `entry` of kind `kind` is chosen: empty for "[None]", the real
// dataset and field as a field key, or a system value name.
std::string ChosenValue(const TvlDataDictionary &dictionary, const std::vector<std::string> &kinds, int kind,
                        const std::string &entryText, int entry);

// What a stored value shows: the kind and entry selected (-1: unchanged), or an expression.
struct TvlValueDisplay {
    int Kind = -1;
    int Entry = -1;
    std::string Expression;
    bool IsExpression = false;
    bool operator==(const TvlValueDisplay &) const = default;
};

// A field reference selects its dataset and field; a system value name its entry; an empty
// value "[None]"; anything else, a dotted expression that names no field included, shows as
// an expression. `currentKind` is kept for the empty value.
TvlValueDisplay ShowVariableValue(const TvlDataDictionary &dictionary, const std::vector<std::string> &kinds,
                                  const std::string &value, int currentKind);

}  // namespace vl
