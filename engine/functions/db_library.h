#pragma once

#include "engine/functions/function_library.h"

namespace vl {

// The database library: FIELDISNULL (number 0).
class TDatabaseFunctionLibrary : public TvlFunctionLibrary {
public:
    static constexpr const char *kClassName = "TDatabaseFunctionLibrary";

    TDatabaseFunctionLibrary();
    std::string ClassName() const override { return kClassName; }
    // The value is first set to the integer 0. FIELDISNULL(reference) is true when the
    // reference names no dataset or the field is null; a field the dataset lacks raises its
    // "field not found" error.
    void CallByIndex(int index, const rtl::Variant &p1, const rtl::Variant &p2, const rtl::Variant &p3,
                     rtl::Variant &value) override;
};

}  // namespace vl
