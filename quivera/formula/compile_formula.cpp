#include "quivera/formula/compile_formula.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/c_number.h"
#include "quivera/formula/formula_vocabulary.h"

namespace quivera {
namespace {

enum class ScanState { Start, InNumber, InWord, AfterToken, AfterOpen };

enum class PendingSort : std::uint8_t { OpenParenthesis, Operator, Function };

struct Pending {
    PendingSort sort;
    std::uint8_t code;
    std::size_t at;  // where it stands in the working text
};

// 'text', built by appending (GCC 12 warns falsely on "'" + std::string(...)).
std::string quoted(std::string_view text) {
    std::string q(1, '\'');
    q.append(text).push_back('\'');
    return q;
}

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t';
}
bool isNumberChar(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '.';
}

// Writes one trace line in the translator's format, e.g. "found variable at 3:  x".
void traceFound(std::ostream* trace, const char* what, std::size_t position,
                std::string_view name) {
    if (trace == nullptr) return;
    char line[64];
    std::snprintf(line, sizeof line, "found %s at %d:  ", what, static_cast<int>(position));
    *trace << line << name << '\n';
}

class Translator {
public:
    Translator(FormulaProgram& nodes, std::ostream* trace, TranslationReport* report)
        : nodes_(nodes), trace_(trace), report_(report) {}

    int run(const char* text) {
        if (const std::size_t size = std::strlen(text); size > kMaxFormulaLength) {
            if (report_ != nullptr) {
                report_->reason = "the formula is longer than " +
                                  std::to_string(kMaxFormulaLength) + " characters";
                report_->position = kMaxFormulaLength;
                report_->length = static_cast<int>(size - kMaxFormulaLength);
            }
            return -1;
        }
        // The whole formula is one parenthesised group, so a leading minus is a minus
        // right after "(".
        working_.assign(1, '(');
        working_.append(text).push_back(')');
        if (trace_ != nullptr) *trace_ << working_ << "\n\n";

        for (std::size_t p = 0; p < working_.size(); ++p) {
            if (!step(p)) return -1;
        }
        if (!pending_.empty()) {
            if (strayClose_) return stop("')' has no matching '('", *strayClose_), -1;
            return stop("'(' is never closed", closedByTheEnd_), -1;
        }
        return count_;
    }

private:
    // Notes why the translation stops at working text position at, length characters;
    // returns false for the caller to return. The first reason stands.
    bool stop(std::string reason, std::size_t at, std::size_t length = 1) {
        if (report_ != nullptr && report_->reason.empty()) {
            const std::size_t textSize = working_.size() - 2;
            const std::size_t start = at == 0 ? 0 : std::min(at - 1, textSize);
            report_->reason = std::move(reason);
            report_->position = static_cast<int>(start);
            report_->length = static_cast<int>(std::min(length, textSize - start));
        }
        return false;
    }
    // A position in the working text as a position in the user's text.
    static int sourceOf(std::size_t at) { return at == 0 ? 0 : static_cast<int>(at - 1); }

    // Handles the character at p; may move p past a recognised name.
    bool step(std::size_t& p) {
        const char ch = working_[p];
        if (isBlank(ch)) {
            state_ = state_ == ScanState::AfterOpen ? ScanState::AfterOpen : ScanState::AfterToken;
            return true;
        }
        if (!pending_.empty() && pending_.back().sort == PendingSort::Function && ch != '(') {
            const std::string_view name = kFunctionNames[pending_.back().code];
            return stop(quoted(name).append(" must be followed by '('"), pending_.back().at,
                        name.size());
        }
        if (isNumberChar(ch)) return number(p);
        if (ch == '(') {
            pending_.push_back({PendingSort::OpenParenthesis, 0, p});
            state_ = ScanState::AfterOpen;
            return true;
        }
        if (ch == ')') return closeParenthesis(p);
        return word(p);
    }

    bool number(std::size_t p) {
        if (state_ != ScanState::InNumber) {
            numberStart_ = p;
            state_ = ScanState::InNumber;
        }
        // working_[size] is the terminating zero, so looking one ahead is always safe.
        if (isNumberChar(working_[p + 1])) return true;
        float value = 0.0f;
        const std::string_view digits(working_.data() + numberStart_, p + 1 - numberStart_);
        if (!base::readDecimalPrefix(digits, value)) {
            return stop(quoted(digits).append(" is not a number"), numberStart_, digits.size());
        }
        return append({Number, 0, value}, numberStart_);
    }

    bool closeParenthesis(std::size_t p) {
        const bool last = p + 1 == working_.size();  // the ")" that closes the whole text
        if (pending_.empty()) return stop("')' has no matching '('", strayClose_.value_or(p));
        while (pending_.back().sort != PendingSort::OpenParenthesis) {
            if (!appendPending(pending_.back())) return false;
            pending_.pop_back();
            if (pending_.empty()) return stop("')' has no matching '('", strayClose_.value_or(p));
        }
        // Neither of these stops the translation (")(" reads as "()()"), but each names
        // the bracket at fault should the text fail.
        const std::size_t opened = pending_.back().at;
        if (last) closedByTheEnd_ = opened;
        if (!last && opened == 0 && !strayClose_) strayClose_ = p;
        pending_.pop_back();
        state_ = ScanState::AfterToken;
        if (!pending_.empty() && pending_.back().sort == PendingSort::Function) {
            if (!appendPending(pending_.back())) return false;
            pending_.pop_back();
        }
        return true;
    }

    bool word(std::size_t& p) {
        if (state_ != ScanState::InWord) wordStart_ = p;
        const char* at = working_.c_str() + wordStart_;
        const auto matches = [at](std::string_view name) {
            return std::strncmp(at, name.data(), name.size()) == 0;
        };

        for (std::uint8_t v = 0; v < kVariableNames.size(); ++v) {
            if (!matches(kVariableNames[v])) continue;
            traceFound(trace_, "variable", p, kVariableNames[v]);
            if (!append({Variable, v, 0.0f}, p)) return false;
            return afterName(p, kVariableNames[v]);
        }
        for (std::uint8_t k = 0; k < kOperators.size(); ++k) {
            if (!matches(kOperators[k].symbol)) continue;
            traceFound(trace_, "operation", p, kOperators[k].symbol);
            while (!pending_.empty() && pending_.back().sort == PendingSort::Operator &&
                   kOperators[pending_.back().code].precedence >= kOperators[k].precedence) {
                if (k == OperatorPower) notePrecedence(pending_.back().code, p);
                if (!appendPending(pending_.back())) return false;
                pending_.pop_back();
            }
            pending_.push_back({PendingSort::Operator, k, p});
            // Unary minus: read as 0 minus its operand.
            if (k == OperatorMinus && state_ == ScanState::AfterOpen &&
                !append({Number, 0, 0.0f}, p))
                return false;
            return afterName(p, kOperators[k].symbol);
        }
        for (std::uint8_t f = 0; f < kFunctionNames.size(); ++f) {
            if (!matches(kFunctionNames[f])) continue;
            traceFound(trace_, "function", p, kFunctionNames[f]);
            pending_.push_back({PendingSort::Function, f, p});
            return afterName(p, kFunctionNames[f]);
        }

        // No name starts here. Every later character of this word is tried at the same
        // start and cannot match either, so the word fails at the next delimiter.
        state_ = ScanState::InWord;
        const char next = working_[p + 1];
        if (!(next == '(' || next == ')' || isBlank(next) || isNumberChar(next))) return true;
        const std::string name(working_, wordStart_, nameLength(wordStart_));
        if (report_ != nullptr && report_->reason.empty()) report_->unknownName = true;
        return stop(std::string("unknown name ").append(quoted(name)), wordStart_, name.size());
    }

    // The bytes of the name that begins at, as a user would read it: a run of letters
    // ("qq" of "qq*y"), or else the one character there, all bytes of a UTF-8 sequence.
    std::size_t nameLength(std::size_t at) const {
        const auto letter = [](char ch) {
            return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
        };
        std::size_t end = at;
        while (end < working_.size() && letter(working_[end])) ++end;
        if (end > at) return end - at;
        end = at + 1;
        if (static_cast<unsigned char>(working_[at]) >= 0xC0) {
            while (end < working_.size() &&
                   (static_cast<unsigned char>(working_[end]) & 0xC0) == 0x80)
                ++end;
        }
        return end - at;
    }

    // "^" takes the operator before it first where the usual rules would not.
    void notePrecedence(std::uint8_t earlier, std::size_t p) {
        if (report_ == nullptr) return;
        if (earlier == OperatorDivide) {
            report_->precedenceNotes.emplace_back(
                sourceOf(p),
                "'a/b^c' reads as '(a/b)^c' here: write 'a/(b^c)' for a power below "
                "the line");
        } else if (earlier == OperatorPower) {
            report_->precedenceNotes.emplace_back(
                sourceOf(p), "'a^b^c' reads as '(a^b)^c' here: write 'a^(b^c)' for a tower");
        }
    }

    bool afterName(std::size_t& p, std::string_view name) {
        p += name.size() - 1;  // the loop's increment steps past the name
        state_ = ScanState::AfterToken;
        return true;
    }

    bool appendPending(Pending entry) {
        return append({entry.sort == PendingSort::Function ? Function : Operator, entry.code, 0.0f},
                      entry.at);
    }

    bool append(FormulaNode node, std::size_t at) {
        if (count_ >= kProgramCapacity) {
            return stop("the formula is too long: its program needs more than " +
                            std::to_string(kProgramCapacity) + " steps",
                        at);
        }
        nodes_[static_cast<std::size_t>(count_)] = node;
        if (report_ != nullptr) report_->nodeSources.push_back(sourceOf(at));
        ++count_;
        return true;
    }

    FormulaProgram& nodes_;
    std::ostream* trace_;
    TranslationReport* report_;
    std::string working_;
    std::vector<Pending> pending_;
    int count_ = 0;
    ScanState state_ = ScanState::Start;
    std::size_t numberStart_ = 0;
    std::optional<std::size_t> strayClose_;  // a ")" that closed the whole text early
    std::size_t closedByTheEnd_ = 0;         // the "(" the closing ")" of the whole text closed
    std::size_t wordStart_ = 0;
};

}  // namespace

std::int16_t compileFormula(const char* text, FormulaProgram& nodes, std::ostream* trace) {
    return compileFormula(text, nodes, trace, nullptr);
}

std::int16_t compileFormula(const char* text, FormulaProgram& nodes, std::ostream* trace,
                            TranslationReport* report) {
    if (text == nullptr) return -1;
    try {
        Translator translator(nodes, trace, report);
        return static_cast<std::int16_t>(translator.run(text));
    } catch (const std::bad_alloc&) {
        if (report != nullptr) report->reason = "the formula is too long";
        return -1;  // a text too long to copy is no formula we can translate
    }
}

}  // namespace quivera
