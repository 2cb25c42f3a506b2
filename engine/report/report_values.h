#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/variant.h"

// The report's side of evaluation during a run: the value being formatted, the guard against
// a name that evaluates to itself, object addressing by dotted names and the one error
// message of a run.
namespace vl {

class TvlObject;

// The value of the text-object expression being formatted; the name "VALUE" reads it.
extern rtl::Variant CurrentValue;
// The name being evaluated as an expression; reading it again inside means it is undefined.
extern std::string EvaluatingName;

// "Memo1.Font.Name" -> object Memo1 and "Font.Name"; "Page2.Visible" -> template page 2;
// a plain name is a property of CurrentView. Null when no object answers; the object's
// property rows are filled when they are empty.
TvlObject *ResolveObjectProp(const std::string &name, std::string &property);

// Composes ErrorMessage from the error, CurrentView's lines and name and the report's name,
// sets ErrorFlag and stops the run.
void ShowCalcError(const std::exception &error);
// Runs one step of ending a run that an error of no standard kind ends. That error goes on to
// the caller as it was raised: what the step raises is shown (a standard exception) or
// dropped, and never takes its place.
void StepWhileErrorPending(const std::function<void()> &step) noexcept;

// Points the view, page, memo and script links that belong to a report run at the report
// classes and links the band engine. Safe to call more than once; StartEngine calls it.
void LinkReportRun();
// Points GlobalParser's value and function callbacks at the report being prepared.
void PointParserAtRunReport();

}  // namespace vl
