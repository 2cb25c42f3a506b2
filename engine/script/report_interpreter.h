#pragma once

#include <string>

#include "engine/script/report_binding.h"
#include "engine/script/runner.h"

// The interpreter that every page, band and object script of a report run goes through
// (GlobalInterpreter). Names are read and functions called through GlobalParser's callbacks,
// which the report points at itself before it prepares; assignments go, in this order, to
// an existing global variable, a dictionary variable, MODALRESULT, CURY, PROGRESS, an object
// property, or else a new global variable.
namespace vl {

class TInterpretator : public TvlInterpretator {
public:
    // The binding is not owned and may be null (no report: only global variables).
    explicit TInterpretator(TvlScriptBinding *binding = nullptr) : binding_(binding) {}

    void SetBinding(TvlScriptBinding *binding) { binding_ = binding; }
    TvlScriptBinding *Binding() const { return binding_; }

    void GetVariable(const std::string &name, rtl::Variant &value) override;
    void SetVariable(const std::string &name, const rtl::Variant &value) override;
    void CallFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                      const rtl::Variant &p3, rtl::Variant &value) override;
    bool StopRequested() override { return binding_ != nullptr && binding_->StopRequested(); }

private:
    TvlScriptBinding *binding_;
};

}  // namespace vl
