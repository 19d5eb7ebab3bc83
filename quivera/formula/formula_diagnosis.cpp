#include "quivera/formula/formula_diagnosis.h"

#include <algorithm>
#include <cctype>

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

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool isContinuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

bool isName(const std::string& name) {
    const auto is = [&name](std::string_view known) { return known == name; };
    return std::any_of(kVariableNames.begin(), kVariableNames.end(), is) ||
           std::any_of(kFunctionNames.begin(), kFunctionNames.end(), is);
}

// 2e3 or 1.5E-4 around the "e" at: "write 2*10^3 for 2e3"; empty when no number in
// exponent notation stands there.
std::string exponentHint(const std::string& text, std::size_t at) {
    std::size_t start = at;
    while (start > 0 && (isDigit(text[start - 1]) || text[start - 1] == '.')) --start;
    std::size_t digits = at + 1;
    const bool negative = digits < text.size() && text[digits] == '-';
    if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) ++digits;
    std::size_t end = digits;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (start == at || end == digits) return {};
    const std::string exponent = text.substr(digits, end - digits);
    // A power with a minus needs its brackets: x^-3 does not run.
    const std::string power = negative ? "10^(-" + exponent + ")" : "10^" + exponent;
    return "there is no exponent notation: write " + text.substr(start, at - start) + "*" + power +
           " for " + text.substr(start, end - start);
}

// What was most likely meant by the unknown name at [at, at + length) of text.
std::string unknownNameHint(const std::string& text, std::size_t at, std::size_t length) {
    const std::string name = text.substr(at, length);
    if (name == "e" || name == "E") {
        if (std::string hint = exponentHint(text, at); !hint.empty()) return hint;
    }
    if (name == "e") return "there are no named constants: write exp(1) for e, exp(x) for e^x";
    if (name == "pi" || name == "Pi" || name == "PI")
        return "there are no named constants: write 3.14159265 for pi";
    if (name == "sqrt") return "there is no sqrt: write (...)^0.5 for a square root";
    if (name == "log") return "there is no log: write ln(...) for the natural logarithm";
    if (name == "tan") return "the tangent is tg: write tg(...)";
    if (name == "atan" || name == "arctan") return "the arc tangent is arctg: write arctg(...)";
    std::string lower = name;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower != name && isName(lower)) return "names are in lower case: write '" + lower + "'";
    if (name == "," && at > 0 && isDigit(text[at - 1]) && at + 1 < text.size() &&
        isDigit(text[at + 1])) {
        std::size_t start = at;
        while (start > 0 && isDigit(text[start - 1])) --start;
        std::size_t end = at + 1;
        while (end < text.size() && isDigit(text[end])) ++end;
        std::string point = text.substr(start, end - start);
        point[at - start] = '.';
        return "use a point for decimals: write " + point + " for " +
               text.substr(start, end - start);
    }
    // The minus sign and the dashes that word processors put in its place.
    if (name == "\u2212" || name == "\u2013" || name == "\u2014")
        return "this is not the minus sign of a formula: type '-'";
    if (name == "\u00d7" || name == "\u00b7") return "type '*' for a product";
    return {};
}

// The diagnosis with its places in characters instead of bytes.
FormulaDiagnosis inCharacters(FormulaDiagnosis diagnosis, const std::string& text) {
    if (diagnosis.ok || diagnosis.position < 0) return diagnosis;
    const auto at = static_cast<std::size_t>(diagnosis.position);
    const int start = characterCount(text, at);
    diagnosis.length =
        characterCount(text, at + static_cast<std::size_t>(std::max(0, diagnosis.length))) - start;
    diagnosis.position = start;
    return diagnosis;
}

}  // namespace

int characterCount(const std::string& text, std::size_t bytes) {
    const std::size_t end = std::min(bytes, text.size());
    return static_cast<int>(std::count_if(text.begin(),
                                          text.begin() + static_cast<std::ptrdiff_t>(end),
                                          [](char ch) { return !isContinuationByte(ch); }));
}

FormulaDiagnosis diagnoseFormula(const std::string& text) {
    // The translator reads up to a zero byte, which no formula holds.
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos) {
        return inCharacters(refused("a formula holds no zero byte", static_cast<int>(zero), 1),
                            text);
    }
    FormulaProgram nodes;
    TranslationReport report;
    const int count = compileFormula(text.c_str(), nodes, nullptr, &report);
    const int textLength = static_cast<int>(text.size());
    FormulaDiagnosis diagnosis =
        count < 0
            ? refused(report.reason.empty() ? "the formula cannot be translated" : report.reason,
                      report.position, report.length)
            : checkOperands(nodes, count, report.nodeSources, textLength);
    if (count < 0 && report.unknownName) {
        diagnosis.hint = unknownNameHint(text, static_cast<std::size_t>(report.position),
                                         static_cast<std::size_t>(report.length));
    }
    // "**" never runs: the second "*" has no left operand. Said as what it is.
    if (const std::size_t power = text.find("**");
        count >= 0 && !diagnosis.ok && power != std::string::npos) {
        diagnosis.reason = "'**' is not an operator";
        diagnosis.hint = "write '^' for a power: x^2";
        diagnosis.position = static_cast<int>(power);
        diagnosis.length = 2;
    }
    diagnosis = inCharacters(std::move(diagnosis), text);
    for (const auto& [position, note] : report.precedenceNotes) {
        const int character = characterCount(text, static_cast<std::size_t>(position));
        diagnosis.warnings.push_back("character " + std::to_string(character + 1) + ": " + note);
    }
    return diagnosis;
}

std::string describeFormulaFault(const std::string& text, const FormulaDiagnosis& diagnosis) {
    if (diagnosis.ok) return {};
    const std::string hint = diagnosis.hint.empty() ? std::string() : ": " + diagnosis.hint;
    if (text.empty()) return diagnosis.reason + hint;  // nothing to point at
    const int characters = characterCount(text, text.size());
    // A text too long to be a formula is not shown again, with thousands of blanks.
    if (text.size() > static_cast<std::size_t>(kMaxFormulaLength))
        return diagnosis.reason + ": it has " + std::to_string(characters);
    const int position = std::clamp(diagnosis.position, 0, characters);
    std::string described = diagnosis.reason;
    described +=
        position >= characters ? " at the end" : " at character " + std::to_string(position + 1);
    described += hint;
    // One blank per character before the fault, tabs keeping their width, so that the
    // caret stands under it.
    std::string under;
    int before = 0;
    for (const char ch : text) {
        if (isContinuationByte(ch)) continue;
        if (before == position) break;
        under += ch == '\t' ? '\t' : ' ';
        ++before;
    }
    under.append(static_cast<std::size_t>(std::max(1, diagnosis.length)), '^');
    return described + "\n  " + text + "\n  " + under;
}

}  // namespace quivera
