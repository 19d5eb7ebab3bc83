/*
 * Writes and reads the keyed text lines that follow the plain numbers of a field file. Writing
 * turns a field into one string, with formulas escaped so that each stays on its line. Reading
 * goes in three steps that the caller must keep in order: parse the lines into a FieldSection,
 * check its values together with the grid and level counts into compiled formulas, then take both
 * into the field. The section's present flag links the steps: while it is false, the check
 * succeeds at once and the field keeps its own values. The entry enum and its key table drive the
 * parsing, so they must stay in step.
 */
#include "quivera/field/field_file_section.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/base/c_number.h"

namespace quivera {
namespace {

// An escaped formula takes at most four characters for one; a longer line is no
// line of ours, and refusing it keeps a hostile file from filling the memory.
constexpr std::size_t kMaxLineLength = 4 * kMaxFormulaLength + 64;

constexpr const char* kEndKey = "end";

// text in double quotes.
std::string quoted(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

// A tab between x and y becomes x\x09y, and a single backslash becomes two. Bytes from 0x80 up
// pass unchanged, so UTF-8 text stays readable in the file.
std::string escapeFormula(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and count as a control
        // character below.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            escaped += "\\x";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xf];
        } else {
            escaped += ch;
        }
    }
    return escaped;
}

// The value of a hex digit, or -1 for any other character. Lower case is accepted as well, though
// escapeFormula writes upper case.
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// Undoes escapeFormula. On false, formula holds the part before the bad escape and why says what
// was wrong.
bool unescapeFormula(std::string_view text, std::string& formula, std::string& why) {
    formula.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            formula += text[i];
            continue;
        }
        // The doubled backslash is tested first and both characters are consumed, so in \\x41 the
        // x41 stays plain text. The index tests keep an escape cut short by the end of the line
        // from reading past it; it falls to the refusal below.
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            formula += '\\';
            i += 1;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
                   hexDigit(text[i + 3]) >= 0) {
            // For \x0A this is 0 * 16 + 10 = 10, a line feed.
            const int byte = hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]);
            if (byte == 0) {
                // A formula ends at its first zero byte: the rest would go unread.
                why = "a formula holds no zero byte (\"\\x00\")";
                return false;
            }
            formula += static_cast<char>(byte);
            i += 3;
        } else {
            why = "a backslash stands for \"\\\\\" or \"\\xHH\" only";
            return false;
        }
    }
    return true;  // a formula too long is refused by the checks, as the dialog's OK refuses it
}

// Reads one line without its line break (and without the carriage return of a file
// written elsewhere). False at the end of the file, or when the line is too long.
bool readLine(std::FILE* file, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int ch = std::getc(file);
    // Only an end met before any character counts as no line; a last line without a line break is
    // still returned, and the next call gives false.
    if (ch == EOF) return false;
    for (; ch != EOF && ch != '\n'; ch = std::getc(file)) {
        // Tested before appending, so a line of exactly kMaxLineLength characters passes and the
        // next character is refused. A carriage return counts towards the length.
        if (line.size() == kMaxLineLength) {
            tooLong = true;
            return false;
        }
        line += static_cast<char>(ch);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Exactly count reals separated by blanks, each finite.
template <std::size_t N>
bool readReals(std::string_view text, std::array<float, N>& values) {
    std::size_t count = 0;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        // For the last word find_first_of gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        // The count is tested before values[count] is touched, so a word too many is refused
        // without writing past the array. On false some values may already be filled, so callers
        // read into a local array and copy it only on success.
        if (count == N || !base::parseSingle(text.substr(at, end - at), values[count]))
            return false;
        ++count;
        at = end;
    }
    return count == N;
}

// The entries of a section, in the order they are written.
enum Entry { XFunction, YFunction, Domain, ArrowHead, Probability, LegendWidth, C0, EntryCount };
// In the order of Entry, whose values index this table. c0 stands last because parseFieldSection
// requires each entry before it; a new required entry goes ahead of C0, an optional one after it.
constexpr std::array<const char*, EntryCount> kEntryKeys = {
    "x-function", "y-function", "domain", "arrow-head", "probability", "legend-width", "c0"};

// Stores the value of one entry in the section. On false, why holds the reason without the line
// number, which the caller adds.
bool readEntry(Entry entry, std::string_view value, FieldSection& section, std::string& why) {
    // The size of the array passed in fixes how many numbers are wanted, so form must name the
    // same count.
    const auto numbers = [&](auto& values, const char* form) {
        if (readReals(value, values)) return true;
        why = quoted(kEntryKeys[entry]) + " needs " + form;
        return false;
    };
    switch (entry) {
        case XFunction:
            return unescapeFormula(value, section.xFormula, why);
        case YFunction:
            return unescapeFormula(value, section.yFormula, why);
        case Domain: {
            std::array<float, 4> v{};
            if (!numbers(v, "four numbers")) return false;
            section.xMin = v[0];
            section.xMax = v[1];
            section.yMin = v[2];
            section.yMax = v[3];
            return true;
        }
        case ArrowHead: {
            std::array<float, 2> v{};
            if (!numbers(v, "two numbers")) return false;
            section.arrowDx = v[0];
            section.arrowDy = v[1];
            return true;
        }
        case Probability: {
            std::array<float, 1> v{};
            if (!numbers(v, "one number")) return false;
            section.probability = v[0];
            return true;
        }
        // The width is a double, so it does not go through readReals, which fills floats.
        case LegendWidth:
            if (base::parseReal(value, section.legendWidth)) return true;
            why = "\"legend-width\" needs one number";
            return false;
        case C0: {
            std::array<float, 1> v{};
            if (!numbers(v, "one number")) return false;
            // Gives the optional a value; without a c0 line it stays empty and the C0 from the
            // plain numbers stands.
            section.c0 = v[0];
            return true;
        }
        case EntryCount:
            break;
    }
    return false;
}

// Skips white space; true when the next word is the section's marker (the word is
// consumed), false at the end of the file or before any other text.
bool atMarker(std::FILE* file) {
    // Characters read before a mismatch are not put back, so after false the stream no longer
    // stands where it did.
    int ch = std::getc(file);
    while (ch != EOF && std::isspace(static_cast<unsigned char>(ch))) ch = std::getc(file);
    const std::string_view marker = kFieldSectionMarker;
    for (const char expected : marker) {
        if (ch != expected) return false;
        ch = std::getc(file);
    }
    // The character after the marker is put back for readLine, which then sees " 1" as the rest of
    // the marker's line.
    if (ch != EOF) std::ungetc(ch, file);
    // The marker must be a whole word: with another letter straight after it, it counts as other
    // text.
    return ch == EOF || std::isspace(static_cast<unsigned char>(ch));
}

}  // namespace

std::string shortestRealText(float value) {
    return base::formatShortest(value);
}

float plainFormatC0(float c0) {
    // 0.75 stays 0.75, while 2.5 becomes 1; a NaN fails the test and becomes 1 as well.
    return c0 > 0.0f && c0 <= 1.0f ? c0 : 1.0f;
}

// The keys are spelled out here and again in kEntryKeys; the two must agree, or a saved file would
// be refused when opened.
std::string fieldSectionText(const VectorField& field) {
    const auto real = [](float v) { return shortestRealText(v); };
    std::string text =
        std::string(kFieldSectionMarker) + ' ' + std::to_string(kFieldSectionVersion) + '\n';
    text += "x-function " + escapeFormula(field.xFormula) + '\n';
    text += "y-function " + escapeFormula(field.yFormula) + '\n';
    text += "domain " + real(field.xMin) + ' ' + real(field.xMax) + ' ' + real(field.yMin) + ' ' +
            real(field.yMax) + '\n';
    text += "arrow-head " + real(field.arrowDx) + ' ' + real(field.arrowDy) + '\n';
    text += "probability " + real(field.probability) + '\n';
    text += "legend-width " + legendWidthText(field.legendFraction) + '\n';
    // The two differ just when the plain numbers had to carry 1 in place of the real C0, as with
    // 2.5, so the line is written only then.
    if (plainFormatC0(field.c0) != field.c0) text += "c0 " + real(field.c0) + '\n';
    text += std::string(kEndKey) + '\n';
    return text;
}

bool parseFieldSection(std::FILE* file, FieldSection& section, std::string& reason) {
    // Clears what an earlier use left, above all present and the optional c0.
    section = FieldSection{};
    if (!atMarker(file)) return true;

    int lineNumber = 1;
    const auto fail = [&](const std::string& why) {
        reason = "line " + std::to_string(lineNumber) + " of the parameters: " + why;
        return false;
    };
    std::string line;
    bool tooLong = false;
    const std::string version = std::to_string(kFieldSectionVersion);
    // The rest of the marker's line must be exactly a space and the version, with no trailing
    // blank. The length is compared first, so line[0] exists when it is read.
    if (!readLine(file, line, tooLong) || line.size() != version.size() + 1 || line[0] != ' ' ||
        line.compare(1, std::string::npos, version) != 0) {
        return fail(quoted(std::string(kFieldSectionMarker) += ' ' + version) + " expected");
    }
    std::array<bool, EntryCount> seen{};
    for (;;) {
        // Raised before the read, so that a missing or overlong line is reported under its own
        // number.
        ++lineNumber;
        if (!readLine(file, line, tooLong)) {
            return fail(tooLong ? "the line is too long" : "the file ends before \"end\"");
        }
        // Blank lines are skipped but still counted.
        if (line.empty()) continue;
        // Only the first space separates key from value, so further spaces belong to a formula.
        // Without a space the whole line is the key and the value is empty. Both are views into
        // line and hold only until the next readLine.
        const std::size_t space = line.find(' ');
        const std::string_view key = std::string_view(line).substr(0, space);
        const std::string_view value = space == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(line).substr(space + 1);
        // Whatever follows the end line is left unread.
        if (key == kEndKey) break;
        // Stops at EntryCount when no key matches, which also keeps the index into seen and the
        // cast to Entry in range.
        std::size_t entry = 0;
        while (entry < EntryCount && key != kEntryKeys[entry]) ++entry;
        if (entry == EntryCount) return fail("unknown entry " + quoted(key));
        if (seen[entry]) return fail(quoted(key) + " given twice");
        seen[entry] = true;
        std::string why;
        if (!readEntry(static_cast<Entry>(entry), value, section, why)) return fail(why);
    }
    // Covers the entries up to legend-width, since c0 may be absent; the first one missing, in the
    // order of writing, is named.
    for (std::size_t entry = 0; entry < C0; ++entry) {
        if (!seen[entry]) return fail("no " + quoted(kEntryKeys[entry]) + " before \"end\"");
    }
    // A failed read can pass for the end of the file just after "end", so the flag is tested
    // before the section is accepted.
    if (std::ferror(file)) return fail("the file cannot be read");
    // Set last, so a section that fails at any point still counts as absent.
    section.present = true;
    return true;
}

FieldResult checkFieldSection(const FieldSection& section, const FieldFileContents& contents,
                              CheckedFormulas& formulas) {
    if (!section.present) return FieldResult::success();
    ParameterValues values;
    values.xMin = section.xMin;
    values.xMax = section.xMax;
    values.yMin = section.yMin;
    values.yMax = section.yMax;
    values.ySteps = contents.ySteps;
    values.xSteps = contents.xSteps;
    // Item 3's C0 keeps the plain format's own range, checked as it was read; only a C0
    // of the section faces the dialog's rule.
    values.c0 = section.c0.value_or(kDefaultC0);
    values.probability = section.probability;
    values.arrowDx = section.arrowDx;
    values.arrowDy = section.arrowDy;
    values.legendWidth = section.legendWidth;
    values.levelCount = contents.levelCount;
    // Both count as edited because takeFieldSection replaces both programs and needs each of them
    // compiled here.
    values.xEdited = true;
    values.yEdited = true;
    values.xFunction = section.xFormula;
    values.yFunction = section.yFormula;
    return checkParameters(values, formulas);
}

SampleDomain takeFieldSection(VectorField& field, const FieldSection& section,
                              const CheckedFormulas& formulas) {
    if (!section.present)
        return {field.xMin, field.xMax, field.yMin, field.yMax, field.probability};
    // Text, program and program length are replaced together, as each program belongs to its text.
    field.xFormula = section.xFormula;
    field.yFormula = section.yFormula;
    field.xProgram = formulas.xProgram;
    field.yProgram = formulas.yProgram;
    field.xProgramLength = formulas.xLength;
    field.yProgramLength = formulas.yLength;
    field.arrowDx = section.arrowDx;
    field.arrowDy = section.arrowDy;
    field.legendFraction = legendFractionOf(section.legendWidth);
    // Overrides the value the caller stored before this call.
    if (section.c0) field.c0 = *section.c0;
    // The field's own domain is still the old one here; the caller must pass these values on to
    // the resampling.
    return {section.xMin, section.xMax, section.yMin, section.yMax, section.probability};
}

}  // namespace quivera
