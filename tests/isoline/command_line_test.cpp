/*
 * Feeds argument lists to parseCommandLine and checks the outcome, the options and the exact error
 * text. parsed supplies the program name and builds argv, so each test lists just the arguments
 * that follow it. One long command line covers the reading of options and the order of actions,
 * and a short one the defaults. Two tables then cover the size limits and the usage errors, and
 * the last test the precedence of help.
 */
#include "isoline/view/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace isoline {
namespace {

CommandLineResult parsed(std::vector<std::string> args) {
    // The name must go in before any pointer is taken, since inserting moves the strings. The
    // pointers last until this function returns, and the tests read the result later, so the
    // result has to own its text. No null pointer ends argv here, so the parser must stop by the
    // count.
    args.insert(args.begin(), "isoline");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Values come both as a separate argument and after an equals sign, and the mesh file stands
// between options. A value may begin with a minus sign, as -2.5 does, without being taken for an
// option. Action options and --status may be repeated, while --mode may not.
TEST(CommandLineResult, ReadsEveryOptionWithActionsInOrder) {
    const CommandLineResult p = parsed({"--mode",
                                        "quad",
                                        "--zoom-in",
                                        "mesh.txt",
                                        "--zoom",
                                        "1,2,3,4",
                                        "--build-type=quads",
                                        "--drag=10,20,-30,40",
                                        "--undo",
                                        "--right-click",
                                        "5,6",
                                        "--redo",
                                        "--extra-level",
                                        "-2.5",
                                        "--zoom-out",
                                        "--zoom",
                                        "-1e1,0.5,2,.25",
                                        "--export",
                                        "out.png",
                                        "--size",
                                        "640,480",
                                        "--black-white",
                                        "--no-mesh",
                                        "--no-map",
                                        "--no-isolines",
                                        "--labels",
                                        "--status",
                                        "7,8",
                                        "--status=9,10",
                                        "--export-isolines",
                                        "o.csv",
                                        "--axes",
                                        "--colours",
                                        "cividis"});
    ASSERT_EQ(p.outcome, cli::ParseOutcome::Run) << p.error;
    const IsolineOptions& o = p.options;
    EXPECT_TRUE(o.hasMeshFile);
    EXPECT_EQ(o.meshFile, "mesh.txt");
    EXPECT_EQ(o.mode, InterpolationMode::QuadBilinear);
    EXPECT_EQ(o.buildType, BuildType::QuadsAndTriangles);
    EXPECT_TRUE(o.exportPicture);
    EXPECT_EQ(o.pictureOut, "out.png");
    EXPECT_TRUE(o.exportIsolines);
    EXPECT_EQ(o.isolinesOut, "o.csv");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.blackWhite && o.noMesh && o.noMap && o.noIsolines && o.axes && o.labels);
    EXPECT_EQ(o.colourMap, gdi::ColourMapName::Cividis);
    // The name ramp leaves colourMap empty, the same as giving no map, whereas gray is a named map
    // of its own and not the black and white option.
    EXPECT_FALSE(parsed({"--colours=ramp", "--export", "x.png"}).options.colourMap);
    EXPECT_EQ(parsed({"--colours=gray", "--export", "x.png"}).options.colourMap,
              gdi::ColourMapName::Gray);
    using K = ViewActionOption;
    // The kinds are compared as one list, so an action that is lost, doubled or out of place fails
    // here, before the indexes below are relied on.
    std::vector<K::Kind> kinds;
    for (const ViewActionOption& a : o.actions) kinds.push_back(a.kind);
    EXPECT_EQ(kinds, (std::vector<K::Kind>{K::ZoomIn, K::Zoom, K::Drag, K::Undo, K::RightClick,
                                           K::Redo, K::ExtraLevel, K::ZoomOut, K::Zoom}));
    EXPECT_EQ(o.actions[1].rect, (WorldRect{1, 2, 3, 4}));
    // The corners are kept as typed: y0 = 0.5 stays above y1 = 0.25, so whoever uses the rectangle
    // has to cope with reversed corners. The number forms -1e1 and .25 are accepted.
    EXPECT_EQ(o.actions[8].rect, (WorldRect{-10, 0.5f, 2, 0.25f}));
    EXPECT_EQ(o.actions[2].x0, 10);
    // Drag coordinates may be negative and may run backwards, here from 10 to -30.
    EXPECT_EQ(o.actions[2].x1, -30);
    EXPECT_EQ(o.actions[2].y1, 40);
    EXPECT_EQ(o.actions[4].y0, 6);
    EXPECT_EQ(o.actions[6].value, -2.5f);
    // Fatal, because the next lines index the second point and would read past the end of a
    // shorter list.
    ASSERT_EQ(o.statusPoints.size(), 2u);
    EXPECT_EQ(o.statusPoints[1].x, 9);
    EXPECT_EQ(o.statusPoints[1].y, 10);
}

// The --export argument is there to give the run an output; the other options keep their defaults.
TEST(CommandLineResult, Defaults) {
    const CommandLineResult p = parsed({"--export", "x.png"});
    ASSERT_EQ(p.outcome, cli::ParseOutcome::Run);
    const IsolineOptions& o = p.options;
    EXPECT_FALSE(o.hasMeshFile);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.mode, InterpolationMode::TriangleBilinear);
    EXPECT_EQ(o.buildType, BuildType::TrianglesOnly);
    EXPECT_FALSE(o.blackWhite || o.noMesh || o.noMap || o.noIsolines || o.labels);
    EXPECT_TRUE(o.actions.empty());
    EXPECT_TRUE(o.hasOutput());
    // A mesh file alone produces nothing, so it does not count as output, whereas a status point
    // does.
    EXPECT_FALSE(parsed({"mesh.txt"}).options.hasOutput());
    EXPECT_TRUE(parsed({"--status", "1,2"}).options.hasOutput());
}

// Two limits apply. A width of 16385 fails even at height 1, so the width is bounded by itself.
// The area is bounded too: 6400 x 6250 is exactly 40,000,000 pixels and passes, while 6401 x 6250
// is 40,006,250 and fails. Likewise 16384 x 2441 is 39,993,344 and passes, but one more row makes
// 40,009,728. The remaining cases are zero, negative or malformed sizes, among them a leading
// space, a fraction and a number too large for an int.
TEST(CommandLineResult, SizeLimits) {
    struct Case {
        const char* size;
        bool ok;
    };
    const Case cases[] = {{"1,1", true},        {"16384,2441", true}, {"16384,2442", false},
                          {"6400,6250", true},  {"6401,6250", false}, {"0,600", false},
                          {"800,0", false},     {"16385,1", false},   {"-800,600", false},
                          {"800", false},       {"800,600,1", false}, {"800x600", false},
                          {"800.5,600", false}, {" 800,600", false},  {"99999999999,1", false}};
    for (const Case& c : cases) {
        const CommandLineResult p = parsed({"--size", c.size, "--export", "x.png"});
        EXPECT_EQ(p.outcome == cli::ParseOutcome::Run, c.ok) << c.size << ": " << p.error;
    }
}

// The messages are compared in full, so any change of wording has to be made here too. Repeating
// --mode is an error even with the same value. Numbers must be finite as floats: nan and inf are
// refused, and so is 1e39, which is beyond the float maximum of about 3.4e38. Pixel coordinates
// must be whole and fit an int. A lone - stands for the standard output, which can serve one
// result at a time, and --status writes there as well.
TEST(CommandLineResult, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--export", ""}, "option '--export' requires a non-empty argument"},
        {{"--export", "a.png", "--export", "b.png"}, "option '--export' given more than once"},
        {{"--export=a.png", "--export-isolines", ""},
         "option '--export-isolines' requires a non-empty argument"},
        {{"--mode", "linear"},
         "invalid value for --mode: 'linear' (expected barycentric, quad or "
         "bilinear)"},
        {{"--mode", "quad", "--mode", "quad"}, "option '--mode' given more than once"},
        {{"--build-type", "quad"},
         "invalid value for --build-type: 'quad' (expected triangles or quads)"},
        {{"--zoom", "1,2,3"},
         "invalid value for --zoom: '1,2,3' (expected four numbers X0,Y0,X1,Y1)"},
        {{"--zoom", "1,2,3,4,5"},
         "invalid value for --zoom: '1,2,3,4,5' (expected four numbers X0,Y0,X1,Y1)"},
        {{"--zoom", "1,,3,4"},
         "invalid value for --zoom: '1,,3,4' (expected four numbers X0,Y0,X1,Y1)"},
        {{"--zoom", "1,2,nan,4"},
         "invalid value for --zoom: '1,2,nan,4' (expected four numbers X0,Y0,X1,Y1)"},
        {{"--zoom", "1,2,1e39,4"},
         "invalid value for --zoom: '1,2,1e39,4' (expected four numbers X0,Y0,X1,Y1)"},
        {{"--drag", "1,2,3.5,4"},
         "invalid value for --drag: '1,2,3.5,4' (expected four pixel coordinates X0,Y0,X1,Y1)"},
        {{"--right-click", "1"},
         "invalid value for --right-click: '1' (expected two pixel "
         "coordinates X,Y)"},
        {{"--status", "1,99999999999"},
         "invalid value for --status: '1,99999999999' (expected two pixel coordinates X,Y)"},
        {{"--extra-level", "2x"}, "invalid value for --extra-level: '2x' (expected a number)"},
        {{"--extra-level", "inf"}, "invalid value for --extra-level: 'inf' (expected a number)"},
        {{"--zoom-in=3"}, "option '--zoom-in' doesn't allow an argument"},
        {{"--axes=1"}, "option '--axes' doesn't allow an argument"},
        {{"--colours", "jet"},
         "invalid value for --colours: 'jet' (expected ramp, viridis, cividis, terrain, gray)"},
        {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
        {{"a.txt", "b.txt"}, "extra operand 'b.txt'"},
        {{"--export", "-", "--export-isolines", "-"},
         "only one of --export -, --export-isolines - and --status can use the standard output"},
        {{"--export", "-", "--status", "1,1"},
         "only one of --export -, --export-isolines - and --status can use the standard output"},
    };
    for (const Case& c : cases) {
        const CommandLineResult p = parsed(c.args);
        // The first argument labels a failure, so each case needs at least one argument.
        EXPECT_EQ(p.outcome, cli::ParseOutcome::UsageError) << c.args[0];
        EXPECT_EQ(p.error, c.error) << c.args[0];
    }
}

TEST(CommandLineResult, HelpAndVersionWinOverErrors) {
    // The unknown option comes first, so the parser cannot simply report the first error it meets;
    // it has to let a later -h win.
    EXPECT_EQ(parsed({"--bogus", "-h"}).outcome, cli::ParseOutcome::Help);
    EXPECT_EQ(parsed({"--help"}).outcome, cli::ParseOutcome::Help);
    EXPECT_EQ(parsed({"-V"}).outcome, cli::ParseOutcome::Version);
}

}  // namespace
}  // namespace isoline
