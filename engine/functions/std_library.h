#pragma once

#include "engine/functions/function_library.h"

namespace vl {

// The standard library: string, date, format, dialog and aggregate functions, numbered by
// their place in List(): AVG 0, COUNT 1, DAYOF 2, FORMATDATETIME 3, FORMATFLOAT 4,
// FORMATTEXT 5, INPUT 6, LENGTH 7, LOWERCASE 8, MAX 9, MAXNUM 10, MESSAGEBOX 11, MIN 12,
// MINNUM 13, MONTHOF 14, NAMECASE 15, POS 16, SUM 17, TRIM 18, UPPERCASE 19, YEAROF 20.
// Creating it records 66 descriptions, among them the names other parts compute.
class TvlStdFunctionLibrary : public TvlFunctionLibrary {
public:
    static constexpr const char *kClassName = "TvlStdFunctionLibrary";
    static constexpr int kDescriptionCount = 66;

    TvlStdFunctionLibrary();
    std::string ClassName() const override { return kClassName; }
    // The value is first set to the text "0"; an index outside the list leaves it so.
    void CallByIndex(int index, const rtl::Variant &p1, const rtl::Variant &p2, const rtl::Variant &p3,
                     rtl::Variant &value) override;

private:
    void AddDescriptions();
};

}  // namespace vl
