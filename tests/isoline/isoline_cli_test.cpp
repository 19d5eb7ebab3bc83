/*
 * Checks the command line at two levels: the option parser called in-process with a hand-built
 * argv, and the built executable run through the shell. The fixture gives a test its own scratch
 * directory, where the program's exports and its redirected output land before being read back and
 * compared. Expected exports are either literal CSV text or rows rebuilt by driving the mesh, the
 * colour scale and drawIsolines directly. Exit status is part of the contract: 0 for success, 1
 * for an unusable input file or an output that already exists, 2 for a usage error.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "isoline/contour/colour_scale.h"
#include "isoline/contour/draw_isolines.h"
#include "isoline/model/mesh_reader.h"
#include "isoline/ui/command_line.h"
#include "tests/isoline/recording_sink.h"

namespace isoline {
namespace {

namespace fs = std::filesystem;

const std::string program = FIELDVIEW_BINARY_DIR "/isoline/ui/isoline";
const std::string exampleFile = FIELDVIEW_SOURCE_DIR "/examples/isoline-example.txt";
const std::string saddleFile = FIELDVIEW_SOURCE_DIR "/examples/isoline-saddle.txt";

// Builds the argc/argv pair that main would receive. The program name goes in before any pointer
// is taken, because inserting later could move the strings and leave argv dangling. The closing
// null is not counted in argc, as in a real argv.
CommandLineParse parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "isoline");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(args.size()), argv.data());
}

// Mixes "--name value" with "--name=value" and puts the mesh file between options, so neither the
// spelling nor the position of the file may matter.
TEST(IsolineCommandLine, ReadsEveryOptionInOrder) {
    const CommandLineParse p =
        parsed({"--mode", "quad", "mesh.txt", "--zoom", "1,2,3,4", "--build-type=quads", "--zoom",
                "-1e1,0.5,2,.25", "--extra-level", "2.5", "--export-isolines", "o.csv"});
    ASSERT_EQ(p.error, "");
    const CommandLine& o = p.options;
    EXPECT_EQ(o.meshFile, "mesh.txt");
    EXPECT_EQ(o.mode, InterpolationMode::QuadBilinear);
    EXPECT_EQ(o.buildType, BuildType::QuadsAndTriangles);
    // A repeated --zoom adds to the list in command-line order. The second one also covers the
    // number forms: -1e1 reads as -10 and .25 as 0.25.
    EXPECT_EQ(o.zooms, (std::vector<WorldRect>{{1, 2, 3, 4}, {-10, 0.5f, 2, 0.25f}}));
    EXPECT_TRUE(o.hasExtraLevel);
    EXPECT_EQ(o.extraLevel, 2.5f);
    EXPECT_TRUE(o.exportIsolines);
    EXPECT_EQ(o.isolinesOut, "o.csv");

    const CommandLineParse defaults = parsed({"mesh.txt"});
    EXPECT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.mode, InterpolationMode::TriangleBilinear);
    EXPECT_EQ(defaults.options.buildType, BuildType::TrianglesOnly);
    EXPECT_EQ(parsed({"--mode", "barycentric", "m"}).options.mode,
              InterpolationMode::TriangleBarycentric);
    EXPECT_TRUE(parsed({"--help"}).options.help);
    EXPECT_TRUE(parsed({"--version"}).options.version);
}

TEST(IsolineCommandLine, RejectsBadOptions) {
    // Besides malformed values, the list holds an option with its value missing ("m", "--mode"),
    // no file at all and two files. "quad" is refused for --build-type although --mode accepts it;
    // the build type is spelled "quads".
    const std::vector<std::vector<std::string>> bad = {
        {"--mode", "linear", "m"},
        {"--build-type", "quad", "m"},
        {"--zoom", "1,2,3", "m"},
        {"--zoom", "1,2,3,4,5", "m"},
        {"--zoom", "1,2,x,4", "m"},
        {"--zoom", "1,,3,4", "m"},
        {"--extra-level", "nan", "m"},
        {"--extra-level", "2x", "m"},
        {"--frobnicate", "m"},
        {"m", "--mode"},
        {},
        {"a", "b"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(parsed(args).error, "") << (args.empty() ? "(none)" : args[0]);
    }
}

// What one run left behind; status is -1 when the command did not exit normally.
struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

// Reads in binary so that line endings compare exactly. A file that cannot be opened yields an
// empty string, not a failure.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class IsolineProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is named after the test alone, so test names in this fixture must stay
        // distinct if tests run in parallel. Removing it first clears what an interrupted run
        // left, which would otherwise make the program refuse its output file.
        dir = fs::path(::testing::TempDir()) /
              ("isoline_cli_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The arguments are one shell string, so spaces split them and shell quoting applies. Both
    // streams go to files in the scratch directory, which are read after the command has ended.
    ProgramRun run(const std::string& args) {
        const std::string out = (dir / "stdout").string();
        const std::string err = (dir / "stderr").string();
        const int raw = std::system((program + " " + args + " >" + out + " 2>" + err).c_str());
        return ProgramRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // program run reads it.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    fs::path dir;
};

// Pins order and number format as well as geometry: nine significant digits identify a float
// exactly, so 1/12 appears as 0.0833333358. The zero-length row of level 2.5 at (0.25, 1) is
// expected output too.
TEST_F(IsolineProgram, WritesTheExampleIsolinesAsCsv) {
    const ProgramRun r = run(exampleFile + " --export-isolines " + path("out.csv"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Default mode TriangleBilinear and TrianglesOnly; levels 1.5 to 5.5.
    EXPECT_EQ(slurp(path("out.csv")),
              "level_index,level,x0,y0,x1,y1\n"
              "0,1.5,0.0833333358,0.333333343,0,1\n"
              "0,1.5,0.0833333358,0.333333343,0.125,0\n"
              "1,2.5,0.375,0,0.25,1\n"
              "1,2.5,0.25,1,0.25,1\n"
              "1,2.5,0.25,1,0.125,2\n"
              "2,3.5,0.416666657,1.66666663,0.5,1\n"
              "2,3.5,0.416666657,1.66666663,0.375,2\n"
              "2,3.5,0.583333313,0.333333343,0.5,1\n"
              "2,3.5,0.583333313,0.333333343,0.625,0\n"
              "3,4.5,0.875,0,0.75,1\n"
              "3,4.5,0.75,1,0.75,1\n"
              "3,4.5,0.75,1,0.625,2\n"
              "4,5.5,0.916666687,1.66666663,1,1\n"
              "4,5.5,0.916666687,1.66666663,0.875,2\n");
}

TEST_F(IsolineProgram, RowsFollowDrawIsolinesAfterModeAndZooms) {
    // The same export built in-process: the levels from the mesh as loaded, the mode set
    // before the zooms, every lineTo a row from the current point.
    MeshReadResult read = readMeshFile(saddleFile);
    ASSERT_TRUE(read.ok()) << read.reason;
    Mesh& mesh = *read.mesh;
    const int n = read.levelCount;
    // n levels separate n + 1 colour bands, hence the extra colour.
    std::vector<gdi::ColorWord> colours(static_cast<std::size_t>(n) + 1);
    std::vector<float> levels(static_cast<std::size_t>(n));
    ASSERT_TRUE(ColourScale(&mesh).build(n, colours, levels));
    mesh.setInterpolationMode(InterpolationMode::TriangleBarycentric);
    WorldRect first{-1.5f, -0.75f, 1.25f, 1.0f};
    WorldRect inverted{1, 0, -1, 1};  // changes nothing
    WorldRect second{-1.0f, -0.5f, 0.75f, 0.8f};
    mesh.setWindow(first);
    mesh.setWindow(inverted);
    mesh.setWindow(second);
    // Appended after the scale is built, so the extra level takes index n and the loop below must
    // run up to and including n.
    levels.push_back(0.123f);
    std::string expected = "level_index,level,x0,y0,x1,y1\n";
    for (int i = 0; i <= n; ++i) {
        test::RecordingSink sink;
        // Drawing one level per call lets its rows be tagged with i. For i < n the span holds that
        // level and the extra flag is off; for i == n the span is empty and the extra level alone
        // is drawn.
        drawIsolines(mesh.window(), std::span<const float>(&levels[i], i < n ? 1 : 0), i == n,
                     levels[i], BuildType::QuadsAndTriangles, sink);
        float cx = 0, cy = 0;
        for (const test::SinkEvent& e : sink.events) {
            if (e.op == 'L') {
                char row[200];
                std::snprintf(row, sizeof row, "%d,%.9g,%.9g,%.9g,%.9g,%.9g\n", i, levels[i], cx,
                              cy, e.x, e.y);
                expected += row;
            }
            // Every event moves the current point, not just lines, so a row after a move starts
            // where the move ended.
            cx = e.x, cy = e.y;
        }
    }
    const ProgramRun r = run(
        "--mode barycentric --build-type quads --zoom -1.5,-0.75,1.25,1 " + saddleFile +
        " --zoom 1,0,-1,1 --zoom -1,-0.5,0.75,0.8 --extra-level " + "0.123 --export-isolines -");
    ASSERT_EQ(r.status, 0) << r.err;
    // The header alone is 30 characters, so this keeps the comparison from passing on an export
    // without rows.
    EXPECT_GT(r.out.size(), 1000u);
    EXPECT_EQ(r.out, expected);
}

TEST_F(IsolineProgram, ABadFileExitsOneWithTheReason) {
    write("bad.txt", "5\n1\n0 0\n2\n1\n0\n0.5\n0.4\n");
    const ProgramRun r = run(path("bad.txt") + " --export-isolines " + path("out.csv"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "isoline: " + path("bad.txt") +
                         ": line 8: x coordinates must be strictly increasing, but '0.4' "
                         "follows 0.5\n");
    EXPECT_FALSE(fs::exists(path("out.csv")));

    const ProgramRun missing = run(path("none.txt") + " --export-isolines " + path("out.csv"));
    EXPECT_EQ(missing.status, 1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(missing.err.rfind("isoline: ", 0), 0u);
}

TEST_F(IsolineProgram, NeverOverwritesAnExistingFile) {
    write("out.csv", "precious\n");
    const ProgramRun r = run(exampleFile + " --export-isolines " + path("out.csv"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("already exists"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(path("out.csv")), "precious\n");
}

TEST_F(IsolineProgram, UsageErrorsExitTwoAndHelpAndVersionZero) {
    // In turn: an unknown mode, an unknown option, no arguments, and a valid mesh with no export
    // requested.
    for (const std::string& args : {"--mode cubic " + exampleFile + " --export-isolines -",
                                    "--bogus " + exampleFile, std::string(""), exampleFile}) {
        const ProgramRun r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.rfind("isoline: ", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--export-isolines"), std::string::npos);
    const ProgramRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("isoline ", 0), 0u);
}

}  // namespace
}  // namespace isoline
