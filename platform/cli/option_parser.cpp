/*
 * Turns argv into options, operands and an outcome according to a ProgramSpec, and writes the
 * answer when the program is not to run. parseCommandLine makes a Reader, whose loop sends words
 * to addOperand, readLong or readShortCluster; the last two find the OptionSpec and hand the value
 * to take, which checks and stores it. Mistakes go through fail and do not stop the loop. The
 * outcome and error then go to answerUnlessRun, which picks the text and the stream. Values are
 * checked here but stored as text, so number options have to be converted again by whoever uses
 * them.
 */
#include "platform/cli/option_parser.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>

#include "platform/base/c_number.h"
#include "platform/cli/version.h"

namespace cli {
namespace {

// take recognizes these two by address, so findLong and findShort must return pointers to these
// very objects, not to copies. They are not part of program.options; helpText adds them after the
// program's own.
const OptionSpec kHelp{"help", 'h', {}, "show this help and exit"};
const OptionSpec kVersion{"version", 'V', {}, "show the version and exit"};

// Joins texts by appending; GCC 12 warns falsely (-Wrestrict) on "literal" + string.
std::string concat(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts) joined += part;
    return joined;
}

std::string quoted(std::string_view text) {
    return concat({"'", text, "'"});
}

const OptionSpec* findLong(const ProgramSpec& program, std::string_view name) {
    // The built-in options come first, so a program's option of the same name could not be
    // reached. Names must match in full; an abbreviation is unrecognized.
    if (name == kHelp.longName) return &kHelp;
    if (name == kVersion.longName) return &kVersion;
    for (const OptionSpec& option : program.options)
        if (option.longName == name) return &option;
    return nullptr;
}

const OptionSpec* findShort(const ProgramSpec& program, char name) {
    if (name == kHelp.shortName) return &kHelp;
    if (name == kVersion.shortName) return &kVersion;
    for (const OptionSpec& option : program.options)
        if (option.shortName != 0 && option.shortName == name) return &option;
    return nullptr;
}

// Reads the words one by one; the first error is kept, but a later --help or
// --version still wins, as a user asking for help deserves it.
class Reader {
public:
    Reader(const ProgramSpec& program, int argc, const char* const* argv)
        : program_(program), argc_(argc), argv_(argv) {}

    ParsedCommandLine read() {
        bool optionsEnded = false;
        // index_ is a member because readLong and readShortCluster advance it when they use the
        // next word as a value; the loop's own step then goes past that word.
        for (index_ = 1; index_ < argc_; ++index_) {
            const std::string_view word = argv_[index_];
            if (optionsEnded || word == "-" || word.size() < 2 || word[0] != '-')
                addOperand(word);
            else if (word == "--")
                optionsEnded = true;
            else if (word[1] == '-')
                readLong(word.substr(2));
            else
                readShortCluster(word.substr(1));
        }
        // Help is tested before version and both before the error, whatever the order of the
        // words. error may still be set when the outcome is Help or Version.
        if (help_)
            result_.outcome = ParseOutcome::Help;
        else if (version_)
            result_.outcome = ParseOutcome::Version;
        else if (!result_.error.empty())
            result_.outcome = ParseOutcome::UsageError;
        // The result is moved out, so a Reader serves for one read only.
        return std::move(result_);
    }

private:
    void fail(std::string message) {
        if (result_.error.empty()) result_.error = std::move(message);
    }

    void addOperand(std::string_view word) {
        if (static_cast<int>(result_.operands.size()) >= program_.maxOperands) {
            fail(concat({"extra operand ", quoted(word)}));
            return;
        }
        result_.operands.emplace_back(word);
    }

    // "name" or "name=value"
    void readLong(std::string_view text) {
        // Only the first equals sign divides, so name=a=b has the value a=b. Without one, equals
        // is npos and substr gives the whole text as the name.
        const std::size_t equals = text.find('=');
        const std::string_view name = text.substr(0, equals);
        const OptionSpec* option = findLong(program_, name);
        if (option == nullptr) {
            fail(concat({"unrecognized option '--", name, "'"}));
            return;
        }
        const std::string shown = concat({"--", option->longName});
        if (option->valueName.empty()) {
            // A switch without an optionalWord refuses an equals sign even with nothing after it,
            // as in --opt=; with one, it accepts exactly that word there.
            const std::string_view word = option->optionalWord;
            if (equals != std::string_view::npos) {
                if (!word.empty() && text.substr(equals + 1) == word)
                    take(*option, shown, std::string(word));
                else if (!word.empty())
                    fail(invalidValueText(shown.substr(2), text.substr(equals + 1),
                                          concat({"nothing or ", quoted(word)})));
                else
                    fail(concat({"option ", quoted(shown), " doesn't allow an argument"}));
            } else if (!word.empty() && index_ + 1 < argc_ && argv_[index_ + 1] == word) {
                // Only a next argument equal to optionalWord is used up; another word stays for
                // the loop, so a file name after the switch remains an operand.
                ++index_;
                take(*option, shown, std::string(word));
            } else {
                take(*option, shown, {});
            }
            return;
        }
        if (equals != std::string_view::npos) {
            take(*option, shown, std::string(text.substr(equals + 1)));
        } else if (index_ + 1 < argc_) {
            // The next word is the value whatever it begins with: --user-level -3 gives -3, and
            // --help in that place is a value, not a request for help.
            take(*option, shown, argv_[++index_]);
        } else {
            fail(concat({"option ", quoted(shown), " requires an argument"}));
        }
    }

    // "-hV", "-ovalue" or "-o value"
    void readShortCluster(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const OptionSpec* option = findShort(program_, text[i]);
            if (option == nullptr) {
                fail(concat({"invalid option -- ", quoted(text.substr(i, 1))}));
                return;
            }
            const std::string shown = concat({"-", text.substr(i, 1)});
            if (option->valueName.empty()) {
                take(*option, shown, {});
                continue;
            }
            // A value option ends the cluster. With v a switch and o a value option, -vo9 takes v,
            // then o with 9, while -vo 9 finds nothing after the o and uses the next word.
            if (i + 1 < text.size())
                take(*option, shown, std::string(text.substr(i + 1)));
            else if (index_ + 1 < argc_)
                take(*option, shown, argv_[++index_]);
            else
                fail(concat({"option requires an argument -- ", quoted(text.substr(i, 1))}));
            return;
        }
    }

    void take(const OptionSpec& option, const std::string& shown, std::string value) {
        if (&option == &kHelp) {
            help_ = true;
            return;
        }
        if (&option == &kVersion) {
            version_ = true;
            return;
        }
        // Switches skip these checks, so a repeated switch is no error and is stored once for each
        // time it is given.
        if (!option.valueName.empty()) {
            // allowEmpty counts only for the Text form. A value refused here or below is not
            // stored.
            if (value.empty() && (!option.allowEmpty || option.form != ValueForm::Text)) {
                fail(concat({"option ", quoted(shown), " requires a non-empty argument"}));
                return;
            }
            if (!hasValueForm(option, value)) {
                fail(valueFormText(option, value));
                return;
            }
            if (!option.repeatable && result_.has(option.longName)) {
                fail(concat({"option ", quoted(shown), " given more than once"}));
                return;
            }
        }
        // The stored name is a view of the spec's longName, so that text must outlive the result.
        // An option given by its short form is thus found by its long name too.
        result_.options.push_back({option.longName, std::move(value)});
    }

    const ProgramSpec& program_;
    const int argc_;
    const char* const* argv_;
    int index_ = 1;
    bool help_ = false;
    bool version_ = false;
    ParsedCommandLine result_;
};

std::string optionLine(const OptionSpec& option) {
    std::string left = "  ";
    const char shortForm[] = {'-', option.shortName, ',', ' ', '\0'};
    left += option.shortName != 0 ? shortForm : "    ";
    left += "--";
    left += option.longName;
    if (!option.valueName.empty()) {
        left += ' ';
        left += option.valueName;
    } else if (!option.optionalWord.empty()) {
        left += " [";
        left += option.optionalWord;
        left += ']';
    }
    constexpr std::size_t kHelpColumn = 30;
    // At least two spaces part the option from its help. "  -h, --help" has 12 characters and is
    // filled up to 30; a left part of 29 or more puts the help on the next line, at the same
    // column.
    if (left.size() + 2 > kHelpColumn)
        left.append(1, '\n').append(kHelpColumn, ' ');
    else
        left.resize(kHelpColumn, ' ');
    return concat({left, option.help, "\n"});
}

}  // namespace

bool ParsedCommandLine::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(),
                       [name](const ParsedOption& o) { return o.name == name; });
}

std::string ParsedCommandLine::valueOf(std::string_view name) const {
    // Searched from the end, so the last of several values wins. An empty result can mean absent,
    // a switch or an allowed empty value; has tells absence apart.
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->name == name) return it->value;
    return {};
}

ParsedCommandLine parseCommandLine(const ProgramSpec& program, int argc, const char* const* argv) {
    return Reader(program, argc, argv).read();
}

std::string helpText(const ProgramSpec& program) {
    std::string text = concat({"Usage: ", program.name, " [OPTION]..."});
    if (!program.operands.empty()) text += concat({" ", program.operands});
    text += "\n";
    if (!program.summary.empty()) text += concat({program.summary, "\n"});
    text += "\nOptions:\n";
    for (const OptionSpec& option : program.options) text += optionLine(option);
    text += optionLine(kHelp);
    text += optionLine(kVersion);
    if (!program.epilogue.empty()) text += concat({"\n", program.epilogue, "\n"});
    return text;
}

std::string versionText(const ProgramSpec& program) {
    return concat({program.name, " ", programVersion(), "\n"});
}

std::string usageErrorText(std::string_view program, std::string_view message) {
    return concat({errorText(program, message), "Try '", program, " --help'.\n"});
}

std::string invalidValueText(std::string_view option, std::string_view value,
                             std::string_view expected) {
    return concat({"invalid value for --", option, ": '", value, "' (expected ", expected, ")"});
}

bool hasValueForm(const OptionSpec& option, std::string_view value) {
    // The numbers read into these are dropped; only the success of the parse counts.
    double real = 0.0;
    long integer = 0;
    std::vector<double> reals;
    std::vector<long> integers;
    switch (option.form) {
        case ValueForm::Text:
            return true;
        case ValueForm::Real:
            return base::parseReal(value, real);
        case ValueForm::Integer:
            return base::parseInteger(value, integer);
        case ValueForm::Reals:
            return base::parseRealList(value, option.count, reals);
        case ValueForm::Integers:
            return base::parseIntegerList(value, option.count, integers);
    }
    return false;
}

std::string valueFormText(const OptionSpec& option, std::string_view value) {
    std::string expected(option.expected);
    if (expected.empty()) {
        // to_string takes the std::uint8_t count as an int, so 3 gives the digit 3 and not the
        // character with that code.
        const std::string count = std::to_string(option.count);
        switch (option.form) {
            case ValueForm::Text:
                expected = "a text";
                break;
            case ValueForm::Real:
                expected = "a number";
                break;
            case ValueForm::Integer:
                expected = "a whole number";
                break;
            case ValueForm::Reals:
                expected = concat({count, " numbers separated by commas"});
                break;
            case ValueForm::Integers:
                expected = concat({count, " whole numbers separated by commas"});
                break;
        }
    }
    return invalidValueText(option.longName, value, expected);
}

std::string errorText(std::string_view program, std::string_view message) {
    return concat({program, ": ", message, "\n"});
}

namespace {

// A command line's answer when it is not to run: the text and whether it goes to the
// error stream.
struct Answer {
    int status = kExitOk;
    std::string text;
    bool toError = false;
};

std::optional<Answer> answerOf(const ProgramSpec& program, ParseOutcome outcome,
                               std::string_view error) {
    switch (outcome) {
        case ParseOutcome::Help:
            return Answer{kExitOk, helpText(program), false};
        case ParseOutcome::Version:
            return Answer{kExitOk, versionText(program), false};
        case ParseOutcome::UsageError:
            return Answer{kExitUsage, usageErrorText(program.name, error), true};
        case ParseOutcome::Run:
            break;
    }
    // Run has no answer, which makes answerUnlessRun write nothing.
    return std::nullopt;
}

}  // namespace

std::optional<int> answerUnlessRun(const ProgramSpec& program, ParseOutcome outcome,
                                   std::string_view error, std::FILE* out, std::FILE* err) {
    const std::optional<Answer> answer = answerOf(program, outcome, error);
    if (!answer) return std::nullopt;
    std::fputs(answer->text.c_str(), answer->toError ? err : out);
    return answer->status;
}

}  // namespace cli
