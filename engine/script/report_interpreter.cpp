/*
 * Each assignment is offered to one target after another, and the first that accepts it ends the
 * search. With a null binding only the global variable list can take a value. Reads and function
 * calls never touch this object's own parser: they go to whatever callbacks GlobalParser holds at
 * the time.
 */
#include "engine/script/report_interpreter.h"

#include "engine/globals.h"
#include "engine/object.h"
#include "engine/parser/parser.h"
#include "engine/variables.h"
#include "platform/strings.h"

namespace vl {

void TInterpretator::GetVariable(const std::string &name, rtl::Variant &value) {
    // When GlobalParser is null or has no callback, `value` is left as it arrived.
    if (GlobalParser != nullptr && GlobalParser->OnGetValue) GlobalParser->OnGetValue(name, value);
}

void TInterpretator::CallFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                  const rtl::Variant &p3, rtl::Variant &value) {
    if (GlobalParser != nullptr && GlobalParser->FunctionCallback) {
        GlobalParser->FunctionCallback(name, p1, p2, p3, value);
    }
}

void TInterpretator::SetVariable(const std::string &name, const rtl::Variant &value) {
    if (GlobalVariables != nullptr && GlobalVariables->IndexOfName(name) >= 0) {
        GlobalVariables->SetValue(name, value);
        return;
    }
    // The existing-global check runs first. So a global variable that already exists under the
    // name CURY, MODALRESULT or PROGRESS takes the value, and the special handling below never
    // runs.
    if (binding_ != nullptr && binding_->IsDictionaryVariable(name)) {
        binding_->SetDictionaryVariable(name, value);
        return;
    }
    if (rtl::SameText(name, "MODALRESULT")) {
        // Only a dialog page has a form to close; on a report page the assignment is void.
        if (binding_ != nullptr && binding_->CurrentPageIsDialog())
            binding_->SetModalResult(rtl::VarToInt(value));
        return;
    }
    if (rtl::SameText(name, "CURY")) {
        if (binding_ == nullptr) return;
        // The keep mark is set before the position is written, so that this value, rather than the
        // break's own position, is the one restored after the pending breaks.
        if (binding_->BandHasPendingBreaks()) binding_->KeepCurYAfterBreaks();
        binding_->SetCurYLayoutUnits(rtl::VarToInt(value));
        return;
    }
    if (rtl::SameText(name, "PROGRESS")) {
        if (binding_ != nullptr) binding_->ShowProgressText(rtl::VarToStr(value));
        return;
    }
    // A property is written only when the resolved object really has it. Otherwise the name falls
    // through, e.g. "Memo1.Foo" with no property Foo becomes a new global variable whose name is
    // the whole dotted text.
    if (binding_ != nullptr) {
        std::string property;
        TvlObject *object = binding_->ResolveObjectProp(name, property);
        if (object != nullptr && object->FindProp(property) != nullptr) {
            object->SetProperty(property, value);
            return;
        }
    }
    // A variable made here lives for the rest of the program, across reports and runs.
    if (GlobalVariables != nullptr) GlobalVariables->SetValue(name, value);
}

}  // namespace vl
