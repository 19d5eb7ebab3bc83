/*
 * Runs the command-line parser on argument lists built in memory and checks its status, the parsed
 * values and the text meant for standard output and standard error. The parse() helper supplies
 * the program name and the argv layout, so a test lists just the user's arguments. It is called
 * many times in one process, so no parsing state may carry over from one call to the next.
 */
#include "platform/app/program_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const app::ProgramInfo kInfo{"viewer", "Viewer", "1.2.3", "Shows things.", "FILE: a thing."};

// A status of -1 means go on and open the window or export, 0 means the request was answered on
// out, and 2 means a usage error described on err.
struct Parsed {
    int status;
    app::CommandLine cmd;
    std::string out;
    std::string err;
};

// The list is taken by value because argv needs writable strings. Pointers are collected after the
// insert, which could otherwise move them, and the closing nullptr is left out of the count passed
// as argc.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "viewer");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Parsed p;
    p.status = app::parseCommandLine(static_cast<int>(args.size()), argv.data(), kInfo, p.cmd,
                                     p.out, p.err);
    return p;
}

TEST(ParseCommandLine, StartsTheWindowWithOrWithoutAFile) {
    const Parsed none = parse({});
    EXPECT_EQ(none.status, -1);
    EXPECT_TRUE(none.cmd.file.empty());
    EXPECT_TRUE(none.cmd.exportPath.empty());

    const Parsed one = parse({"data.txt"});
    EXPECT_EQ(one.status, -1);
    EXPECT_EQ(one.cmd.file, "data.txt");
}

TEST(ParseCommandLine, ExportTakesItsFileInEveryForm) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--export", "out.png", "in.txt"},
          std::vector<std::string>{"--export=out.png", "in.txt"},
          std::vector<std::string>{"-e", "out.png", "in.txt"}}) {
        const Parsed p = parse(args);
        EXPECT_EQ(p.status, -1) << args[0];
        EXPECT_EQ(p.cmd.exportPath, "out.png") << args[0];
        EXPECT_EQ(p.cmd.file, "in.txt") << args[0];
        EXPECT_TRUE(p.err.empty());
    }
}

TEST(ParseCommandLine, HelpAndVersionAnswerOnStandardOutput) {
    const Parsed help = parse({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: viewer [OPTION]... [FILE]"), std::string::npos);
    EXPECT_NE(help.out.find("--export OUT.png"), std::string::npos);
    EXPECT_TRUE(help.err.empty());

    const Parsed version = parse({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "viewer 1.2.3\n");
}

TEST(ParseCommandLine, UsageErrorsExitWithTwoAndNameTheProgram) {
    // "--export=" does supply an argument, an empty one, so it gets its own message. "--exp" is
    // accepted as a short form of --export and is reported as typed.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "viewer: unrecognized option '--bogus'\n"},
        {{"-x"}, "viewer: invalid option -- 'x'\n"},
        {{"--export"}, "viewer: option '--export' requires an argument\n"},
        {{"-e"}, "viewer: option requires an argument -- 'e'\n"},
        {{"--export="}, "viewer: --export needs a file name\n"},
        {{"a.txt", "b.txt"}, "viewer: too many files; give at most one\n"},
        {{"--help=yes"}, "viewer: option '--help' doesn't allow an argument\n"},
        {{"--exp"}, "viewer: option '--exp' requires an argument\n"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.status, 2) << c.args[0];
        // Compares the first line with its newline. Without a newline, npos + 1 wraps to 0 and the
        // empty result fails the comparison.
        EXPECT_EQ(p.err.substr(0, p.err.find('\n') + 1), c.message) << c.args[0];
        EXPECT_NE(p.err.find("Try 'viewer --help'"), std::string::npos);
        EXPECT_TRUE(p.out.empty());
    }
}

TEST(ParseCommandLine, ADashDashLetsAFileStartWithADash) {
    const Parsed p = parse({"--", "-odd name.txt"});
    EXPECT_EQ(p.status, -1);
    EXPECT_EQ(p.cmd.file, "-odd name.txt");
}

}  // namespace
