#include "engine/parser/parser.h"

#include <optional>
#include <unordered_map>

#include "engine/parser/postfix.h"

namespace vl {

namespace {

// Depth of the evaluations now running, over all parsers of the thread.
thread_local int evaluationDepth = 0;

class NestingGuard {
public:
    explicit NestingGuard(const std::string &postfix) {
        if (evaluationDepth >= TvlParser::kMaxNestingDepth) {
            throw EParserError("Expressions nested more than " + std::to_string(TvlParser::kMaxNestingDepth) +
                               " levels deep (does a value refer to itself?) at \"" +
                               DescribePostfix(postfix) + "\"");
        }
        ++evaluationDepth;
    }
    ~NestingGuard() { --evaluationDepth; }
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;
};

// The postfix forms of the texts evaluated lately, read into their items, and the items of
// the postfix texts evaluated lately (group conditions, script lines). A report evaluates the
// same few texts for every record, and the conversion depends on the text alone; a text that
// does not convert raises every time, as it is never kept. Walks read the kept items in
// place, so a table is emptied (when full) only while no evaluation runs.
constexpr std::size_t kMaxKeptPostfixTexts = 4096;

using KeptPostfix = std::unordered_map<std::string, CompiledPostfix>;

KeptPostfix &KeptInfixTexts() {
    thread_local KeptPostfix kept;
    return kept;
}

KeptPostfix &KeptPostfixTexts() {
    thread_local KeptPostfix kept;
    return kept;
}

// The kept items of `key`, read from toPostfix() the first time. When the table is full and
// cannot be emptied now (an evaluation runs), the items go into `unkept` instead.
template <typename ToPostfix>
const CompiledPostfix &KeptItems(KeptPostfix &kept, const std::string &key, ToPostfix toPostfix,
                                 std::optional<CompiledPostfix> &unkept) {
    if (const auto found = kept.find(key); found != kept.end()) return found->second;
    CompiledPostfix compiled(toPostfix());
    if (kept.size() >= kMaxKeptPostfixTexts) {
        if (evaluationDepth > 0) return unkept.emplace(std::move(compiled));
        kept.clear();
    }
    return kept.emplace(key, std::move(compiled)).first->second;
}

}  // namespace

rtl::Variant TvlParser::Evaluate(const std::string &text) {
    std::optional<CompiledPostfix> unkept;
    return CalcCompiled(KeptItems(
        KeptInfixTexts(), text, [&text] { return InfixToPostfix(text); }, unkept));
}

std::string TvlParser::ToPostfix(const std::string &text) const {
    return InfixToPostfix(text);
}

rtl::Variant TvlParser::CalcPostfix(const std::string &postfix) {
    std::optional<CompiledPostfix> unkept;
    return CalcCompiled(KeptItems(
        KeptPostfixTexts(), postfix, [&postfix] { return postfix; }, unkept));
}

rtl::Variant TvlParser::CalcCompiled(const CompiledPostfix &compiled) {
    NestingGuard guard(compiled.Text());
    return compiled.Evaluate(*this);
}

void TvlParser::GetValue(const std::string &name, rtl::Variant &value) {
    if (OnGetValue) OnGetValue(name, value);
}

void TvlParser::CallFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                             const rtl::Variant &p3, rtl::Variant &value) {
    if (FunctionCallback) FunctionCallback(name, p1, p2, p3, value);
}

rtl::Variant TvlParser::EvaluateText(const std::string &text) {
    return Evaluate(text);
}

}  // namespace vl
