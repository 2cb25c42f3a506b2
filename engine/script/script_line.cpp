/*
 * Encodes and decodes compiled script lines. The first character picks the kind, jump kinds keep a
 * 16-bit little-endian target in the next two characters, and the rest is the expression. The
 * pending builders reserve the target with blanks so the compiler can patch it later through
 * SetTarget. The readers take lines apart by the same layout.
 */
#include "engine/script/script_line.h"

namespace vl {

namespace {

constexpr std::size_t kJumpHeaderLength = 3;  // code and two target bytes

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

ScriptLineKind KindOf(const ScriptLine &line) {
    // An empty line, and any line whose first character is not code 1, 2 or 3, reads as an
    // assignment.
    if (line.empty()) return ScriptLineKind::Assign;
    switch (line[0]) {
        case script_code::kJumpIfFalse:
            return ScriptLineKind::JumpIfFalse;
        case script_code::kJump:
            return ScriptLineKind::Jump;
        case script_code::kCall:
            return ScriptLineKind::Call;
        default:
            return ScriptLineKind::Assign;
    }
}

int TargetOf(const ScriptLine &line, int fallback) {
    if (line.size() < kJumpHeaderLength) return fallback;
    // Little-endian: target bytes 0x04 then 0x01 give 4 + 256 * 1 = 260.
    return static_cast<unsigned char>(line[1]) + 256 * static_cast<unsigned char>(line[2]);
}

void SetTarget(ScriptLine &line, int target) {
    // A short line is padded with blanks so both target bytes exist. Only the low 16 bits of the
    // target are kept, so 65536 would be stored as 0.
    if (line.size() < kJumpHeaderLength) line.resize(kJumpHeaderLength, ' ');
    line[1] = static_cast<char>(target & 0xFF);
    line[2] = static_cast<char>((target >> 8) & 0xFF);
}

ScriptLine MakeJumpIfFalse(int target, const std::string &condition) {
    ScriptLine line = MakeJumpIfFalsePending(condition);
    SetTarget(line, target);
    return line;
}

ScriptLine MakeJumpIfFalsePending(const std::string &condition) {
    // The placeholder supplies the two target characters, so the condition starts at index 3,
    // where ExpressionOf and WithExpression look for it.
    return std::string(1, script_code::kJumpIfFalse) + kTargetPlaceholder + condition;
}

ScriptLine MakeJump(int target) {
    ScriptLine line = MakeJumpPending();
    SetTarget(line, target);
    return line;
}

ScriptLine MakeJumpPending() {
    return std::string(1, script_code::kJump) + kTargetPlaceholder;
}

ScriptLine MakeCall(const std::string &expression) {
    return std::string(1, script_code::kCall) + expression;
}

std::string ExpressionOf(const ScriptLine &line) {
    switch (KindOf(line)) {
        case ScriptLineKind::JumpIfFalse:
            // A conditional jump with nothing after its header yields an empty condition instead
            // of reading past the end.
            return line.size() > kJumpHeaderLength ? line.substr(kJumpHeaderLength) : std::string();
        case ScriptLineKind::Jump:
            return std::string();
        case ScriptLineKind::Call:
            return line.substr(1);
        case ScriptLineKind::Assign:
            break;
    }
    std::string name;
    std::string expression;
    SplitAssignment(line, name, expression);
    return expression;
}

ScriptLine WithExpression(const ScriptLine &line, const std::string &expression) {
    switch (KindOf(line)) {
        case ScriptLineKind::JumpIfFalse:
            return line.substr(0, kJumpHeaderLength) + expression;
        case ScriptLineKind::Jump:
            return line;
        case ScriptLineKind::Call:
            return line.substr(0, 1) + expression;
        case ScriptLineKind::Assign:
            break;
    }
    std::string name;
    std::string oldExpression;
    SplitAssignment(line, name, oldExpression);
    // Blanks before the name are dropped in the rebuilt line. For example, "  b  2" rebuilt with
    // "x" becomes "b x".
    return name + " " + expression;
}

void SplitAssignment(const ScriptLine &line, std::string &name, std::string &expression) {
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    name = line.substr(start, end - start);
    // Exactly one character after the name is skipped. For "b  2" the name is "b" and the
    // expression is " 2", with its second blank kept.
    expression = end < line.size() ? line.substr(end + 1) : std::string();
}

}  // namespace vl
