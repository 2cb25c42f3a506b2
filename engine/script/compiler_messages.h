#pragma once

// The compiler's error messages. They are fixed English texts, not string resources: the
// script editors show them as they are and locate the error from the "Line L/C:" before them.
namespace vl::script_message {

inline constexpr char kNeedSemicolonOrEnd[] = "Need \";\" or \"end\" here";
inline constexpr char kNeedThen[] = "Need \"then\" here";
inline constexpr char kNeedSemicolonOrUntil[] = "Need \";\" or \"until\" here";
inline constexpr char kNeedDo[] = "Need \"do\" here";
inline constexpr char kNeedTo[] = "Need \"to\" here";
inline constexpr char kGotoLabelNotNumber[] = "\"goto\" label must be a number";
inline constexpr char kNeedAssign[] = "Need \":=\" here";
inline constexpr char kNeedCloseParen[] = "Need \")\" here";
inline constexpr char kNeedCloseBracket[] = "Need \"]\" here";
inline constexpr char kNeedCommaOrCloseParen[] = "Need \",\" or \")\" here";

// Input that none of the checks above names would otherwise stop compilation without a
// word, and the caller would take a half-compiled script for a good one.
inline constexpr char kNeedStatement[] = "Need a statement here";
inline constexpr char kNeedExpression[] = "Need an expression here";
inline constexpr char kNeedVariable[] = "Need a variable here";
inline constexpr char kStringNotClosed[] = "String not closed";
inline constexpr char kTextAfterEnd[] = "Text after the end of the script";
inline constexpr char kScriptTooLong[] = "Script too long";
inline constexpr char kNestedTooDeeply[] = "Nested too deeply";
// Followed by the label, e.g. "Label 10 is not defined".
inline constexpr char kLabelNotDefinedPrefix[] = "Label ";
inline constexpr char kLabelNotDefinedSuffix[] = " is not defined";

}  // namespace vl::script_message
