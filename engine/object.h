#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/string_list.h"
#include "platform/variant.h"

namespace rtl {
class TFont;
}

// The base of everything in a report that publishes named properties and methods to
// scripts, expressions and the designer's inspector.
namespace vl {

// How the designer treats a property row; the engine only stores them.
using TvlPropFlags = uint16_t;
inline constexpr TvlPropFlags pfString = 1;
inline constexpr TvlPropFlags pfInteger = 2;
inline constexpr TvlPropFlags pfFloat = 4;
inline constexpr TvlPropFlags pfBoolean = 8;
inline constexpr TvlPropFlags pfColor = 16;
inline constexpr TvlPropFlags pfEnum = 32;
inline constexpr TvlPropFlags pfHasEditor = 64;
inline constexpr TvlPropFlags pfSize = 128;  // layout units, shown in the designer's units
inline constexpr TvlPropFlags pfSingleObject = 256;

// An editor the inspector runs for a row; called with one object argument (null: the
// designer's selection).
class TvlObject;
using TvlPropEditor = std::function<void(TvlObject *object)>;

// One of the editor routines the designer registers (a member of DesignerEditorHooks).
struct TvlDesignerEditorHooks;
using TvlEditorHook = TvlPropEditor TvlDesignerEditorHooks::*;

// The editor of a row: a designer hook, or the object's own editor. A hook is named, not
// copied: it is looked up in DesignerEditorHooks each time the row is asked, so rows built
// before the designer registers its routines still find them, and rows never call routines
// of a designer that registered others since.
class TvlRowEditor {
public:
    TvlRowEditor() = default;
    TvlRowEditor(TvlEditorHook hook) : hook_(hook) {}
    TvlRowEditor(TvlPropEditor own) : own_(std::move(own)) {}

    // True when running the row would edit something now.
    explicit operator bool() const;
    // Runs the editor; does nothing when there is none (an unregistered hook).
    void operator()(TvlObject *object) const;

private:
    TvlEditorHook hook_ = nullptr;
    TvlPropEditor own_;
};

// Names are stored cut to this many characters, as the record's short string holds them.
inline constexpr std::size_t kMaxPropNameLength = 32;

struct TvlPropRec {
    std::string Name;
    TvlPropFlags PropFlags = 0;
    // Only for enumerations; shared by every record that lists the same names and values.
    std::shared_ptr<const rtl::TStringList> Enum;
    rtl::Variant EnumCodes;  // array of values, or Null: the names are the values
    TvlRowEditor Editor;
};

class TvlObject {
public:
    TvlObject() = default;
    virtual ~TvlObject() = default;
    TvlObject(const TvlObject &) = delete;
    TvlObject &operator=(const TvlObject &) = delete;

    virtual void SetProperty(const std::string &name, const rtl::Variant &value);
    virtual rtl::Variant GetProperty(const std::string &name);
    virtual rtl::Variant CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                    const rtl::Variant &p3);
    // Rebuilds the property list from scratch; derived classes call their parent's first.
    virtual void FillPropList() {}

    // The records stay allocated for the next fill: the inspector refills the lists of every
    // selected object each time the selection changes.
    void ClearPropList() { propCount_ = 0; }
    // Hands the records of from's list to to, for to's next fill; from's list is left empty (a
    // later reader fills it again, as it does for an object never listed). A caller walking
    // many objects, one list at a time, so keeps one set of records instead of one per object.
    static void PassPropList(TvlObject &from, TvlObject &to);
    void AddProperty(const std::string &name, TvlPropFlags flags, TvlRowEditor editor = {});
    // names: ";"-separated; values: one Variant array taken as it is, or the values in order.
    void AddEnumProperty(const std::string &name, const std::string &names,
                         const std::vector<rtl::Variant> &values);
    void AddEnumProperty(const std::string &name, const std::string &names, const rtl::Variant &valuesArray);
    // The first row whose name equals the name without regard to case; null when none.
    TvlPropRec *FindProp(const std::string &name);

    int PropCount() const { return static_cast<int>(propCount_); }
    const TvlPropRec &Prop(int index) const;

    // Font.Name, Font.Size, Font.Style (FontStyleBits) and Font.Color; names in upper case.
    static void SetFontProp(rtl::TFont &font, const std::string &name, const rtl::Variant &value);
    static void GetFontProp(const rtl::TFont &font, const std::string &name, rtl::Variant &result);
    // The list methods shared by objects that hold string lists; listName in upper case
    // ("MEMO", "LINES"). Indexes are 0-based; an index outside the list raises EListError.
    static void DoIndexMethods(rtl::TStringList &list, const std::string &method, const rtl::Variant &p1,
                               const rtl::Variant &p2, const rtl::Variant &p3, rtl::Variant &result,
                               const std::string &listName);

private:
    TvlPropRec &NextRecord(const std::string &name, TvlPropFlags flags, TvlRowEditor editor);

    // Records by value: an object's list is one allocation, not one per property.
    std::vector<TvlPropRec> props_;
    std::size_t propCount_ = 0;  // the records in use, from the start of props_
};

}  // namespace vl
