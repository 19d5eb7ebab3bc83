/*
 * Runs the built executable and checks its exit status, its two output streams and the files it
 * leaves. Expected pictures come from LocalView, which loads the same file in the test process and
 * receives the commands the options stand for; expected isolines are a literal table or are drawn
 * into a recording sink. The IsolineProgram fixture supplies the scratch folder through which
 * program and test exchange files. Order matters on both sides: settings go in before the file is
 * loaded and actions after it. Loops that export under one name remove the picture after each run,
 * because the program refuses to overwrite.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "isoline/contour/colour_scale.h"
#include "isoline/contour/draw_isolines.h"
#include "isoline/model/mesh_reader.h"
#include "isoline/view/isoline_view.h"
#include "platform/gdi/png_io.h"
#include "tests/isoline/recording_sink.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_rasters.h"

// The built program end to end: its exports against the same view driven in the test.
namespace isoline {
namespace {

namespace fs = std::filesystem;

const std::string program = programPath("isoline");
// FIELDVIEW_SOURCE_DIR has to be a string literal, since it is joined to the path by placing the
// two side by side.
const std::string exampleFile = FIELDVIEW_SOURCE_DIR "/examples/isoline-example.txt";
const std::string saddleFile = FIELDVIEW_SOURCE_DIR "/examples/isoline-saddle.txt";

// Picks up isoline-*.txt from the examples folder at run time, so a new example is tested without
// a change here. The order is whatever the directory gives, and callers must not rely on it.
std::vector<std::string> exampleFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(FIELDVIEW_SOURCE_DIR "/examples")) {
        const std::string name = entry.path().filename().string();
        // With start position 0, rfind can match only at the beginning, so this is a prefix test
        // that does not search the rest of the name.
        if (name.rfind("isoline-", 0) == 0 && entry.path().extension() == ".txt") {
            files.push_back(entry.path().string());
        }
    }
    return files;
}

using ProgramRun = ProgramResult;

// Binary mode keeps every byte as written, which the exact comparisons need. A file that cannot be
// opened gives an empty string, not an error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The view as the program sets it up: client size, the settings, then the file.
struct LocalView {
    // The default 800 x 600 has to equal the program's own default size, because several tests
    // export without --size and compare with this view.
    explicit LocalView(int width = 800, int height = 600) { view.OnSize({width, height}); }
    // ASSERT_TRUE returns from this function only, so after a failed load the calling test is
    // marked failed but runs on.
    void load(const std::string& path) { ASSERT_TRUE(document.load(path).ok) << path; }

    // Must stay declared before the view, which is constructed from it and draws from it: members
    // are built in this order and destroyed in the reverse one.
    MeshDocument document;
    IsolineView view{document};
};

// GoogleTest builds a new fixture object for each test, so each starts with its own scratch folder
// and no test sees another's files.
class IsolineProgram : public ::testing::Test {
protected:
    // The arguments are one string in shell syntax: '' stands for an empty argument, and paths are
    // put in without quotes, so they must hold no spaces.
    ProgramRun run(const std::string& args) {
        // No display: the exports never need one.
        return runProgramWithShellArgs(program, args,
                                       {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before a program run reads it.
        std::ofstream(path(name), std::ios::binary) << text;
    }
    gdi::Surface readPicture(const std::string& name) const {
        gdi::Surface s;
        const gdi::PngResult read = gdi::readPng(path(name), s);
        // A failed read marks the test failed but still returns the surface, so the caller's
        // comparison runs too.
        EXPECT_TRUE(read.ok) << read.reason;
        return s;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified; sorting lets callers compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir scratch;
    // Initialised from scratch, so it has to be declared after it.
    const fs::path dir = scratch.path();
};

TEST_F(IsolineProgram, ExportsEveryExampleAsTheViewDrawsIt) {
    for (const std::string& example : exampleFiles()) {
        const ProgramRun r = run(example + " --export " + path("out.png"));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "");
        LocalView local;
        local.load(example);
        EXPECT_EQ(readPicture("out.png"), local.view.OnDraw()) << example;
        fs::remove(path("out.png"));
    }
}

TEST_F(IsolineProgram, WithoutAFileThePictureOfAnEmptyProgram) {
    // Without a mesh the zoom and the undo are accepted but change nothing: the picture must equal
    // that of a view that got no commands.
    const ProgramRun r = run("--size 321,123 --export " + path("empty.png") + " --zoom-in --undo");
    ASSERT_EQ(r.status, 0) << r.err;
    const gdi::Surface drawn = readPicture("empty.png");
    EXPECT_EQ(drawn.width(), 321);
    EXPECT_EQ(drawn.height(), 123);
    LocalView local(321, 123);
    EXPECT_EQ(drawn, local.view.OnDraw());
    // Both sides of the comparison above use the same drawing code, so one colour is also checked
    // against a fixed value.
    EXPECT_EQ(drawn.pixel(7, 7), gdi::rgb(200, 0, 200));
}

TEST_F(IsolineProgram, SettingsAndActionsAsTheWindowCarriesThemOut) {
    // Each case pairs option text with the view calls that must give the same picture. The split
    // in two follows the load: calls in same come before it, calls in actions after it.
    struct Case {
        std::string args;
        std::function<void(IsolineView&)> same;  // the settings, before the file
        std::function<void(IsolineView&)> actions;
    };
    const auto nothing = [](IsolineView&) {};
    // In the last case the first drag is 200 pixels high but only 1 wide (100 to 101), and the
    // second starts at x 790, beyond the 500-pixel picture, so there is nothing to replay.
    const std::vector<Case> cases = {
        {"--black-white --no-mesh --mode quad",
         [](IsolineView& v) {
             // These commands are switches, so each is sent exactly once; sending one twice would
             // restore the default.
             v.OnCommand(CommandBlackWhite);
             v.OnCommand(CommandShowMesh);
             v.OnCommand(CommandQuadBilinear);
         },
         nothing},
        {"--no-map --no-isolines --build-type quads",
         [](IsolineView& v) {
             v.OnCommand(CommandShowMap);
             v.OnCommand(CommandShowIsolines);
         },
         [](IsolineView& v) { v.OnCommand(CommandBuildType); }},
        {"--zoom-in --zoom-in --undo --drag 100,100,300,250 --right-click 200,200", nothing,
         [](IsolineView& v) {
             v.OnCommand(CommandZoomIn);
             v.OnCommand(CommandZoomIn);
             v.OnCommand(CommandUndo);
             // One --drag stands for three mouse events: press at the first corner, move to the
             // second, release there. A --right-click is replayed by the button release alone.
             v.OnLButtonDown({100, 100});
             v.OnMouseMove({300, 250});
             v.OnLButtonUp({300, 250});
             v.OnRButtonUp({200, 200});
         }},
        {"--mode=barycentric --zoom=-1,-0.5,0.5,0.75 --zoom-out --undo --redo --extra-level 0.3",
         [](IsolineView& v) { v.OnCommand(CommandTriangleBarycentric); },
         [](IsolineView& v) {
             // The four numbers go over in the order written. The option text uses the = form for
             // a value that starts with a minus; a later test passes such values after a space.
             v.zoomTo({-1, -0.5f, 0.5f, 0.75f});
             v.OnCommand(CommandZoomOut);
             v.OnCommand(CommandUndo);
             v.OnCommand(CommandRedo);
             v.setExtraLevel(0.3f);
         }},
        {"--axes --colours terrain --drag 100,100,300,250 --right-click 200,200",
         [](IsolineView& v) {
             v.OnCommand(CommandAxes);
             v.OnCommand(CommandColoursTerrain);
         },
         [](IsolineView& v) {
             v.OnLButtonDown({100, 100});
             v.OnMouseMove({300, 250});
             v.OnLButtonUp({300, 250});
             v.OnRButtonUp({200, 200});
         }},
        // A drag under 2 pixels does nothing; one outside the map neither.
        {"--drag 100,100,101,300 --drag 790,10,100,100", nothing, nothing},
    };
    for (const Case& c : cases) {
        const ProgramRun r =
            run(saddleFile + " --size 500,400 " + c.args + " --export " + path("out.png"));
        // A failed run ends the whole test, while a differing picture below is only recorded and
        // the remaining cases still run.
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        LocalView local(500, 400);
        c.same(local.view);
        local.load(saddleFile);
        c.actions(local.view);
        EXPECT_EQ(readPicture("out.png"), local.view.OnDraw()) << c.args;
        fs::remove(path("out.png"));
    }
}

TEST_F(IsolineProgram, StatusLinesAfterEverythingElse) {
    // 800 x 600: the map is (7, 7, 674, 593); the saddle spans -2..2 by -1.5..1.5.
    const ProgramRun r =
        run(saddleFile + " --status 340,300 --status 7,300 --zoom-in --status 100,100");
    ASSERT_EQ(r.status, 0) << r.err;
    LocalView local;
    local.load(saddleFile);
    local.view.OnCommand(CommandZoomIn);
    // Three positions are asked for but only two lines expected: x 7 lies on the map's left edge
    // and gives no line. Both lines come from the zoomed view, although --status 340,300 stands
    // before --zoom-in.
    const std::string expected = local.view.OnMouseMove({340, 300}).status + "\n" +
                                 local.view.OnMouseMove({100, 100}).status + "\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.out.rfind("Position: (", 0), 0u);
    // Without a mesh there is no map panel, so no status either.
    EXPECT_EQ(run("--status 340,300").out, "");
}

TEST_F(IsolineProgram, IsolinesOfTheExampleAsCsv) {
    // The rows expected below are exact text. Coordinates carry nine significant digits, so 1/12
    // held as a float reads 0.0833333358. Segments whose two ends coincide, such as 0.25,1 to
    // 0.25,1, are written like the others.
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
    // What the map does not draw is not written.
    const ProgramRun off = run(exampleFile + " --no-isolines --export-isolines -");
    EXPECT_EQ(off.out, "level_index,level,x0,y0,x1,y1\n");
    // With no file at all the header line still comes out, so a reader of the CSV always finds its
    // columns.
    EXPECT_EQ(run("--export-isolines -").out, "level_index,level,x0,y0,x1,y1\n");
}

TEST_F(IsolineProgram, IsolineRowsFollowDrawIsolinesAfterModeAndZooms) {
    // The same export built in-process: the levels from the mesh as loaded, the mode set
    // before the zooms, every lineTo a row from the current point.
    MeshReadResult read = readMeshFile(saddleFile);
    ASSERT_TRUE(read.ok()) << read.reason;
    Mesh& mesh = *read.mesh;
    const int n = read.levelCount;
    // The n levels divide the values into n + 1 ranges, hence one colour more than levels. Only
    // the levels are used afterwards.
    std::vector<gdi::ColorWord> colours(static_cast<std::size_t>(n) + 1);
    std::vector<float> levels(static_cast<std::size_t>(n));
    ASSERT_TRUE(ColourScale(&mesh).build(n, colours, levels));
    mesh.setInterpolationMode(InterpolationMode::TriangleBarycentric);
    WorldRect first{-1.5f, -0.75f, 1.25f, 1.0f};
    // Its x1 (-1) is below its x0 (1). The program gets the same rectangle between the two good
    // ones and has to ignore it as well.
    WorldRect inverted{1, 0, -1, 1};  // changes nothing
    WorldRect second{-1.0f, -0.5f, 0.75f, 0.8f};
    mesh.setWindow(first);
    mesh.setWindow(inverted);
    mesh.setWindow(second);
    // Appended after the n computed levels, so the extra isoline takes index n in the rows.
    levels.push_back(0.123f);
    std::string expected = "level_index,level,x0,y0,x1,y1\n";
    // Draws one level at a time so that each segment can be given its level_index. For i below n
    // the span holds that one level and the extra flag is off; for i equal to n the span is empty
    // and the flag is on, so only 0.123 is drawn.
    for (int i = 0; i <= n; ++i) {
        test::RecordingSink sink;
        drawIsolines(mesh.window(), std::span<const float>(&levels[i], i < n ? 1 : 0), i == n,
                     levels[i], BuildType::QuadsAndTriangles, sink);
        float cx = 0, cy = 0;
        for (const test::SinkEvent& e : sink.events) {
            // Only an 'L' event makes a row, running from the current point to its own. Every
            // event then moves the current point, so a move just sets where the next segment
            // starts.
            if (e.op == 'L') {
                char row[200];
                // Nine significant digits tell any two floats apart, so equal text means equal
                // coordinates; 0.123f prints as 0.123000003.
                std::snprintf(row, sizeof row, "%d,%.9g,%.9g,%.9g,%.9g,%.9g\n", i, levels[i], cx,
                              cy, e.x, e.y);
                expected += row;
            }
            cx = e.x, cy = e.y;
        }
    }
    // The first --zoom stands before the file name and the others after it, yet all three must be
    // carried out after the load and in the order given.
    const ProgramRun r = run(
        "--mode barycentric --build-type quads --zoom -1.5,-0.75,1.25,1 " + saddleFile +
        " --zoom 1,0,-1,1 --zoom -1,-0.5,0.75,0.8 --extra-level " + "0.123 --export-isolines -");
    ASSERT_EQ(r.status, 0) << r.err;
    // The header alone is 30 bytes. Without this check, two exports with no rows would also agree.
    EXPECT_GT(r.out.size(), 1000u);
    EXPECT_EQ(r.out, expected);
}

TEST_F(IsolineProgram, PictureAndIsolinesTogether) {
    // The --size comes last on the line and still applies to the picture named before it.
    const ProgramRun r = run(exampleFile + " --export-isolines " + path("out.csv") + " --export " +
                             path("out.png") + " --size 64,48");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readPicture("out.png").width(), 64);
    EXPECT_EQ(slurp(path("out.csv")).rfind("level_index,", 0), 0u);
    // The picture can go to standard output.
    const ProgramRun piped = run(exampleFile + " --size 64,48 --export -");
    ASSERT_EQ(piped.status, 0) << piped.err;
    // Standard output must hold the PNG and nothing else, or the file made from it would not read
    // back as the same picture.
    write("piped.png", piped.out);
    EXPECT_EQ(readPicture("piped.png"), readPicture("out.png"));
}

TEST_F(IsolineProgram, ABadEmptyOrMissingFileExitsOneAndWritesNothing) {
    write("bad.txt", "5\n1\n0 0\n2\n1\n0\n0.5\n0.4\n");
    write("empty.txt", "");
    struct Case {
        std::string file;
        std::string message;
    };
    // An empty argument counts as a FILE with an empty name and fails on opening with status 1; it
    // is not treated as if no FILE were given.
    const Case cases[] = {
        {path("bad.txt"), "isoline: " + path("bad.txt") +
                              ": line 8: x coordinates must be strictly increasing, but '0.4' "
                              "follows 0.5\n"},
        {path("empty.txt"), "isoline: " + path("empty.txt") + ": the file is empty\n"},
        {path("none.txt"),
         "isoline: " + path("none.txt") + ": cannot be opened (No such file or directory)\n"},
        {"''", "isoline: : cannot be opened (No such file or directory)\n"},
        {dir.string(), "isoline: " + dir.string() + ": is a directory, not a mesh file\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun r =
            run(c.file + " --export " + path("out.png") + " --export-isolines " + path("out.csv"));
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
        // Comparing the full listing shows that neither output was left behind, under its own name
        // or another; only the two inputs written above remain.
        EXPECT_EQ(files(), (std::vector<std::string>{"bad.txt", "empty.txt"}));
    }
}

TEST_F(IsolineProgram, NeverOverwritesAnExistingFile) {
    write("out.png", "precious\n");
    const ProgramRun r = run(exampleFile + " --export " + path("out.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "isoline: cannot write '" + path("out.png") + "': the file already exists\n");
    EXPECT_EQ(slurp(path("out.png")), "precious\n");
    // The other output claimed first is removed again.
    const ProgramRun both =
        run(exampleFile + " --export-isolines " + path("new.csv") + " --export " + path("out.png"));
    EXPECT_EQ(both.status, 1);
    EXPECT_FALSE(fs::exists(path("new.csv")));
}

TEST_F(IsolineProgram, UsageErrorsExitTwoAndHelpAndVersionZero) {
    // The list needs one element type, so plain literals are wrapped in std::string. Two of the
    // cases name no output at all: an unknown option, and an action such as --zoom-in without an
    // export, both have to end with status 2.
    for (const std::string& args :
         {"--mode cubic " + exampleFile + " --export x.png", "--bogus " + exampleFile,
          "--zoom-in " + exampleFile, std::string("--export ''"),
          "--export " + path("a.png") + " --export " + path("b.png"),
          "--size 0,600 --export " + path("a.png"), std::string("a.txt b.txt --export x.png")}) {
        const ProgramRun r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.rfind("isoline: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("\nTry 'isoline --help'.\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // One case names a.png twice over as a good path with a faulty option beside it, so the
        // faults must be found before the file is created.
        EXPECT_FALSE(fs::exists(path("a.png")));
    }
    for (const char* args : {"--help", "-h"}) {
        const ProgramRun help = run(args);
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("--export OUT "), std::string::npos);
        EXPECT_NE(help.out.find("PNG, SVG or PDF"), std::string::npos);
        EXPECT_NE(help.out.find("--export-isolines OUT.csv"), std::string::npos);
        EXPECT_NE(help.out.find("--levels N"), std::string::npos);
        EXPECT_NE(help.out.find("--band K"), std::string::npos);
        EXPECT_NE(help.out.find("--axes "), std::string::npos);
        EXPECT_NE(help.out.find("--colours NAME"), std::string::npos);
    }
    const ProgramRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "isoline 1.0.0\n");
}

TEST_F(IsolineProgram, ARasterExportsAsTheViewDrawsItAndItsOptionsAreChecked) {
    TestRaster fixture;
    fixture.columns = 4;
    fixture.rows = 3;
    // Twelve values for 4 x 3 cells; the sixth is the no-data value, so the comparison also covers
    // a cell without data.
    fixture.values = {1, 4, 2, 0, 3, -9999, 5, 1, 2, 6, 7, 3};
    fixture.noData = -9999;
    writeTestRaster(path("hill.tif"), fixture);

    const ProgramRun r = run(path("hill.tif") + " --levels 4 --mode quad --export " +
                             path("out.png") + " --status 300,300");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    LocalView local;
    // The mode is a setting and goes in before the load, while the level count travels with the
    // load itself in RasterOptions.
    local.view.OnCommand(CommandQuadBilinear);
    RasterOptions options;
    options.levelCount = 4;
    options.levelsGiven = true;
    ASSERT_TRUE(local.document.load(path("hill.tif"), options).ok);
    EXPECT_EQ(readPicture("out.png"), local.view.OnDraw());
    EXPECT_EQ(r.out, local.view.OnMouseMove({300, 300}).status + "\n");

    // The last byte is a control character, which the message below must show as '?' and not pass
    // on raw.
    write("dem.bin", "garbage\x01");
    // Status 2 is for options that are malformed, contradict each other or do not suit the kind of
    // file. Status 1 is for what the data itself refuses: band x fails as text (2), but band 3 is
    // a valid number that this one-band raster lacks (1).
    const struct {
        std::string args;
        int status;
        std::string err;  // the start of standard error
    } refused[] = {
        {exampleFile + " --levels 4", 2,
         "isoline: " + exampleFile + ": --levels applies to rasters only"},
        {exampleFile + " --band 1", 2,
         "isoline: " + exampleFile + ": --band applies to rasters only"},
        {"--levels 4", 2, "isoline: --levels applies to a raster FILE, and no FILE is given"},
        {"--interval 4", 2, "isoline: --interval applies to a raster FILE, and no FILE is given"},
        {exampleFile + " --levels-list 1,2", 2,
         "isoline: " + exampleFile + ": --levels-list applies to rasters only"},
        {path("hill.tif") + " --offset 3", 2, "isoline: --offset needs --interval"},
        {path("hill.tif") + " --interval 2 --levels-list 1", 2,
         "isoline: --interval and --levels-list do not go together"},
        {path("hill.tif") + " --interval -2", 2,
         "isoline: invalid value for --interval: '-2' (expected a number above 0)"},
        {path("hill.tif") + " --index-every 0", 2,
         "isoline: invalid value for --index-every: '0' (expected a whole number from 1 to "
         "10000)"},
        {path("hill.tif") + " --levels 0", 2,
         "isoline: invalid value for --levels: '0' (expected a whole number from 1 to 10000)"},
        {path("hill.tif") + " --levels 1000000", 2,
         "isoline: invalid value for --levels: '1000000' (expected a whole number from 1 to "
         "10000)"},
        {path("hill.tif") + " --band x", 2,
         "isoline: invalid value for --band: 'x' (expected a band number from 1)"},
        {path("hill.tif") + " --band 3", 1,
         "isoline: " + path("hill.tif") + ": there is no band 3 (the raster has 1 band)\n"},
        {path("dem.bin"), 1,
         "isoline: " + path("dem.bin") +
             ": not an Isoline mesh file (line 1: expected the number of levels (an integer), "
             "found 'garbage?') and not a raster GDAL can read ("},
    };
    for (const auto& c : refused) {
        const ProgramRun bad = run(c.args + " --export " + path("bad.png"));
        EXPECT_EQ(bad.status, c.status) << c.args;
        // Compares only as many characters as the expected text has, because some messages go on,
        // for example with the reason that follows the last bracket.
        EXPECT_EQ(bad.err.substr(0, c.err.size()), c.err) << bad.err;
        EXPECT_FALSE(fs::exists(path("bad.png")));
    }
}

}  // namespace
}  // namespace isoline
