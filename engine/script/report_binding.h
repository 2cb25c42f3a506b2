#pragma once

#include <string>

#include "platform/variant.h"

// What the report-bound script interpreter needs from the report that is being prepared.
// The report implements it and hands it to GlobalInterpreter before a run; tests give a fake.
namespace vl {

class TvlObject;

class TvlScriptBinding {
public:
    virtual ~TvlScriptBinding() = default;

    // True when the data dictionary of the master report knows `name` as a variable.
    virtual bool IsDictionaryVariable(const std::string &name) = 0;
    // Stores the value under `name` in the dictionary's variable list.
    virtual void SetDictionaryVariable(const std::string &name, const rtl::Variant &value) = 0;

    // True while the current page is a dialog page.
    virtual bool CurrentPageIsDialog() = 0;
    // Sets the modal result of the current dialog page's form; a non-zero value closes it.
    virtual void SetModalResult(int result) = 0;

    // True when the current band's script has asked for page or column breaks that are
    // not yet made.
    virtual bool BandHasPendingBreaks() = 0;
    // Marks the current band so that the print position set next is restored after those
    // breaks ("begin NewPage; CurY := 100 end" starts the band at 100 on the new page).
    virtual void KeepCurYAfterBreaks() = 0;
    // The current page's vertical print position, in layout units.
    virtual void SetCurYLayoutUnits(int y) = 0;

    // Shows the text in the progress window's second label and lets pending window
    // messages (the Cancel button) run.
    virtual void ShowProgressText(const std::string &text) = 0;

    // Splits "Object.Property" or "PageN.Object.Property" into an object of the report and
    // its property name; null when no object answers to the name.
    virtual TvlObject *ResolveObjectProp(const std::string &name, std::string &property) = 0;

    // The report's stop flag (set by the progress window's Cancel, a calculation error or
    // STOPREPORT); a running script polls it so that an endless loop can be ended.
    virtual bool StopRequested() = 0;
};

}  // namespace vl
