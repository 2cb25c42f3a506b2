#include "engine/object.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/parser/parser.h"
#include "engine/stream_helpers.h"
#include "engine/utils.h"
#include "platform/exceptions.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/strings.h"

namespace vl {

TvlRowEditor::operator bool() const {
    if (hook_) return static_cast<bool>(DesignerEditorHooks.*hook_);
    return static_cast<bool>(own_);
}

void TvlRowEditor::operator()(TvlObject *object) const {
    // A copy, so that a hook which registers new hooks while it runs keeps running safely.
    const TvlPropEditor editor = hook_ ? DesignerEditorHooks.*hook_ : own_;
    if (editor) editor(object);
}

void TvlObject::SetProperty(const std::string &, const rtl::Variant &) {}

rtl::Variant TvlObject::GetProperty(const std::string &) {
    return rtl::Variant::MakeNull();
}

rtl::Variant TvlObject::CallMethod(const std::string &, const rtl::Variant &, const rtl::Variant &,
                                   const rtl::Variant &) {
    return rtl::Variant::MakeNull();
}

namespace {

// Records a list starts with: most objects list about as many rows as the largest list filled
// so far, so one allocation replaces a chain of growing ones. On a page of many objects the
// chain's copies and the free memory it scatters cost more than the rows themselves.
constexpr std::size_t kMaxRecordsHint = 96;
std::atomic<std::size_t> recordsHint{16};

// Enumerations shared between records: the names and values of a row are the same for every
// object that lists it, so a page of many objects keeps one copy of each, not one per object.
// Bounded, so that lists of changing names (those of the bands) cannot pile up.
struct TvlSharedEnum {
    std::shared_ptr<const rtl::TStringList> Names;
    rtl::Variant Codes;
};
constexpr std::size_t kMaxSharedEnums = 256;
std::mutex sharedEnumsLock;
std::unordered_map<std::string, TvlSharedEnum> &SharedEnums() {
    static std::unordered_map<std::string, TvlSharedEnum> enums;
    return enums;
}

bool SameCodes(const rtl::Variant &a, const rtl::Variant &b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    if (a.ArrayHighBound() != b.ArrayHighBound()) return false;
    for (int i = 0; i <= a.ArrayHighBound(); ++i) {
        const rtl::Variant x = a.Item(i);
        const rtl::Variant y = b.Item(i);
        if (x.VType() != y.VType() || rtl::VarToStr(x) != rtl::VarToStr(y)) return false;
    }
    return true;
}

TvlSharedEnum SharedEnum(const std::string &names, const rtl::Variant &codes) {
    const std::lock_guard<std::mutex> lock(sharedEnumsLock);
    auto &enums = SharedEnums();
    auto found = enums.find(names);
    if (found == enums.end() || !SameCodes(found->second.Codes, codes)) {
        if (found == enums.end() && enums.size() >= kMaxSharedEnums) enums.clear();
        auto list = std::make_shared<rtl::TStringList>();
        SplitList(names, *list);
        found = enums.insert_or_assign(names, TvlSharedEnum{std::move(list), codes}).first;
    }
    return found->second;
}

}  // namespace

// The next record of the list, reused from an earlier fill where there is one.
TvlPropRec &TvlObject::NextRecord(const std::string &name, TvlPropFlags flags, TvlRowEditor editor) {
    if (propCount_ == props_.size()) {
        if (props_.capacity() == 0) props_.reserve(recordsHint.load(std::memory_order_relaxed));
        props_.emplace_back();
        if (props_.size() > recordsHint.load(std::memory_order_relaxed))
            recordsHint.store(std::min(props_.size(), kMaxRecordsHint), std::memory_order_relaxed);
    }
    TvlPropRec &rec = props_[propCount_++];
    rec.Name.assign(name, 0, kMaxPropNameLength);
    rec.PropFlags = flags;
    rec.Enum.reset();
    rec.EnumCodes = rtl::Variant();
    rec.Editor = std::move(editor);
    return rec;
}

void TvlObject::AddProperty(const std::string &name, TvlPropFlags flags, TvlRowEditor editor) {
    NextRecord(name, flags, std::move(editor));
}

void TvlObject::PassPropList(TvlObject &from, TvlObject &to) {
    if (&from == &to) return;
    std::swap(from.props_, to.props_);
    from.propCount_ = 0;
    to.propCount_ = 0;
}

const TvlPropRec &TvlObject::Prop(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= propCount_)
        throw std::out_of_range("property index " + std::to_string(index));
    return props_[index];
}

void TvlObject::AddEnumProperty(const std::string &name, const std::string &names,
                                const std::vector<rtl::Variant> &values) {
    AddEnumProperty(name, names, rtl::Variant::FromArray(values));
}

void TvlObject::AddEnumProperty(const std::string &name, const std::string &names,
                                const rtl::Variant &valuesArray) {
    TvlPropRec &rec = NextRecord(name, pfEnum, {});
    // An array whose first value is Null means the names themselves are the values.
    bool namesAreValues =
        !valuesArray.IsArray() || valuesArray.ArrayHighBound() < 0 || valuesArray.Item(0).IsNull();
    TvlSharedEnum shared = SharedEnum(names, namesAreValues ? rtl::Variant::MakeNull() : valuesArray);
    rec.Enum = std::move(shared.Names);
    rec.EnumCodes = std::move(shared.Codes);
}

TvlPropRec *TvlObject::FindProp(const std::string &name) {
    for (std::size_t i = 0; i < propCount_; ++i) {
        if (rtl::AnsiCompareText(props_[i].Name, name) == 0) return &props_[i];
    }
    return nullptr;
}

void TvlObject::SetFontProp(rtl::TFont &font, const std::string &name, const rtl::Variant &value) {
    if (name == "FONT.NAME") {
        font.SetName(rtl::VarToStr(value));
    } else if (name == "FONT.SIZE") {
        font.SetSize(rtl::VarToInt(value));
    } else if (name == "FONT.STYLE") {
        font.SetStyle(FontStylesFromInt(rtl::VarToInt(value)));
    } else if (name == "FONT.COLOR") {
        font.SetColor(rtl::VarToInt(value));
    }
}

void TvlObject::GetFontProp(const rtl::TFont &font, const std::string &name, rtl::Variant &result) {
    result = rtl::Variant::MakeNull();
    if (name == "FONT.NAME") {
        result = font.Name();
    } else if (name == "FONT.SIZE") {
        result = font.Size();
    } else if (name == "FONT.STYLE") {
        result = FontStylesToInt(font.Style());
    } else if (name == "FONT.COLOR") {
        result = static_cast<int>(font.Color());
    }
}

namespace {

int CheckedIndex(const rtl::TStringList &list, const rtl::Variant &index) {
    int i = rtl::VarToInt(index);
    if (i < 0 || i >= list.Count()) throw rtl::EListError(rtl::Format("List index out of bounds (%d)", {i}));
    return i;
}

// The list methods take their argument as expression text. Without the engine's parser (an
// object used alone) a parser with no callbacks still evaluates literals and operators.
rtl::Variant EvaluateArgument(const rtl::Variant &text) {
    if (GlobalParser) return GlobalParser->Evaluate(rtl::VarToStr(text));
    TvlParser parser;
    return parser.Evaluate(rtl::VarToStr(text));
}

// The index methods name the list property first; anything but that name (another list, a
// number) is not for this list.
bool NamesList(const rtl::Variant &property, const std::string &listName) {
    return property.IsString() && property.AsString() == listName;
}

}  // namespace

void TvlObject::DoIndexMethods(rtl::TStringList &list, const std::string &method, const rtl::Variant &p1,
                               const rtl::Variant &p2, const rtl::Variant &p3, rtl::Variant &result,
                               const std::string &listName) {
    if (method == "SETINDEXPROPERTY") {
        if (NamesList(p1, listName)) list.Set(CheckedIndex(list, p2), rtl::VarToStr(p3));
    } else if (method == "GETINDEXPROPERTY") {
        if (NamesList(p1, listName)) result = list[CheckedIndex(list, p2)];
    } else if (method == listName + ".ADD") {
        list.Add(rtl::VarToStr(EvaluateArgument(p1)));
    } else if (method == listName + ".CLEAR") {
        list.Clear();
    } else if (method == listName + ".DELETE") {
        list.Delete(CheckedIndex(list, EvaluateArgument(p1)));
    } else if (method == listName + ".INDEXOF") {
        result = list.IndexOf(rtl::VarToStr(EvaluateArgument(p1)));
    }
}

}  // namespace vl
