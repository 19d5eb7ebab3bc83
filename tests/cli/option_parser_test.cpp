/*
 * Drives the shared command-line parser with hand-built argument vectors and compares the outcome,
 * the options, the operands and the error text it returns. A constant description of an imaginary
 * program serves most tests, while the number test declares its own with numeric value forms.
 * Parsing yields an outcome that says whether to run, show help, show the version or report a
 * usage error. The last test feeds each outcome to the answering step and reads back what reached
 * two temporary files. The texts are compared exactly, so a change of wording in the parser has to
 * be made here too.
 */
#include "platform/cli/option_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/cli/version.h"

// The shared command line: GNU forms, the same message for the same mistake,
// and --help/--version winning over what follows them.
namespace cli {
namespace {

// Entries are filled by position: long name, short letter or 0, value name, help text, may be
// repeated, may be empty. Empty braces for the value name make `gray` an option that takes no
// value. The 1 after the list is the number of operands allowed, so a second one is refused.
const ProgramSpec kProgram{"viewer",
                           "[FILE]",
                           "Shows a field.",
                           {
                               {"export", 0, "OUT.png", "write the picture"},
                               {"level", 'l', "V", "add a level", true},
                               {"gray", 0, {}, "gray mode"},
                               {"fx", 0, "TEXT", "a formula", false, true},
                           },
                           1,
                           "Exit status: 0 ok."};

// The program name goes in front because parsing takes a whole argv. The vector has no closing
// null pointer, so the count passed along is what bounds it, and the vector itself is gone once
// the result is returned.
ParsedCommandLine parse(std::initializer_list<const char*> words) {
    std::vector<const char*> argv{"viewer"};
    argv.insert(argv.end(), words);
    return parseCommandLine(kProgram, static_cast<int>(argv.size()), argv.data());
}

TEST(OptionParser, AcceptsTheGnuForms) {
    // The operand stands between options on purpose: options after it are still recognised, and it
    // lands in `operands` without taking a place among the six options.
    const ParsedCommandLine p = parse(
        {"--export=a.png", "file.txt", "--level", "-3", "-l", "-4.5", "-l7", "--gray", "--fx", ""});
    ASSERT_EQ(p.outcome, ParseOutcome::Run) << p.error;
    // Stops the test here on a wrong count, since the lines below index the list directly.
    ASSERT_EQ(p.options.size(), 6u);
    EXPECT_EQ(p.options[0].name, "export");
    EXPECT_EQ(p.options[0].value, "a.png");
    EXPECT_EQ(p.options[1].value, "-3");  // a value may begin with a minus
    EXPECT_EQ(p.options[2].value, "-4.5");
    EXPECT_EQ(p.options[3].value, "7");
    EXPECT_EQ(p.options[4].name, "gray");
    EXPECT_EQ(p.options[5].value, "");  // empty allowed for this option
    EXPECT_EQ(p.operands, std::vector<std::string>{"file.txt"});
    EXPECT_TRUE(p.has("gray"));
    // Of the values given, -3, -4.5 and 7, the last one is returned.
    EXPECT_EQ(p.valueOf("level"), "7");
    // A name that was not given reads as empty text, just as `--fx` given an empty value does, so
    // the value alone cannot tell the two apart.
    EXPECT_EQ(p.valueOf("missing"), "");
}

TEST(OptionParser, DoubleDashEndsOptionsAndADashIsAnOperand) {
    ParsedCommandLine p = parse({"--", "--gray"});
    ASSERT_EQ(p.outcome, ParseOutcome::Run);
    EXPECT_EQ(p.operands, std::vector<std::string>{"--gray"});
    p = parse({"-"});
    ASSERT_EQ(p.outcome, ParseOutcome::Run);
    EXPECT_EQ(p.operands, std::vector<std::string>{"-"});
}

TEST(OptionParser, GivesOneMessagePerMistake) {
    // The word lists are views of arrays that live as long as `cases`, because the braces
    // initialise the members directly. A list assigned from a temporary would be left dangling.
    struct Case {
        std::initializer_list<const char*> words;
        const char* message;
    };
    // Long and short options differ in wording: a long one is quoted with its dashes, a short one
    // by its letter alone. An unknown long option is named without its value, so `--colour=red`
    // and `--colour` give the same text.
    const Case cases[] = {
        {{"--colour"}, "unrecognized option '--colour'"},
        {{"--colour=red"}, "unrecognized option '--colour'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"--export"}, "option '--export' requires an argument"},
        {{"-l"}, "option requires an argument -- 'l'"},
        {{"--gray=yes"}, "option '--gray' doesn't allow an argument"},
        {{"--export", ""}, "option '--export' requires a non-empty argument"},
        {{"--export="}, "option '--export' requires a non-empty argument"},
        {{"--export", "a.png", "--export=b.png"}, "option '--export' given more than once"},
        {{"a.txt", "b.txt"}, "extra operand 'b.txt'"},
        {{"--gray=1", "--colour"}, "option '--gray' doesn't allow an argument"},  // the first one
    };
    for (const Case& c : cases) {
        const ParsedCommandLine p = parse(c.words);
        EXPECT_EQ(p.outcome, ParseOutcome::UsageError) << c.message;
        // The error is the bare message; the program name and the hint to try `--help` are added
        // by `usageErrorText`.
        EXPECT_EQ(p.error, c.message);
    }
}

// A number option's value is read whole or the command line is refused, naming the
// option and the text: nothing is cut short ("0,5" is no 0) and nothing is empty.
TEST(OptionParser, NumberValuesAreReadWholeOrRefused) {
    // The fields after the value form are how many numbers the value holds and the wording of what
    // was expected. `n` brings its own wording, while the others get one built from form and
    // count, such as "3 numbers separated by commas". `at` allows an empty text, to show that its
    // numeric form overrides that.
    const ProgramSpec program{"viewer",
                              "",
                              "",
                              {
                                  {"p", 0, "P", "", false, false, {}, ValueForm::Real},
                                  {"n",
                                   0,
                                   "N",
                                   "",
                                   false,
                                   false,
                                   {},
                                   ValueForm::Integer,
                                   1,
                                   "a whole number from 1 to 9"},
                                  {"box", 0, "A,B,C", "", false, false, {}, ValueForm::Reals, 3},
                                  {"at", 0, "X,Y", "", false, true, {}, ValueForm::Integers, 2},
                              },
                              0};
    const auto parsed = [&](std::initializer_list<const char*> words) {
        std::vector<const char*> argv{"viewer"};
        argv.insert(argv.end(), words);
        return parseCommandLine(program, static_cast<int>(argv.size()), argv.data());
    };
    const struct {
        std::initializer_list<const char*> words;
        const char* error;  // empty: accepted
    } cases[] = {
        {{"--p", "0.5"}, ""},
        {{"--p", "-1e-3"}, ""},
        {{"--p=.5"}, ""},
        {{"--p", "0,5"}, "invalid value for --p: '0,5' (expected a number)"},
        {{"--p", "1.5x"}, "invalid value for --p: '1.5x' (expected a number)"},
        {{"--p", " 1"}, "invalid value for --p: ' 1' (expected a number)"},
        {{"--p", "1 "}, "invalid value for --p: '1 ' (expected a number)"},
        {{"--p", "nan"}, "invalid value for --p: 'nan' (expected a number)"},
        {{"--p", "1e999"}, "invalid value for --p: '1e999' (expected a number)"},
        {{"--p", ""}, "option '--p' requires a non-empty argument"},
        {{"--n", "7"}, ""},
        {{"--n", "12"}, ""},  // the range is the program's to check
        {{"--n", "2.5"}, "invalid value for --n: '2.5' (expected a whole number from 1 to 9)"},
        {{"--n", "99999999999999999999"},
         "invalid value for --n: '99999999999999999999' (expected a whole number from 1 to 9)"},
        {{"--n="}, "option '--n' requires a non-empty argument"},
        {{"--box", "1,2,3"}, ""},
        {{"--box", "1,2"},
         "invalid value for --box: '1,2' (expected 3 numbers separated by commas)"},
        {{"--box", "1,,3"},
         "invalid value for --box: '1,,3' (expected 3 numbers separated by commas)"},
        {{"--box", "1,2,3,4"},
         "invalid value for --box: '1,2,3,4' (expected 3 numbers separated by commas)"},
        {{"--at", "-4,5"}, ""},
        {{"--at", "4.0,5"},
         "invalid value for --at: '4.0,5' (expected 2 whole numbers separated by commas)"},
        // An empty number is refused even where an option allows an empty text.
        {{"--at", ""}, "option '--at' requires a non-empty argument"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine p = parsed(c.words);
        const std::string error = c.error;
        // The second word is printed only if there is one, as `--p=.5` is a single word.
        EXPECT_EQ(p.outcome, error.empty() ? ParseOutcome::Run : ParseOutcome::UsageError)
            << *c.words.begin() << " " << (c.words.size() > 1 ? *(c.words.begin() + 1) : "");
        EXPECT_EQ(p.error, error);
    }
}

TEST(OptionParser, HelpAndVersionWinOverErrors) {
    EXPECT_EQ(parse({"-h"}).outcome, ParseOutcome::Help);
    // The unknown option comes first, so the parser cannot settle on the error before it has
    // looked at the later words.
    EXPECT_EQ(parse({"--colour", "--help"}).outcome, ParseOutcome::Help);
    // Two operands are one too many for this program, yet the version still wins.
    EXPECT_EQ(parse({"a", "b", "-V"}).outcome, ParseOutcome::Version);
    EXPECT_EQ(parse({"--version"}).outcome, ParseOutcome::Version);
    // Both letters in one cluster ask for an answer, and the earlier one decides.
    EXPECT_EQ(parse({"-hV"}).outcome, ParseOutcome::Help);
}

TEST(OptionParser, Texts) {
    EXPECT_EQ(usageErrorText("viewer", "extra operand 'b'"),
              "viewer: extra operand 'b'\nTry 'viewer --help'.\n");
    EXPECT_EQ(errorText("viewer", "a.txt: bad file format"), "viewer: a.txt: bad file format\n");
    EXPECT_EQ(versionText(kProgram), std::string("viewer ") + programVersion() + "\n");
    // Pins the number itself, which the line above takes from the same function and so cannot
    // check. A new version has to be entered here.
    EXPECT_EQ(std::string(programVersion()), "1.0.0");

    const std::string help = helpText(kProgram);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(help.rfind("Usage: viewer [OPTION]... [FILE]\nShows a field.\n", 0), 0u) << help;
    // The spaces are part of the check: an option without a short letter is indented by six so
    // that the long names line up. The help and version lines are not in the program's list;
    // `helpText` adds them.
    for (const char* line :
         {"      --export OUT.png        write the picture\n",
          "  -l, --level V               add a level\n",
          "  -h, --help                  show this help and exit\n",
          "  -V, --version               show the version and exit\n", "\nExit status: 0 ok.\n"})
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n---\n" << help;
}

// Help, version and a usage error are answered alike for every program; a command line
// to run is left alone.
TEST(OptionParser, AnswersWhatIsNotToRun) {
    const struct {
        ParseOutcome outcome;
        // An exit status means the command line has been answered; no value means the program
        // should go on and run.
        std::optional<int> status;
        std::string out;
        std::string err;
    } cases[] = {
        {ParseOutcome::Help, kExitOk, helpText(kProgram), ""},
        {ParseOutcome::Version, kExitOk, versionText(kProgram), ""},
        {ParseOutcome::UsageError, kExitUsage, "", "viewer: unknown thing\nTry 'viewer --help'.\n"},
        {ParseOutcome::Run, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        std::FILE* outFile = std::tmpfile();
        std::FILE* errFile = std::tmpfile();
        ASSERT_NE(outFile, nullptr);
        ASSERT_NE(errFile, nullptr);
        // The same message is passed for every outcome, and only the usage error may print it.
        EXPECT_EQ(answerUnlessRun(kProgram, c.outcome, "unknown thing", outFile, errFile),
                  c.status);
        // The position left by writing is the length of the text, so it must be read before the
        // rewind, which is also needed to switch the stream from writing to reading. The file is
        // closed here, so each can be read only once. With nothing written the length is 0 and the
        // result is empty.
        auto text = [](std::FILE* file) {
            std::string read(static_cast<std::size_t>(std::ftell(file)), '\0');
            std::rewind(file);
            read.resize(std::fread(read.data(), 1, read.size(), file));
            std::fclose(file);
            return read;
        };
        EXPECT_EQ(text(outFile), c.out);
        EXPECT_EQ(text(errFile), c.err);
    }
}

}  // namespace
}  // namespace cli
