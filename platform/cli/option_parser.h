#pragma once
// One command-line parser for the three programs, after the GNU conventions:
// -h/--help and -V/--version always; long options as `--opt V` or `--opt=V`; a
// value may begin with a minus (`--user-level -3`); `--` ends the options; options
// and operands may come in any order. The same mistake gives the same message in
// every program, followed by "Try 'PROGRAM --help'.".

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// What an option's value must be. A number option's value is read whole, as the
// parse functions of c_number.h read it (no blank, no sign of anything after the
// number, a real finite), or the command line is refused: "0,5" is no number, never 0.
enum class ValueForm : std::uint8_t {
    Text,      // any text
    Real,      // one real number
    Integer,   // one whole number
    Reals,     // count real numbers separated by commas
    Integers,  // count whole numbers separated by commas
};

struct OptionSpec {
    std::string_view longName;        // without the dashes: "export"
    char shortName = 0;               // 0 when the option has no short form
    std::string_view valueName = {};  // empty: a switch; otherwise it takes a value ("OUT.png")
    std::string_view help = {};       // one line for --help
    bool repeatable = false;          // a value option given twice is a usage error unless set
    bool allowEmpty = false;          // an empty value is a usage error unless set (never
                                      // allowed for a number)
    // A switch (no valueName) that also takes this word as its value when the next argument
    // is that word, or when it is given as --opt=WORD ("--relief multidirectional"); any
    // other word after it is an operand as after any switch. Empty: a plain switch.
    std::string_view optionalWord = {};
    ValueForm form = ValueForm::Text;
    std::uint8_t count = 1;          // how many numbers Reals and Integers take
    std::string_view expected = {};  // what a value must be, for the message of one that is
                                     // not: "a whole number from 1 to 100"; empty: by form
};

struct ProgramSpec {
    std::string_view name;      // the command: "terrava"
    std::string_view operands;  // for the usage line: "[FILE]"
    std::string_view summary;   // what the program does, shown by --help (may hold line breaks)
    std::vector<OptionSpec> options;
    int maxOperands = 1;
    std::string_view epilogue = {};  // shown after the options by --help (exit statuses...)
};

struct ParsedOption {
    std::string_view name;  // the option's long name
    std::string value;      // empty for a switch
};

enum class ParseOutcome { Run, Help, Version, UsageError };

struct ParsedCommandLine {
    ParseOutcome outcome = ParseOutcome::Run;
    std::vector<ParsedOption> options;  // in the order given
    std::vector<std::string> operands;  // in the order given
    std::string error;                  // UsageError: the message, without program name

    bool has(std::string_view name) const;
    // The value of the last occurrence; empty when absent.
    std::string valueOf(std::string_view name) const;
};

// argv is not changed. --help and --version win over any error that follows them.
ParsedCommandLine parseCommandLine(const ProgramSpec& program, int argc, const char* const* argv);

// The text of --help and of --version, each ending with a line break.
std::string helpText(const ProgramSpec& program);
std::string versionText(const ProgramSpec& program);

// A usage error as every program prints it (exit status 2):
// "PROGRAM: MESSAGE\nTry 'PROGRAM --help'.\n"
std::string usageErrorText(std::string_view program, std::string_view message);

// The message of an option value that cannot be meant, as every program words it:
// "invalid value for --OPTION: 'VALUE' (expected EXPECTED)".
std::string invalidValueText(std::string_view option, std::string_view value,
                             std::string_view expected);

// Whether value has the option's form (Text: always), and the message of one that has
// not: invalidValueText with the option's expected text, or one that its form gives ("a
// number", "a whole number", "3 numbers separated by commas", ...).
bool hasValueForm(const OptionSpec& option, std::string_view value);
std::string valueFormText(const OptionSpec& option, std::string_view value);

// Any other error line (exit status 1): "PROGRAM: MESSAGE\n"
std::string errorText(std::string_view program, std::string_view message);

// Exit statuses shared by the programs.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the input or an output cannot be used
inline constexpr int kExitUsage = 2;    // the command line is malformed

// What every program answers to a command line that is not to run: the text of --help
// or --version to out (status kExitOk), or the usage error to err (kExitUsage). Returns
// that status, or nothing (and writes nothing) for ParseOutcome::Run.
std::optional<int> answerUnlessRun(const ProgramSpec& program, ParseOutcome outcome,
                                   std::string_view error, std::FILE* out, std::FILE* err);

}  // namespace cli
