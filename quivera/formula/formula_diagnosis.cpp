/*
 * Translates a formula and, when that succeeds, replays the program over text positions instead of
 * numbers to find the first node that cannot run. The translator's report supplies the reason and
 * place of a failed translation, the source position of each node, and the precedence notes that
 * become warnings. The diagnosis can then be turned into a message with carets, which needs the
 * same text it was made from.
 */
#include "quivera/formula/formula_diagnosis.h"

#include <algorithm>

#include "quivera/formula/compile_formula.h"
#include "quivera/formula/formula_vocabulary.h"

namespace quivera {
namespace {

FormulaDiagnosis refused(std::string reason, int position, int length) {
    FormulaDiagnosis diagnosis;
    diagnosis.reason = std::move(reason);
    diagnosis.position = position;
    diagnosis.length = length;
    return diagnosis;
}

// Takes only Operator and Function nodes: any other kind would be looked up in the function table.
std::string quotedName(const FormulaNode& node) {
    const std::string_view name =
        node.kind == Operator ? kOperators[node.code].symbol : kFunctionNames[node.code];
    std::string quoted(1, '\'');
    quoted.append(name).push_back('\'');
    return quoted;
}

// The program's values as a stack of where each began in the text, as evaluation would
// push and pop them: the first node that finds too few values, or a count of values
// left other than one, is the fault.
FormulaDiagnosis checkOperands(const FormulaProgram& nodes, int count,
                               const std::vector<int>& sources, int textLength) {
    std::vector<int> starts;
    for (int i = 0; i < count; ++i) {
        const FormulaNode& node = nodes[static_cast<std::size_t>(i)];
        const int at = sources[static_cast<std::size_t>(i)];
        if (node.kind == Number || node.kind == Variable) {
            starts.push_back(at);
        } else if (node.kind == Operator) {
            // "x*-y" translates to x * y -, so the "*" meets a single value and is reported at
            // position 1.
            if (starts.size() < 2) return refused(quotedName(node) + " lacks an operand", at, 1);
            const int left = starts[starts.size() - 2];
            starts.pop_back();
            // The operator can precede both operands: "+xy" becomes x y +, with positions 1, 2 and
            // 0, so the minimum moves the start to 0.
            starts.back() = std::min(left, at);
        } else if (starts.empty()) {
            const int length = static_cast<int>(kFunctionNames[node.code].size());
            return refused(quotedName(node) + " has no argument", at, length);
        }
    }
    if (starts.empty()) return refused("the formula is empty", 0, textLength);
    if (starts.size() > 1) {
        // For "x y" the starts are 0 and 2, so the fault covers the text from 2 to its end.
        return refused("an operator is missing before this", starts[1],
                       std::max(1, textLength - starts[1]));
    }
    FormulaDiagnosis accepted;
    accepted.ok = true;
    return accepted;
}

}  // namespace

FormulaDiagnosis diagnoseFormula(const std::string& text) {
    FormulaProgram nodes;
    TranslationReport report;
    const int count = compileFormula(text.c_str(), nodes, nullptr, &report);
    const int textLength = static_cast<int>(text.size());
    FormulaDiagnosis diagnosis =
        count < 0
            ? refused(report.reason.empty() ? "the formula cannot be translated" : report.reason,
                      report.position, report.length)
            : checkOperands(nodes, count, report.nodeSources, textLength);
    // Notes are added to refused formulas too. In "x/y^2" the "^" is at 3 and is shown as
    // character 4.
    for (const auto& [position, note] : report.precedenceNotes) {
        diagnosis.warnings.push_back("character " + std::to_string(position + 1) + ": " + note);
    }
    return diagnosis;
}

std::string describeFormulaFault(const std::string& text, const FormulaDiagnosis& diagnosis) {
    if (diagnosis.ok) return {};
    if (text.empty()) return diagnosis.reason;  // nothing to point at
    // A translation that ran out of memory leaves the position at -1, which the clamp turns into
    // 0.
    const int position = std::clamp(diagnosis.position, 0, static_cast<int>(text.size()));
    std::string described = diagnosis.reason;
    described += position >= static_cast<int>(text.size())
                     ? " at the end"
                     : " at character " + std::to_string(position + 1);
    // Tabs keep their width, so the caret stands under the character.
    std::string under;
    for (int k = 0; k < position; ++k)
        under += text[static_cast<std::size_t>(k)] == '\t' ? '\t' : ' ';
    // A length of 0 still gets one caret.
    under.append(static_cast<std::size_t>(std::max(1, diagnosis.length)), '^');
    return described + "\n  " + text + "\n  " + under;
}

}  // namespace quivera
