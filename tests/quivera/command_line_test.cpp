// The quivera executable end to end: the CSV it writes, its messages and exit
// statuses. The expected rows come from the same field computed in this process.

#include "quivera/ui/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "quivera/field/field_file.h"
#include "quivera/field/levels.h"
#include "quivera/field/parameters.h"
#include "quivera/field/resample.h"
#include "quivera/ui/data_export.h"
#include "tests/quivera/field_test_support.h"

namespace quivera::test {
namespace {

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the executable with args, standard output and error going to files.
ProgramRun runQuivera(const ScratchFolder& folder, std::vector<std::string> args) {
    const std::string outPath = (folder.path() / "stdout.txt").string();
    const std::string errPath = (folder.path() / "stderr.txt").string();
    args.insert(args.begin(), QUIVERA_EXECUTABLE);
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen(outPath.c_str(), "w", stdout) ||
            !std::freopen(errPath.c_str(), "w", stderr))
            _exit(127);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentOf(outPath), contentOf(errPath)};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The CSV the executable should write for field.
std::vector<std::string> expectedLines(const VectorField& field) {
    std::FILE* memory = std::tmpfile();
    writeFieldData(field, memory);
    std::rewind(memory);
    std::string text;
    for (int ch; (ch = std::fgetc(memory)) != EOF;) text.push_back(static_cast<char>(ch));
    std::fclose(memory);
    return linesOf(text);
}

TEST(QuiveraExecutable, DefaultFieldAsCsv) {
    ScratchFolder folder;
    const std::string csv = (folder.path() / "out.csv").string();
    const ProgramRun run = runQuivera(folder, {"--export-data", csv});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = linesOf(contentOf(csv));
    ASSERT_EQ(lines.size(), 1u + 31 * 21);
    EXPECT_EQ(lines[0], "row,column,x,y,vx,vy,magnitude,angle,visible,band");
    EXPECT_EQ(lines[1], "0,0,0,0,0.363897115,-0.00990002044,0.364031762,-0.0271988399,1,7");
    EXPECT_EQ(lines[2].substr(0, 18), "0,1,0.0333333351,0");
    EXPECT_EQ(lines[31 * 10 + 15 + 1], "10,15,0.5,0.5,0,0,0,0,1,0");
    EXPECT_EQ(lines.back().substr(0, 10), "20,30,1,1,");
    TestField t;
    EXPECT_EQ(lines, expectedLines(t.field));
}

TEST(QuiveraExecutable, FileThenOptionsTogether) {
    ScratchFolder folder;
    const std::string file = folder.file("field.txt", "30 20 0.75 2 0 0 0 255 0 0 0 0 255\n");
    const std::string csv = (folder.path() / "out.csv").string();
    const ProgramRun run =
        runQuivera(folder, {file, "--fx", "x*y", "--fy", "-x", "--domain", "-1,1,-2,2", "--steps",
                            "4,2", "--levels", "3", "--probability", "0.5", "--export-data", csv});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(contentOf(csv));
    ASSERT_EQ(lines.size(), 1u + 5 * 3);
    EXPECT_EQ(lines[1].substr(0, 20), "0,0,-1,-2,2,1,2.2360");

    // The same steps in this process: start, read the file, apply the options.
    TestField t;
    ASSERT_TRUE(readFieldFile(t.field, file.c_str()).ok);
    ParameterTexts texts = parameterTextsOf(t.field);
    texts.xFunction = "x*y";
    texts.yFunction = "-x";
    texts.xMin = "-1";
    texts.xMax = "1";
    texts.yMin = "-2";
    texts.yMax = "2";
    texts.xSteps = "4";
    texts.ySteps = "2";
    texts.levelCount = "3";
    texts.probability = "0.5";
    ASSERT_TRUE(applyParameters(t.field, readParameterTexts(texts, true, true)).ok);
    EXPECT_EQ(lines, expectedLines(t.field));
}

TEST(QuiveraExecutable, TraceOfEveryTranslationOnStandardOutput) {
    ScratchFolder folder;
    const ProgramRun run = runQuivera(folder, {"--trace-formulas", "--fy", "y", "--export-data",
                                               (folder.path() / "out.csv").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string defaultX = std::string("(") + kDefaultXFormula + ")\n\n";
    const std::string defaultY = std::string("(") + kDefaultYFormula + ")\n\n";
    ASSERT_EQ(run.out.find(defaultX), 0u);
    EXPECT_NE(run.out.find("found operation at 1:  -\n"), std::string::npos);
    const std::string optionY = "(y)\n\nfound variable at 1:  y\n";
    ASSERT_GT(run.out.size(), optionY.size());
    EXPECT_EQ(run.out.substr(run.out.size() - optionY.size()), optionY)
        << "the option's formula comes last";
    EXPECT_LT(run.out.find(defaultY), run.out.size() - optionY.size());
}

// A file's C0 of 0.2 is below the dialog's range: accepted while no option is given,
// reported as soon as the options are checked.
TEST(QuiveraExecutable, NothingCheckedWithoutOptions) {
    ScratchFolder folder;
    const std::string file = folder.file("small-c0.txt", "10 10 0.2 0 0 0 0");
    EXPECT_EQ(
        runQuivera(folder, {file, "--export-data", (folder.path() / "a.csv").string()}).status, 0);
    const ProgramRun run = runQuivera(
        folder, {file, "--levels", "3", "--export-data", (folder.path() / "b.csv").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quivera: bad value for C0\n");
}

struct Refusal {
    std::vector<std::string> args;
    std::string message;
};

class RefusedInput : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedInput, ExitOneWithTheMessageAndNoOutput) {
    ScratchFolder folder;
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args) {
        if (a == "BAD") a = folder.file("bad.txt", "30 20 0.75 2 0 0 0 256 0 0 0 0 255");
    }
    const std::string csv = (folder.path() / "out.csv").string();
    args.insert(args.end(), {"--export-data", csv});
    const ProgramRun run = runQuivera(folder, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quivera: " + GetParam().message + "\n");
    EXPECT_FALSE(std::filesystem::exists(csv));
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedInput,
    testing::Values(Refusal{{"BAD"}, "bad file format"},
                    Refusal{{"--domain", "1,0,0,1"}, "bad value for a and b"},
                    Refusal{{"--domain", "0,1,nan,1"}, "bad value for c and d"},
                    Refusal{{"--steps", "5,0"}, "bad value for N"},
                    Refusal{{"--steps", "abc,5"}, "bad value for M"},
                    Refusal{{"--steps", "70000,5"}, "bad value for M"},
                    Refusal{{"--probability", "1.5"}, "bad value for probability"},
                    Refusal{{"--levels", "100"}, "bad value for n"},
                    Refusal{{"--fx", "sin x"}, "bad function for X"},
                    Refusal{{"--fx", "x", "--fy", "x y"}, "bad function for Y"},
                    // The first failing check is reported.
                    Refusal{{"--levels", "-1", "--steps", "0,0"}, "bad value for N"}));

TEST(QuiveraExecutable, MissingFileAndExistingOutput) {
    ScratchFolder folder;
    const std::string missing = (folder.path() / "missing.txt").string();
    ProgramRun run =
        runQuivera(folder, {missing, "--export-data", (folder.path() / "out.csv").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quivera: cannot open " + missing + ": No such file or directory\n");

    const std::string existing = folder.file("existing.csv", "keep me");
    run = runQuivera(folder, {"--export-data", existing});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quivera: cannot write " + existing + ": File exists\n");
    EXPECT_EQ(contentOf(existing), "keep me");
}

class MalformedCommandLine : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(MalformedCommandLine, ExitTwo) {
    ScratchFolder folder;
    const ProgramRun run = runQuivera(folder, GetParam());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("quivera: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("Try 'quivera --help'"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedCommandLine,
    testing::Values(std::vector<std::string>{"--colour", "--export-data", "o.csv"},
                    std::vector<std::string>{"-z", "--export-data", "o.csv"},
                    std::vector<std::string>{"--export-data"},
                    std::vector<std::string>{"--export-data", "o.csv", "--fx"},
                    std::vector<std::string>{"--domain", "0,1,0", "--export-data", "o.csv"},
                    std::vector<std::string>{"--steps", "5", "--export-data", "o.csv"},
                    std::vector<std::string>{"one.txt", "two.txt", "--export-data", "o.csv"},
                    std::vector<std::string>{"field.txt"}, std::vector<std::string>{}));

TEST(QuiveraExecutable, HelpAndVersion) {
    ScratchFolder folder;
    ProgramRun run = runQuivera(folder, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: quivera [OPTION]... [FILE] --export-data OUT.csv\n", 0), 0u);
    EXPECT_EQ(runQuivera(folder, {"-h"}).out, run.out);
    run = runQuivera(folder, {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "quivera 1.0.0.1\n");
    EXPECT_EQ(runQuivera(folder, {"-V"}).out, run.out);
}

// "-" writes the table to standard output, after the trace when both are asked for.
TEST(QuiveraExecutable, StandardOutput) {
    ScratchFolder folder;
    ProgramRun run = runQuivera(folder, {"--steps", "2,1", "--export-data", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 1u + 3 * 2);
    EXPECT_EQ(lines[0], kDataHeader);
    EXPECT_EQ(lines[6].substr(0, 9), "1,2,1,1,-");

    run = runQuivera(folder, {"--trace-formulas", "--steps", "2,1", "--export-data", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find('('), 0u);
    EXPECT_EQ(run.out.substr(run.out.size() - lines.back().size() - 1), lines.back() + "\n");
}

TEST(ParseCommandLine, OptionsAndFileInAnyOrder) {
    std::vector<std::string> args = {"quivera", "--steps", "3,4",      "f.txt",
                                     "--fx",    "-x",      "--domain", "a,,c,d"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const ParsedCommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.line.file, "f.txt");
    EXPECT_EQ(parsed.line.xFunction, "-x") << "a formula may start with a minus";
    EXPECT_EQ(parsed.line.steps, (std::array<std::string, 2>{"3", "4"}));
    EXPECT_EQ(parsed.line.domain, (std::array<std::string, 4>{"a", "", "c", "d"}));
    EXPECT_TRUE(parsed.line.setsParameters());
    EXPECT_FALSE(parsed.line.exportData);
}

}  // namespace
}  // namespace quivera::test
