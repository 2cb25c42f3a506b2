#pragma once

#include <string>

// One compiled script step, as the compiler writes it and the runner reads it. Compiled
// scripts live in the string lists of their objects, so a step is one text whose first
// character tells its kind:
//   code 1, target low byte, target high byte, condition   jump to target when condition is 0
//   code 2, target low byte, target high byte              jump to target
//   code 3, expression                                     evaluate, discard the value
//   name, blank, expression                                assign the value to name
// A target is the 0-based index of a compiled line. The condition and expression parts hold
// source text while a script is compiled and postfix text in a finished script.
// "begin if a > 1 then b := 2 else b := 3 end" compiles to four lines:
//   "\1\3\0 a > 1"   "b  2"   "\2\4\0"   "b  3"
namespace vl {

using ScriptLine = std::string;

enum class ScriptLineKind { JumpIfFalse, Jump, Call, Assign };

namespace script_code {
inline constexpr char kJumpIfFalse = 1;
inline constexpr char kJump = 2;
inline constexpr char kCall = 3;
}  // namespace script_code

// Two target bytes give the largest script the line form can address.
inline constexpr int kMaxScriptTarget = 0xFFFF;
// The two blanks that hold a target's place until it is known.
inline constexpr char kTargetPlaceholder[] = "  ";

ScriptLineKind KindOf(const ScriptLine &line);

// The target of a jump line; a line too short to hold one gives `fallback`.
int TargetOf(const ScriptLine &line, int fallback);
// Writes the two target bytes after the code, lengthening the line when needed.
void SetTarget(ScriptLine &line, int target);

ScriptLine MakeJumpIfFalse(int target, const std::string &condition);
ScriptLine MakeJumpIfFalsePending(const std::string &condition);
ScriptLine MakeJump(int target);
ScriptLine MakeJumpPending();
ScriptLine MakeCall(const std::string &expression);

// The text after the kind and the target: the condition of a conditional jump, the
// expression of a call or an assignment, "" for a plain jump.
std::string ExpressionOf(const ScriptLine &line);
// The line with its expression part replaced; an assignment keeps its name and one blank.
ScriptLine WithExpression(const ScriptLine &line, const std::string &expression);

// An assignment line taken apart: characters up to code 32 are skipped, the following run
// of characters above code 32 is the name and the rest, from the character after the name,
// the expression. The name is "" for a line of blanks.
void SplitAssignment(const ScriptLine &line, std::string &name, std::string &expression);

}  // namespace vl
