#include "engine/object.h"

#include <stdexcept>
#include <string>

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

// The next record of the list, reused from an earlier fill where there is one; its enumeration
// list is left for the caller.
TvlPropRec &TvlObject::NextRecord(const std::string &name, TvlPropFlags flags, TvlRowEditor editor) {
    if (propCount_ == props_.size()) props_.emplace_back();
    TvlPropRec &rec = props_[propCount_++];
    rec.Name.assign(name, 0, kMaxPropNameLength);
    rec.PropFlags = flags;
    rec.EnumCodes = rtl::Variant();
    rec.Editor = std::move(editor);
    return rec;
}

void TvlObject::AddProperty(const std::string &name, TvlPropFlags flags, TvlRowEditor editor) {
    NextRecord(name, flags, std::move(editor)).Enum.reset();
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
    if (rec.Enum)
        rec.Enum->Clear();
    else
        rec.Enum = std::make_unique<rtl::TStringList>();
    SplitList(names, *rec.Enum);
    // An array whose first value is Null means the names themselves are the values.
    bool namesAreValues =
        !valuesArray.IsArray() || valuesArray.ArrayHighBound() < 0 || valuesArray.Item(0).IsNull();
    rec.EnumCodes = namesAreValues ? rtl::Variant::MakeNull() : valuesArray;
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
