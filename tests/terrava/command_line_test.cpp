/*
 * Tests the command line at three depths. Argument lists go through the parser alone and, by way
 * of replayOptions, into a view state; then through the run without a window, with its output
 * streams caught in temporary files; and last through the built program, started as a process of
 * its own. Pictures and isolines it writes are compared with ones computed here by the library.
 * Exit status 0 means done, 1 a failure over a file or a missing window, 2 a wrong command line.
 */
#include "terrava/view/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cli/version.h"
#include "platform/gdi/colour_maps.h"
#include "platform/gdi/png_io.h"
#include "terrava/isolines/isoline_segments.h"
#include "terrava/model/builtin_sample.h"
#include "terrava/view/picture.h"
#include "terrava/view/without_window.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace terrava {
namespace {

// Takes the arguments without the program name and puts "terrava" in front, so parse({"-x"}) hands
// over a count of 2. The pointers in argv point into the strings of args, so the list must be
// complete before the first c_str(): a later insert could move the strings.
CommandLineResult parse(std::vector<std::string> args) {
    args.insert(args.begin(), "terrava");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(args.size()), argv.data());
}

TEST(CommandLineTest, OptionsSetTheSwitchesAwayFromTheirInitialValues) {
    const CommandLineResult r =
        parse({"--blended", "--no-map", "--no-grid", "--no-isolines", "--hachures",
               "--control-points", "--linear", "--show-value", "--pointer", "-5,40", "--user-level",
               "-0.82", "--user-level=3", "data.dat", "--export", "o.png", "--linear", "--labels"});
    ASSERT_EQ(r.outcome, cli::ParseOutcome::Run) << r.error;
    EXPECT_EQ(r.options.file, "data.dat");
    EXPECT_EQ(r.options.exportPng, "o.png");
    TerravaViewState view;
    replayOptions(view, r.options);
    // The field is the negative of the option: --blended clears interpolationOff, which starts out
    // true, as the untouched state below shows.
    EXPECT_FALSE(view.interpolationOff);
    EXPECT_FALSE(view.showMap);
    EXPECT_FALSE(view.showGrid);
    EXPECT_FALSE(view.showIsolines);
    EXPECT_TRUE(view.showHachures);
    EXPECT_TRUE(view.showControlPoints);
    EXPECT_FALSE(view.useParabolic);  // a switch given twice still only sets it
    EXPECT_TRUE(view.showValue);
    EXPECT_TRUE(view.showLabels);
    EXPECT_EQ(view.mouseX, -5);
    EXPECT_EQ(view.mouseY, 40);
    // A repeated --user-level adds a level instead of replacing the one before, and the levels
    // stay in the order given.
    EXPECT_EQ(view.userLevels, (std::vector<double>{-0.82, 3}));

    TerravaViewState untouched;
    replayOptions(untouched, parse({}).options);
    EXPECT_TRUE(untouched.interpolationOff && untouched.showGrid && untouched.showMap &&
                untouched.showIsolines && untouched.useParabolic);
    EXPECT_FALSE(untouched.showValue || untouched.showHachures || untouched.showControlPoints ||
                 untouched.showLabels);
}

TEST(CommandLineTest, UsageErrors) {
    // Some rows sit at a limit: 1e999 is beyond the range of double, 99999999999 is beyond a
    // 32-bit int, and '3,4x' starts like a good pair but has a letter left over.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"--export"}, "option '--export' requires an argument"},
        {{"--user-level", "abc"}, "invalid value for --user-level: 'abc' (expected a number)"},
        {{"--user-level", "1e999"}, "invalid value for --user-level: '1e999' (expected a number)"},
        {{"--pointer", "3"}, "invalid value for --pointer: '3' (expected X,Y in pixels)"},
        {{"--pointer", "3,4x"}, "invalid value for --pointer: '3,4x' (expected X,Y in pixels)"},
        {{"--pointer=3,99999999999"},
         "invalid value for --pointer: '3,99999999999' (expected X,Y in pixels)"},
        {{"a.dat", "b.dat"}, "extra operand 'b.dat'"},
        {{"--export", ""}, "option '--export' requires a non-empty argument"},
        {{"--export=a.png", "--export", "b.png"}, "option '--export' given more than once"},
        {{"--export", "x.png", "--export-isolines", "x.png"},
         "--export and --export-isolines name the same file"},
        {{"--export", "x.jpg"},
         "--export: 'x.jpg': the picture is written as PNG, SVG or PDF (.png, .svg, .pdf)"},
        {{"--export", "-", "--export-isolines", "-"},
         "--export and --export-isolines name the same file"},
    };
    for (const auto& c : cases) {
        const CommandLineResult r = parse(c.args);
        EXPECT_EQ(r.outcome, cli::ParseOutcome::UsageError) << c.error;
        EXPECT_EQ(r.error, c.error);
    }
}

// The command line run in this process: what it prints and the exit status.
struct CommandLineRun {
    // Empty when the command line asks for the window, because there is no exit status yet.
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Reads a temporary stream from its start and closes it, so it can be called just once for each
// stream. Without the rewind, reading would begin after the last byte written and find nothing.
std::string contents(std::FILE* f) {
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

CommandLineRun runCommandLine(std::vector<std::string> args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    CommandLineRun run;
    run.status = runWithoutWindow(parse(std::move(args)), out, err);
    run.out = contents(out);
    run.err = contents(err);
    return run;
}

TEST(CommandLineTest, HelpVersionAndUsageErrorsNeedNoWindow) {
    CommandLineRun r = runCommandLine({"-h"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: terrava [OPTION]... [FILE]\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--export OUT "), std::string::npos);
    EXPECT_NE(r.out.find("PNG, SVG or PDF"), std::string::npos);
    EXPECT_NE(r.out.find("--user-level V"), std::string::npos);
    EXPECT_NE(r.out.find("--axes "), std::string::npos);
    r = runCommandLine({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("terrava ") + cli::programVersion() + "\n");
    // An empty --export is an error by itself, as the next run shows, yet together with --help it
    // ends with 0.
    r = runCommandLine({"--export", "", "--help"});  // help wins
    EXPECT_EQ(r.status, 0);
    r = runCommandLine({"--export", ""});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "terrava: option '--export' requires a non-empty argument\nTry 'terrava --help'.\n");
    EXPECT_TRUE(r.out.empty());
    r = runCommandLine({"--linear", "data.dat"});
    EXPECT_EQ(r.status, std::nullopt);  // the window opens
    EXPECT_TRUE(r.out.empty() && r.err.empty());
}

// A build without the window answers the same command lines, and refuses one that would open
// the window.
TEST(CommandLineTest, WithoutAWindowTheWindowsCommandLineIsRefused) {
    const struct {
        std::vector<const char*> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"terrava", "--linear", "data.dat"},
         1,
         "",
         "terrava: this build has no window (wxWidgets was left out); use --export FILE.png\n"},
        {{"terrava", "--version"}, 0, std::string("terrava ") + cli::programVersion() + "\n", ""},
        {{"terrava", "--export", ""},
         2,
         "",
         "terrava: option '--export' requires a non-empty argument\nTry 'terrava --help'.\n"},
    };
    for (const auto& c : cases) {
        // A copy, because the row is const and the list needs a closing null pointer. The count
        // passed on leaves that pointer out.
        std::vector<const char*> argv = c.args;
        argv.push_back(nullptr);
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ASSERT_NE(err, nullptr);
        // The qualified name is needed: the helper above has the same name in the unnamed
        // namespace, and a plain call would find that one, which takes a single list.
        EXPECT_EQ(terrava::runCommandLine(static_cast<int>(c.args.size()), argv.data(), out, err),
                  c.status)
            << c.args[1];
        EXPECT_EQ(contents(out), c.out) << c.args[1];
        EXPECT_EQ(contents(err), c.err) << c.args[1];
    }
}

// The built program, run as a user would.
class TerravaProgram : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_.file(name); }

    // Runs terrava with the arguments; returns the exit status, stderr in err_.
    int run(const std::string& args) {
        const ProgramResult result = runProgramWithShellArgs(programPath("terrava"), args);
        // Both texts are replaced by each run, so a test has to look at them before it runs the
        // program again.
        err_ = result.err;
        out_ = result.out;
        return result.status;
    }

    TempDir dir_;
    std::string err_;
    std::string out_;
};

TEST_F(TerravaProgram, ExportsTheSampleExactlyAsDrawn) {
    ASSERT_EQ(
        run("--export '" + path("out.png") + "' --show-value --pointer 300,200 --user-level -0.82"),
        0)
        << err_;
    gdi::Surface png;
    ASSERT_TRUE(gdi::readPng(path("out.png"), png).ok);
    GridFunction grid = makeBuiltinSample();
    TerravaViewState view;
    ASSERT_TRUE(initialUpdate(grid, view));
    view.showValue = true;
    view.mouseX = 300;
    view.mouseY = 200;
    view.userLevels = {-0.82};
    const gdi::Surface expected = renderPicture(grid, view);
    // The whole drawing, the outer frame's right and bottom edges included.
    ASSERT_EQ(png.width(), 801);
    ASSERT_EQ(png.height(), 501);
    EXPECT_TRUE(png == expected);
    // Fixed pixels are looked at as well, since the expected picture comes from the library's own
    // drawing code, and a mistake there could be in both pictures.
    EXPECT_EQ(png.pixel(0, 0), gdi::kBlack);
    EXPECT_EQ(png.pixel(800, 500), gdi::kBlack);
    EXPECT_EQ(png.pixel(685, 41), grid.colors[0]);
    // A second export to the same name is refused and leaves the file alone.
    EXPECT_EQ(run("--export '" + path("out.png") + "'"), 1);
    EXPECT_NE(err_.find("already exists"), std::string::npos) << err_;
}

// --axes sizes the map anew before the pointer and the user levels are set.
TEST_F(TerravaProgram, ExportsWithAxes) {
    ASSERT_EQ(run("--export '" + path("axes.png") +
                  "' --axes --show-value --pointer 300,200 --user-level -0.82"),
              0)
        << err_;
    gdi::Surface png;
    ASSERT_TRUE(gdi::readPng(path("axes.png"), png).ok);
    GridFunction grid = makeBuiltinSample();
    TerravaViewState view;
    // Has to be set before initialUpdate, unlike the fields further down, because the map's width
    // of 580 is settled there.
    view.showAxes = true;
    ASSERT_TRUE(initialUpdate(grid, view));
    EXPECT_EQ(view.mapWidth, 580);
    view.showValue = true;
    view.mouseX = 300;
    view.mouseY = 200;
    view.userLevels = {-0.82};
    EXPECT_TRUE(png == renderPicture(grid, view));
}

TEST_F(TerravaProgram, ExportsIsolinesAsCsv) {
    ASSERT_EQ(run("--export-isolines '" + path("lines.csv") + "' --linear --user-level 6"), 0)
        << err_;
    std::ifstream in(path("lines.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "value,x1,y1,x2,y2");
    std::vector<std::string> expected;
    const double user[] = {6.0};
    forEachIsolineSegment(makeBuiltinSample(), false, user, [&](double v, const Line& s) {
        char row[200];
        // Seventeen significant digits tell any two doubles apart, so equal text means equal
        // numbers. A finite value takes at most 24 characters, so a row needs no more than 5 * 24
        // + 4 commas + 1 = 125 bytes.
        std::snprintf(row, sizeof row, "%.17g,%.17g,%.17g,%.17g,%.17g", v, s.p1.x, s.p1.y, s.p2.x,
                      s.p2.y);
        expected.emplace_back(row);
    });
    std::vector<std::string> rows;
    while (std::getline(in, line)) rows.push_back(line);
    EXPECT_EQ(rows, expected);
    // Two empty lists would be equal too; this makes sure there was something to compare.
    ASSERT_GT(rows.size(), 20u);
    EXPECT_EQ(rows.front().rfind("2.5,", 0), 0u);
    // The user level's rows come last although 6 lies between the grid's own levels 5 and 7.5, so
    // the rows are not sorted by value.
    EXPECT_EQ(rows.back().rfind("6,", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(path("out.png")));
}

TEST_F(TerravaProgram, BadInputExitsWithOneAndWritesNothing) {
    {
        std::ofstream bad(path("bad.dat"));
        bad << "800 500\n0 1\n0 1\n1\n1 1 1\n";
    }
    { std::ofstream empty(path("empty.dat")); }
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {path("bad.dat"), "terrava: " + path("bad.dat") +
                              ": Wrong file format! line 6: the file ends; expected colour line 2 "
                              "of 2: red green blue\n"},
        {path("empty.dat"), "terrava: " + path("empty.dat") + ": The file is empty.\n"},
        {path("missing.dat"),
         "terrava: " + path("missing.dat") + ": Cannot read the file. No such file or directory\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run("'" + c.file + "' --export '" + path("out.png") + "' --export-isolines '" +
                      path("o.csv") + "'"),
                  1);
        EXPECT_EQ(err_, c.message);
        EXPECT_FALSE(std::filesystem::exists(path("out.png")));
        EXPECT_FALSE(std::filesystem::exists(path("o.csv")));
    }
}

TEST_F(TerravaProgram, UsageErrorsHelpAndVersion) {
    EXPECT_EQ(run("--no-such-option --export '" + path("out.png") + "'"), 2);
    EXPECT_EQ(err_, "terrava: unrecognized option '--no-such-option'\nTry 'terrava --help'.\n");
    EXPECT_FALSE(std::filesystem::exists(path("out.png")));
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(out_.find("--export OUT "), std::string::npos);
    EXPECT_EQ(run("--version"), 0);
    EXPECT_EQ(out_.rfind("terrava ", 0), 0u);
}

TEST_F(TerravaProgram, EveryExampleFileExports) {
    for (const char* name :
         {"terrava-sample.dat", "terrava-hill-valley.dat", "terrava-comments-crlf.dat"}) {
        const std::string file = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/" + name;
        // The name differs for each example, because the program refuses to write over a file that
        // is already there.
        const std::string out = path(std::string(name) + ".png");
        ASSERT_EQ(run("'" + file + "' --export '" + out + "'"), 0) << name << ": " << err_;
        gdi::Surface png;
        EXPECT_TRUE(gdi::readPng(out, png).ok) << name;
        EXPECT_EQ(png.pixel(0, 0), gdi::kBlack) << name;
    }
}

}  // namespace
}  // namespace terrava

namespace terrava {
namespace {

TEST_F(TerravaProgram, ExportsARasterAndRefusesRasterOptionsForADataFile) {
    const std::string examples = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/";
    const std::string hill = examples + "raster-hill-with-hole.asc";
    ASSERT_EQ(run("'" + hill + "' --export '" + path("hill.png") + "' --colours gray --levels 4"),
              0)
        << err_;
    EXPECT_EQ(err_, "");
    // 24 x 16 pixels 25 units wide: a map of 1000 x 652 (575 x 375 units), the hole in the
    // no-data colour, the highest band in white.
    gdi::Surface png;
    ASSERT_TRUE(gdi::readPng(path("hill.png"), png).ok);
    // The map's height follows from the distances between the outermost pixel centres: 23 * 25 =
    // 575 by 15 * 25 = 375 units, and 1000 * 375 / 575 = 652.2, so 652. The margins add 200 and
    // 60, and the last 1 is for the frame's closing line.
    EXPECT_EQ(png.width(), 1000 + 200 + 1);
    EXPECT_EQ(png.height(), 652 + 60 + 1);
    // The map begins 30 pixels in from the left and the top. Place (800, 450) within it is 800 /
    // 1000 * 23 = 18.4 raster pixels across and 450 / 652 * 15 = 10.4 down from the first centre,
    // which is in the hole.
    EXPECT_EQ(png.pixel(30 + 800, 30 + 450), gdi::kNoDataColor);
    EXPECT_EQ(png.pixel(30 + 650, 30 + 230), gdi::kWhite);

    const std::string data = examples + "terrava-sample.dat";
    // Status 2 and not the 1 of an unreadable file: the data file is good, but --levels does not
    // apply to it.
    EXPECT_EQ(run("'" + data + "' --levels 4 --export '" + path("no.png") + "'"), 2);
    EXPECT_EQ(err_, "terrava: --levels is for a raster; " + data +
                        " is a Terrava data file, which has its own levels, colours and size\n"
                        "Try 'terrava --help'.\n");
    EXPECT_FALSE(std::filesystem::exists(path("no.png")));
}

}  // namespace
}  // namespace terrava
