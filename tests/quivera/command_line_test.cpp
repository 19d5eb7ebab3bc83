// The quivera executable end to end: the picture and the CSV it writes, its messages
// and exit statuses. The expected pictures and rows come from the same document and
// view driven in this process.

#include "quivera/view/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/png_io.h"
#include "quivera/field/field_file.h"
#include "quivera/field/field_file_writer.h"
#include "quivera/field/levels.h"
#include "quivera/field/parameters.h"
#include "quivera/field/resample.h"
#include "quivera/view/data_export.h"
#include "quivera/view/field_streamlines.h"
#include "quivera/view/quivera_view.h"
#include "tests/gdi/pixel_picture.h"
#include "tests/quivera/field_test_support.h"
#include "tests/quivera/view_test_support.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace quivera::test {
namespace {

// The view of a document driven as the command line drives it: sized, the commands,
// the mouse moved over the view and held at the watch point.
struct ExpectedView {
    // Members are initialised in the order declared, and each is handed to the next: the document
    // refers to random, and the view is built on the document. Reordering them would pass on an
    // object that is not yet constructed.
    RandomSource random;
    QuiveraDocument document{nullptr, random};
    QuiveraView view{document};
};

gdi::Surface readPicture(const std::string& path) {
    gdi::Surface picture;
    // A failed read is an EXPECT, since ASSERT needs a function that returns void. The caller then
    // goes on with whatever surface is there, and the reason is already in the test's report.
    const gdi::PngResult read = gdi::readPng(path, picture);
    EXPECT_TRUE(read.ok) << read.reason;
    return picture;
}

// Runs the built program with args; a word starting with "@" names a file in folder.
ProgramResult runQuivera(const ScratchFolder& folder, std::vector<std::string> args) {
    for (std::string& a : args) {
        // rfind from position 0 can match at the start alone, so an "@" further on, as in
        // "--export=@a.png", is left as it is. "@p.csv" becomes the path of p.csv in the folder.
        // The list was taken by value, so the caller's arguments keep their "@".
        if (a.rfind('@', 0) == 0) a = folder.file(a.substr(1));
    }
    return runProgram(programPath("quivera"), args);
}

// getline drops the newline and gives no extra empty line after the last one, so "a\nb\n" and
// "a\nb" both give two lines, and an empty text gives none. A comparison of lines therefore does
// not notice whether the final newline is there.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines a writer puts into a file.
template <class Write>
std::vector<std::string> linesWritten(Write write) {
    // The writers take a FILE*, so they write to an unnamed temporary file, which disappears when
    // it is closed.
    std::FILE* memory = std::tmpfile();
    write(memory);
    // A stream open for both writing and reading must be repositioned between the two. This also
    // flushes what was written and goes back to the start.
    std::rewind(memory);
    std::string text;
    // ch is an int so that EOF stays distinct from every byte; a char could confuse it with the
    // byte 255.
    for (int ch; (ch = std::fgetc(memory)) != EOF;) text.push_back(static_cast<char>(ch));
    std::fclose(memory);
    return linesOf(text);
}

// The CSV the executable should write for field.
std::vector<std::string> expectedLines(const VectorField& field) {
    return linesWritten([&](std::FILE* out) { writeFieldData(field, out); });
}

TEST(QuiveraExecutable, DefaultFieldAsCsv) {
    ScratchFolder folder;
    const std::string csv = (folder.path() / "out.csv").string();
    const ProgramResult run = runQuivera(folder, {"--export-data", csv});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = linesOf(readFile(csv));
    // An ASSERT, because the lines below index into the table.
    ASSERT_EQ(lines.size(), 1u + 31 * 21);
    EXPECT_EQ(lines[0], "row,column,x,y,vx,vy,magnitude,angle,visible,band");
    EXPECT_EQ(lines[1], "0,0,0,0,0.363897115,-0.00990002044,0.364031762,-0.0271988399,1,7");
    EXPECT_EQ(lines[2].substr(0, 18), "0,1,0.0333333351,0");
    // Row 10 of 20 and column 15 of 30 are the centre of the unit square, where the default field
    // vanishes. A zero vector is written with angle 0 and band 0, and still counts as visible.
    EXPECT_EQ(lines[31 * 10 + 15 + 1], "10,15,0.5,0.5,0,0,0,0,1,0");
    EXPECT_EQ(lines.back().substr(0, 10), "20,30,1,1,");
    TestField t;
    // A default TestField stands for the field the program starts with when it is given neither a
    // file nor options.
    EXPECT_EQ(lines, expectedLines(t.field));
}

// The table reads "0.5", not "0,5", whatever the process locale.
TEST(FieldData, InAnyLocale) {
    TestField t;
    // The expected lines are made before the locale changes, so they carry the decimal points of
    // the locale the test starts in.
    const std::vector<std::string> expected = expectedLines(t.field);
    // In this locale printf writes a decimal comma, which would also split one CSV column into
    // two. The guard holds the locale only to the end of the test.
    const ScopedLocale comma("de_DE.UTF-8");
    // Without the installed locale the comparison would pass without testing anything, so the test
    // fails instead.
    ASSERT_TRUE(comma.active()) << "locales-all is not installed";
    EXPECT_EQ(expectedLines(t.field), expected);
    EXPECT_EQ(expected[31 * 10 + 15 + 1], "10,15,0.5,0.5,0,0,0,0,1,0");
}

// The default picture: 800 x 600, the pixels the view paints.
TEST(QuiveraExecutable, DefaultPicture) {
    ScratchFolder folder;
    const ProgramResult run = runQuivera(folder, {"--export", "@field.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    ExpectedView expected;
    // The size is set before painting, as the window would do it. 800 x 600 is written out here
    // because the run gives no --size, which makes this a check of the default too.
    expected.view.OnSize({800, 600});
    const gdi::Surface picture = readPicture((folder.path() / "field.png").string());
    EXPECT_EQ(picture.width(), 800);
    EXPECT_EQ(picture.height(), 600);
    // PNG loses nothing, so the comparison is exact, pixel for pixel.
    EXPECT_TRUE(picture == expected.view.paint());
}

// Every example file as the window would show it after File > Open.
TEST(QuiveraExecutable, EveryExample) {
    ScratchFolder folder;
    int examples = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(FIELDVIEW_SOURCE_DIR "/examples")) {
        const std::string name = entry.path().filename().string();
        // The folder is shared with examples of other names; only those starting with "quivera-"
        // belong to this program.
        if (name.rfind("quivera-", 0) != 0) continue;
        // Names the example in any failure below, as the loop runs the same checks for each file.
        SCOPED_TRACE(name);
        ++examples;
        const std::string png = (folder.path() / (name + ".png")).string();
        const ProgramResult run = runQuivera(folder, {entry.path().string(), "--export", png});
        ASSERT_EQ(run.status, 0) << run.err;
        ExpectedView expected;
        ASSERT_TRUE(expected.document.load(entry.path().string()).ok);
        expected.view.OnSize({800, 600});
        EXPECT_TRUE(readPicture(png) == expected.view.paint());
    }
    // If the folder were empty or the prefix changed, the loop would check nothing and still pass;
    // this count prevents that.
    EXPECT_GE(examples, 3);
}

// The display options replay the commands and the mouse; the parameter options go
// through the dialog's OK; --export and --export-data describe the one field.
TEST(QuiveraExecutable, DisplayAndParameterOptions) {
    // The arguments are deliberately mixed, display options among parameter options, while the
    // expected side has a fixed order: first the parameters, then the size, the view commands and
    // last the mouse. The picture must not depend on where an option stands on the line.
    ScratchFolder folder;
    const ProgramResult run = runQuivera(
        folder, {"--size", "300,200", "--gray", "--solid-heads", "--watch", "150,90", "--c0", "1.5",
                 "--arrow", "0.5,0.25", "--legend-width=10", "--steps", "10,5", "--fy", "x - 0.3",
                 "--export", "@p.png", "--export-data", "@p.csv"});
    ASSERT_EQ(run.status, 0) << run.err;

    ExpectedView expected;
    // Starting from the texts of the present field leaves each parameter without an option at its
    // default; only the ones named on the command line are overwritten.
    ParameterTexts texts = parameterTextsOf(expected.document.field());
    texts.c0 = "1.5";
    texts.arrowDx = "0.5";
    texts.arrowDy = "0.25";
    texts.legendWidth = "10";
    texts.xSteps = "10";
    texts.ySteps = "5";
    texts.yFunction = "x - 0.3";
    // The two flags tell which formulas were typed, X and then Y. This run gives --fy alone, so
    // they are false and true; the tests that give both formulas pass true twice.
    ASSERT_TRUE(expected.document.applyParameters(readParameterTexts(texts, false, true)).ok);
    QuiveraView& view = expected.view;
    view.OnSize({300, 200});
    view.OnGrayMode();
    view.OnSolidHead();
    // A copy taken before the mouse comes in, so that the later paint cannot change it and the two
    // pictures can be compared.
    const gdi::Surface plain = view.paint();
    view.OnMouseMove({150, 90}, 0);
    view.OnLButtonDown({150, 90});
    const gdi::Surface& picture = view.paint();
    EXPECT_TRUE(readPicture((folder.path() / "p.png").string()) == picture);
    EXPECT_FALSE(picture == plain) << "the watch arrow is in the picture";
    EXPECT_EQ(run.out, view.watchReadout() + "\n") << "--watch prints the status bar's readout";
    // Without this, the check above would also pass if both sides had an empty readout.
    EXPECT_NE(view.watchReadout(), "");
    EXPECT_EQ(linesOf(readFile((folder.path() / "p.csv").string())),
              expectedLines(expected.document.field()));
}

// --axes is View > Axes before the watch.
TEST(QuiveraExecutable, AxesOption) {
    ScratchFolder folder;
    const ProgramResult run = runQuivera(
        folder, {"--size", "300,200", "--axes", "--watch", "150,90", "--export", "@a.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectedView expected;
    QuiveraView& view = expected.view;
    view.OnSize({300, 200});
    view.OnAxes();
    view.paint();
    view.OnMouseMove({150, 90}, 0);
    // The button is not released before the paint, so both the picture and the readout below show
    // the watch while it is held.
    view.OnLButtonDown({150, 90});
    EXPECT_TRUE(readPicture((folder.path() / "a.png").string()) == view.paint());
    EXPECT_EQ(run.out, view.watchReadout() + "\n");
}

// The streamline table the executable should write for a view.
std::vector<std::string> expectedStreamlines(QuiveraView& view, const VectorField& field) {
    // The table is made from the view's layout and streamlines at the moment of the call, so the
    // size and the separation have to be set before it. The test below calls this twice, with two
    // separations.
    return linesWritten([&](std::FILE* out) {
        writeStreamlineData(field, view.layoutNow(), view.streamlines(), out);
    });
}

// --streamlines SEP is View > Streamlines at SEP pixels, --no-arrows View > Arrows, and
// --export-streamlines writes the lines the picture shows, in the order drawn.
TEST(QuiveraExecutable, StreamlineOptions) {
    ScratchFolder folder;
    const ProgramResult run =
        runQuivera(folder, {"--size", "300,200", "--fx", "-y", "--fy", "x", "--domain=-1,1,-1,1",
                            "--streamlines", "12.5", "--no-arrows", "--export", "@s.png",
                            "--export-streamlines", "@s.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    ExpectedView expected;
    ParameterTexts texts = parameterTextsOf(expected.document.field());
    texts.xFunction = "-y";
    texts.yFunction = "x";
    // Only the lower ends are changed, because the default domain already ends at 1 on both axes,
    // which gives the -1,1,-1,1 of the command line.
    texts.xMin = texts.yMin = "-1";
    ASSERT_TRUE(expected.document.applyParameters(readParameterTexts(texts, true, true)).ok);
    QuiveraView& view = expected.view;
    view.OnSize({300, 200});
    // Painted with the arrows on and no streamlines, and kept as a copy, to show further down that
    // the options really changed the picture.
    const gdi::Surface arrows = view.paint();
    view.setStreamlineSeparation(12.5);
    // The separation is set before the streamlines are switched on, and the arrows, which are
    // shown at the start, are switched off by the same kind of command.
    view.OnStreamlines();
    view.OnArrows();
    const gdi::Surface& picture = view.paint();
    EXPECT_TRUE(readPicture((folder.path() / "s.png").string()) == picture);
    EXPECT_FALSE(picture == arrows);

    const std::vector<std::string> lines = linesOf(readFile((folder.path() / "s.csv").string()));
    EXPECT_EQ(lines, expectedStreamlines(view, expected.document.field()));
    // Makes sure that the loop below has a real table to walk through.
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(lines[0], "line,x,y");
    // Lines numbered from 0 in the order drawn, each point's row after its line's rows;
    // every point in the domain.
    std::size_t line = 0;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        double x = 0.0;
        double y = 0.0;
        std::size_t n = 0;
        ASSERT_EQ(std::sscanf(lines[k].c_str(), "%zu,%lf,%lf", &n, &x, &y), 3) << lines[k];
        // The number may stay or grow by one: 0, 0, 1, 1, 2 passes, while 0, 2 or 1, 0 fails, so
        // no line is skipped and none is split up.
        EXPECT_TRUE(n == line || n == line + 1) << lines[k];
        line = n;
        EXPECT_TRUE(x >= -1.0 && x <= 1.0 && y >= -1.0 && y <= 1.0) << lines[k];
    }
    // Numbering from 0, the last row of L streamlines carries L - 1. The loop alone would accept a
    // table whose first row is numbered 1, but such a table would end at L and fail here.
    EXPECT_EQ(line + 1, view.streamlines().size());

    // The table alone needs no picture, and takes the default separation.
    const ProgramResult alone =
        runQuivera(folder, {"--size", "300,200", "--fx", "-y", "--fy", "x", "--domain=-1,1,-1,1",
                            "--export-streamlines", "-"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    // The expected view keeps its size and field and changes only its separation, so the same view
    // serves for the second table.
    view.setStreamlineSeparation(kDefaultSeparation);
    EXPECT_EQ(linesOf(alone.out), expectedStreamlines(view, expected.document.field()));
    // Shows that 12.5 and the default separation give different tables, so that the earlier match
    // did depend on the option.
    EXPECT_NE(linesOf(alone.out), lines);
}

// The vector pictures hold the streamlines as paths too: one subpath a line and one a head
// at the least.
TEST(QuiveraExecutable, StreamlinesInVectorPictures) {
    ScratchFolder folder;
    // Counts the subpaths of an SVG text: each capital M in a path's data starts one, so a path
    // with d="M0 0L5 5M9 9" counts as two. The space before d in the search keeps attributes such
    // as id=" from matching, and the data starts four characters on.
    const auto paths = [](const std::string& svg) {
        std::size_t count = 0;
        for (std::size_t at = svg.find(" d=\""); at != std::string::npos;
             at = svg.find(" d=\"", at + 1)) {
            for (std::size_t k = at + 4; k < svg.size() && svg[k] != '"'; ++k)
                count += svg[k] == 'M' ? 1 : 0;
        }
        return count;
    };
    // The same picture without streamlines gives the number of subpaths that the rest of it needs,
    // to be taken off the count below.
    ASSERT_EQ(runQuivera(folder, {"--no-arrows", "--export", "@plain.svg"}).status, 0);
    const ProgramResult run =
        runQuivera(folder, {"--no-arrows", "--streamlines", "20", "--export", "@lines.svg",
                            "--export", "@lines.pdf", "--export-streamlines", "@lines.csv"});
    ASSERT_NE(run.status, 0) << "--export is given once";
    // Uses the names of the refused run again. As the program does not replace an existing file,
    // this succeeds only if that run left nothing behind.
    ASSERT_EQ(runQuivera(folder, {"--no-arrows", "--streamlines", "20", "--export", "@lines.svg",
                                  "--export-streamlines", "@lines.csv"})
                  .status,
              0);
    ASSERT_EQ(
        runQuivera(folder, {"--no-arrows", "--streamlines", "20", "--export", "@lines.pdf"}).status,
        0);
    const std::vector<std::string> table =
        linesOf(readFile((folder.path() / "lines.csv").string()));
    ASSERT_GT(table.size(), 1u);
    std::size_t lineCount = 0;
    // Reads the number before the first comma of the last row. It is the highest line number, not
    // the count: with a last row of "9,..." there are 10 lines, and the picture needs at least 20
    // subpaths more than the plain one.
    std::sscanf(table.back().c_str(), "%zu", &lineCount);
    const std::string svg = readFile((folder.path() / "lines.svg").string());
    EXPECT_GE(paths(svg),
              paths(readFile((folder.path() / "plain.svg").string())) + 2 * (lineCount + 1));
    // Of the PDF only its signature is checked; the subpaths are counted in the SVG, which is
    // plain text.
    EXPECT_EQ(readFile((folder.path() / "lines.pdf").string()).substr(0, 5), "%PDF-");
}

TEST(QuiveraExecutable, FileThenOptionsTogether) {
    ScratchFolder folder;
    // The file asks for 30 x 20 steps, C0 0.75 and 2 levels, followed by 3 colours of three
    // numbers, one colour more than there are levels. The options then replace the steps and the
    // levels, so a table of 5 x 3 points shows that they are applied after the file.
    const std::string file = folder.file("field.txt", "30 20 0.75 2 0 0 0 255 0 0 0 0 255\n");
    const std::string csv = (folder.path() / "out.csv").string();
    const ProgramResult run =
        runQuivera(folder, {file, "--fx", "x*y", "--fy", "-x", "--domain", "-1,1,-2,2", "--steps",
                            "4,2", "--levels", "3", "--probability", "0.5", "--export-data", csv});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(readFile(csv));
    ASSERT_EQ(lines.size(), 1u + 5 * 3);
    // At the corner x = -1, y = -2 the formulas x*y and -x give the vector (2, 1), whose magnitude
    // is the root of 5, 2.236.
    EXPECT_EQ(lines[1].substr(0, 20), "0,0,-1,-2,2,1,2.2360");

    // The same steps in this process: start, read the file, apply the options.
    TestField t;
    ASSERT_TRUE(readFieldFile(t.field, file.c_str()).ok);
    // Taken after the file is read, so that what the options leave alone, such as C0, comes from
    // the file and not from the defaults.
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
    const ProgramResult run = runQuivera(folder, {"--trace-formulas", "--fy", "y", "--export-data",
                                                  (folder.path() / "out.csv").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string defaultX = std::string("(") + kDefaultXFormula + ")\n\n";
    const std::string defaultY = std::string("(") + kDefaultYFormula + ")\n\n";
    // The default formulas are translated at the start, X first, so their trace opens the output
    // even though --fy replaces the Y formula later.
    ASSERT_EQ(run.out.find(defaultX), 0u);
    EXPECT_NE(run.out.find("found operation at 1:  -\n"), std::string::npos);
    const std::string optionY = "(y)\n\nfound variable at 1:  y\n";
    // Keeps the subtraction below from wrapping round, as the sizes are unsigned.
    ASSERT_GT(run.out.size(), optionY.size());
    EXPECT_EQ(run.out.substr(run.out.size() - optionY.size()), optionY)
        << "the option's formula comes last";
    // This also fails when the default Y formula is missing, because find then returns the largest
    // value of its type.
    EXPECT_LT(run.out.find(defaultY), run.out.size() - optionY.size());
}

// A file's C0 of 0.2 is below the dialog's range: accepted while no option is given,
// reported as soon as the options are checked.
TEST(QuiveraExecutable, NothingCheckedWithoutOptions) {
    ScratchFolder folder;
    const std::string file = folder.file("small-c0.txt", "10 10 0.2 0 0 0 0");
    EXPECT_EQ(runQuivera(folder, {file, "--export", "@a.png"}).status, 0);
    // --levels 3 is valid in itself. Giving one parameter option has all the parameters checked,
    // including the C0 that came from the file, whereas --export in the run above is no parameter
    // and starts no check.
    const ProgramResult run = runQuivera(folder, {file, "--levels", "3", "--export", "@b.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quivera: bad value for C0\n");
}

// A well-formed command line whose file or values are refused, with exit status 1. The message
// leaves out the leading "quivera: " and the final newline, which the test adds.
struct Refusal {
    std::vector<std::string> args;
    std::string message;
};

class RefusedInput : public testing::TestWithParam<Refusal> {};

// Refused input writes neither output. "@" names a file in the scratch folder, in the
// arguments and in the message.
TEST_P(RefusedInput, ExitOneWithTheMessageAndNoOutput) {
    ScratchFolder folder;
    // The second of the three colours starts with 256, one above the greatest allowed value.
    folder.file("bad.txt", "30 20 0.75 2 0 0 0 256 0 0 0 0 255");
    folder.file("empty.txt", "");
    // 32767 steps make 32768 points a side, about 1.07 thousand million in all, far above the
    // limit of 16777216. The file itself is tiny: the size is refused from its first numbers.
    folder.file("huge.txt", "32767 32767 0.75 0 0 0 0");
    std::vector<std::string> args = GetParam().args;
    // Both outputs are requested in each case, so that a file left by either one would be noticed.
    args.insert(args.end(), {"--export", "@out.png", "--export-data", "@out.csv"});
    const ProgramResult run = runQuivera(folder, args);
    std::string message = GetParam().message;
    if (message.rfind('@', 0) == 0) message = folder.file(message.substr(1));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quivera: " + message + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.csv")));
}

// These values can be read but not used. -1e39 is a number, yet beyond the range of a float. The
// long formula has 1 + 4100 + 4 = 4105 characters. In a formula's message the text is indented by
// two, so the mark for character 6 of "sin(x,y)" stands after seven spaces. In the last case three
// values are bad, and N is reported: it is checked before M and before n.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedInput,
    testing::Values(
        Refusal{{"@bad.txt"},
                "@bad.txt: bad file format: line 1: the red of colour 2 of 3 must be from 0 to "
                "255, not 256"},
        Refusal{{"@empty.txt"}, "@empty.txt: bad file format: the file is empty"},
        Refusal{{"@missing.txt"}, "@missing.txt: No such file or directory"},
        Refusal{{"--domain", "1,0,0,1"}, "bad value for a and b"},
        Refusal{{"--domain", "0,1,-1e39,1"}, "bad value for c and d"},  // no float
        Refusal{{"--steps", "5,0"}, "bad value for N"},
        Refusal{{"--steps", "70000,5"}, "bad value for M"},
        Refusal{{"--steps", "32767,32767"}, "bad value for M and N: at most 16777216 grid points"},
        Refusal{{"@huge.txt"},
                "@huge.txt: bad file format: line 1: a grid of 32768 x 32768 points is too large "
                "(at most 16777216 points)"},
        Refusal{{"--c0", "0.4"}, "bad value for C0"},
        Refusal{{"--arrow", "0.3,2"}, "bad value for dx"},
        Refusal{{"--legend-width", "150"}, "bad value for probability"},
        Refusal{{"--probability", "1.5"}, "bad value for probability"},
        Refusal{{"--levels", "100"}, "bad value for n"},
        // A bad formula: the box's first line, then why and where.
        Refusal{{"--fx", "sin x"},
                "bad function for X\n'sin' must be followed by '(' at character 1\n"
                "  sin x\n  ^^^"},
        Refusal{{"--fx", "x", "--fy", "x y"},
                "bad function for Y\nan operator is missing before this at character 3\n"
                "  x y\n    ^"},
        Refusal{{"--fx", ""}, "bad function for X\nthe formula is empty"},
        // A formula's commas belong to the formula: it is refused as a formula.
        Refusal{{"--fx", "sin(x,y)", "--fy", "y"},
                "bad function for X\nunknown name ',' at character 6\n  sin(x,y)\n       ^"},
        // The name alone, and a hint for the commonest mistakes.
        Refusal{{"--fx", "pi*x"},
                "bad function for X\nunknown name 'pi' at character 1: there are no named "
                "constants: write 3.14159265 for pi\n  pi*x\n  ^^"},
        Refusal{{"--fx", "0,5*x"},
                "bad function for X\nunknown name ',' at character 2: use a point for decimals: "
                "write 0.5 for 0,5\n  0,5*x\n   ^"},
        // A formula longer than the limit is refused, not cut to its first 4095 characters
        // (which would read as x).
        Refusal{{"--fx", "x" + std::string(4100, ' ') + "+100"},
                "bad function for X\nthe formula is longer than 4095 characters: it has 4105"},
        Refusal{{"--fx", "x", "--fy", "max(x, y)"},
                "bad function for Y\nunknown name 'max' at character 1\n  max(x, y)\n  ^^^"},
        // The first failing check is reported.
        Refusal{{"--levels", "-1", "--steps", "0,0"}, "bad value for N"}));

// A number is read whole, however long its text: 15 digits of zeros before a 5 are 5
// levels (the dialog's atoi of 15 characters would read 0), and a real of 40 characters
// is the real it writes.
TEST(QuiveraExecutable, NumbersAreReadWhole) {
    ScratchFolder folder;
    ASSERT_EQ(
        runQuivera(folder, {"--levels", "0000000000000000005", "--c0",
                            "1.500000000000000000000000000000000000001", "--export", "@a.png"})
            .status,
        0);
    ASSERT_EQ(runQuivera(folder, {"--levels", "5", "--c0", "1.5", "--export", "@b.png"}).status, 0);
    // The pictures stand in for the values: equal pixels show that the long texts gave the same
    // levels and the same C0. The tail of the long C0 is far too small to be held beside 1.5 in a
    // float or a double.
    EXPECT_TRUE(readPicture((folder.path() / "a.png").string()) ==
                readPicture((folder.path() / "b.png").string()));
}

// Where the language groups a formula unlike the usual rules of arithmetic, the run
// says so on standard error, as the dialog's status line does, and goes on: for an
// option's formula and for a file's.
TEST(QuiveraExecutable, PrecedenceWarningsOnStandardError) {
    ScratchFolder folder;
    ProgramResult run = runQuivera(folder, {"--fx", "x*ln(x^2+y^2)/(x^2+y^2)^0.5", "--fy", "y",
                                            "--trace-formulas", "--export", "@a.png"});
    EXPECT_EQ(run.status, 0);
    // Character 24 is the last ^ of the formula, counted from 1, and the trace below reports its
    // operation at the same position. The warning goes to standard error and leaves the trace on
    // standard output undisturbed.
    EXPECT_EQ(run.err,
              "quivera: warning: X function, character 24: 'a/b^c' reads as '(a/b)^c' here: "
              "write 'a/(b^c)' for a power below the line\n");
    EXPECT_NE(run.out.find("found operation at 24:  ^"), std::string::npos);

    TestField t;
    // Read from left to right, 2^x^2 is (2^x)^2: for x = 3 that is 64, where the usual reading
    // gives 2^9 = 512. The second ^ is character 4.
    t.field.yFormula = "2^x^2";
    const std::string file = folder.file("field.txt", fieldFileText(t.field));
    run = runQuivera(folder, {file, "--export", "@b.png"});
    EXPECT_EQ(run.status, 0);
    // A warning about a file's formula carries the file's name, which one about an option's
    // formula does not. The X formula is still the default and adds no warning of its own.
    EXPECT_EQ(run.err, "quivera: " + file +
                           ": warning: Y function, character 4: 'a^b^c' reads as '(a^b)^c' here: "
                           "write 'a^(b^c)' for a tower\n");
    run = runQuivera(folder, {"--export", "@c.png"});
    EXPECT_EQ(run.err, "") << "the default formulas read as they look";
}

// No output is ever replaced: an existing name stops the run before anything is written.
TEST(QuiveraExecutable, ExistingOutputsAreKept) {
    ScratchFolder folder;
    const std::string existing = folder.file("existing.png", "keep me");
    // Here the existing file is the first output, and the second must not appear. Further down the
    // existing file is the later one and the picture must not appear, so the names are checked
    // before either output is written.
    ProgramResult run =
        runQuivera(folder, {"--export", "@existing.png", "--export-data", "@new.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quivera: cannot write '" + existing + "': the file already exists\n");
    EXPECT_EQ(readFile(existing), "keep me");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "new.csv"));

    const std::string lines = folder.file("lines.csv", "keep me too");
    run = runQuivera(folder, {"--export", "@new.png", "--export-streamlines", "@lines.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quivera: cannot write '" + lines + "': the file already exists\n");
    EXPECT_EQ(readFile(lines), "keep me too");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "new.png"));

    // The two names differ as texts but lead to one file, which does not exist yet. This is a
    // mistake in the command line itself, hence status 2 with the hint, not the status 1 of an
    // existing file.
    run = runQuivera(folder, {"--export", "@same.png", "--export-data", "@./same.png"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "quivera: --export and --export-data name the same file\n"
              "Try 'quivera --help'.\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "same.png"));
}

// A command line that cannot be read as it stands, with exit status 2. The test adds the program's
// name and the hint about --help to the message, so the cases hold just the part between them.
struct Malformed {
    std::vector<std::string> args;
    std::string message;
};

class MalformedCommandLine : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedCommandLine, ExitTwoAndNothingWritten) {
    ScratchFolder folder;
    const ProgramResult run = runQuivera(folder, GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quivera: " + GetParam().message + "\nTry 'quivera --help'.\n");
    EXPECT_EQ(run.out, "");
    // The test puts no file into the folder itself, not even the operands some cases name, so
    // anything found here was written by the program.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "nothing written";
}

// These texts fail before any value is judged: --levels 3.5 belongs here with status 2, --levels
// 100 to the cases above with status 1. For --size, 16384 x 2442 has both sides in range but makes
// 40009728 pixels, just over the limit, while 2441 rows would make 39993344 and fit. A nan is
// refused wherever it is tried here, though common number readers accept it.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedCommandLine,
    testing::Values(
        Malformed{{"--colour", "--export", "@o.png"}, "unrecognized option '--colour'"},
        Malformed{{"-z", "--export", "@o.png"}, "invalid option -- 'z'"},
        Malformed{{"--export"}, "option '--export' requires an argument"},
        Malformed{{"--export", ""}, "option '--export' requires a non-empty argument"},
        Malformed{{"--export", "@a.png", "--export", "@b.png"},
                  "option '--export' given more than once"},
        Malformed{{"--export", "@o.png", "--fx"}, "option '--fx' requires an argument"},
        Malformed{{"--gray=1", "--export", "@o.png"}, "option '--gray' doesn't allow an argument"},
        Malformed{{"--domain", "0,1,0", "--export", "@o.png"},
                  "invalid value for --domain: '0,1,0' (expected four numbers A,B,C,D)"},
        Malformed{{"--domain", "0,1,nan,1", "--export", "@o.png"},
                  "invalid value for --domain: '0,1,nan,1' (expected four numbers A,B,C,D)"},
        Malformed{{"--domain", "a,,c,d", "--export", "@o.png"},
                  "invalid value for --domain: 'a,,c,d' (expected four numbers A,B,C,D)"},
        Malformed{{"--steps", "5", "--export", "@o.png"},
                  "invalid value for --steps: '5' (expected two whole numbers M,N)"},
        Malformed{{"--steps", "abc,5", "--export", "@o.png"},
                  "invalid value for --steps: 'abc,5' (expected two whole numbers M,N)"},
        Malformed{{"--arrow", "0.1,0.2,0.3", "--export", "@o.png"},
                  "invalid value for --arrow: '0.1,0.2,0.3' (expected two numbers DX,DY)"},
        // Every number is read whole or refused: nothing is cut short in silence.
        Malformed{{"--probability", "0,5", "--export", "@o.png"},
                  "invalid value for --probability: '0,5' (expected a number)"},
        Malformed{{"--c0", "1,5", "--export", "@o.png"},
                  "invalid value for --c0: '1,5' (expected a number)"},
        Malformed{{"--c0", " 1.5", "--export", "@o.png"},
                  "invalid value for --c0: ' 1.5' (expected a number)"},
        Malformed{{"--levels", "abc", "--export", "@o.png"},
                  "invalid value for --levels: 'abc' (expected a whole number)"},
        Malformed{{"--levels", "3.5", "--export", "@o.png"},
                  "invalid value for --levels: '3.5' (expected a whole number)"},
        Malformed{{"--legend-width", "12.5", "--export", "@o.png"},
                  "invalid value for --legend-width: '12.5' (expected a whole number of "
                  "percent)"},
        Malformed{{"--probability", "", "--export", "@o.png"},
                  "option '--probability' requires a non-empty argument"},
        Malformed{{"--levels=", "--export", "@o.png"},
                  "option '--levels' requires a non-empty argument"},
        Malformed{{"--size", "0,600", "--export", "@o.png"},
                  "invalid value for --size: '0,600' (expected W,H with each side 1 to 16384 and "
                  "at most 40000000 pixels in all)"},
        Malformed{{"--size", "16385,1", "--export", "@o.png"},
                  "invalid value for --size: '16385,1' (expected W,H with each side 1 to 16384 and "
                  "at most 40000000 pixels in all)"},
        Malformed{
            {"--size", "16384,2442", "--export", "@o.png"},
            "invalid value for --size: '16384,2442' (expected W,H with each side 1 to 16384 and "
            "at most 40000000 pixels in all)"},
        Malformed{{"--size", "800x600", "--export", "@o.png"},
                  "invalid value for --size: '800x600' (expected W,H with each side 1 to 16384 and "
                  "at most 40000000 pixels in all)"},
        Malformed{{"--watch", "10", "--export", "@o.png"},
                  "invalid value for --watch: '10' (expected two whole numbers X,Y)"},
        Malformed{{"--watch", "1.5,2", "--export", "@o.png"},
                  "invalid value for --watch: '1.5,2' (expected two whole numbers X,Y)"},
        Malformed{{"one.txt", "two.txt", "--export", "@o.png"}, "extra operand 'two.txt'"},
        Malformed{{"--export", "-", "--export-data", "-"},
                  "--export and --export-data cannot both write to the standard output"},
        Malformed{{"--export", "-", "--trace-formulas"},
                  "--export and --trace-formulas cannot both write to the standard output"},
        Malformed{{"--streamlines", "3.9", "--export", "@o.png"},
                  "invalid value for --streamlines: '3.9' (expected a separation in pixels from 4 "
                  "to 1000)"},
        Malformed{{"--streamlines", "16px", "--export", "@o.png"},
                  "invalid value for --streamlines: '16px' (expected a separation in pixels from "
                  "4 to 1000)"},
        Malformed{{"--streamlines", "nan", "--export", "@o.png"},
                  "invalid value for --streamlines: 'nan' (expected a separation in pixels from "
                  "4 to 1000)"},
        Malformed{{"--no-arrows=1", "--export", "@o.png"},
                  "option '--no-arrows' doesn't allow an argument"},
        Malformed{{"--export-data", "-", "--export-streamlines", "-"},
                  "--export-data and --export-streamlines cannot both write to the standard "
                  "output"},
        Malformed{{"--export-streamlines", "-", "--trace-formulas"},
                  "--export-streamlines and --trace-formulas cannot both write to the standard "
                  "output"},
        Malformed{{"--export", "@s.png", "--export-streamlines", "@./s.png"},
                  "--export and --export-streamlines name the same file"}));

TEST(QuiveraExecutable, HelpAndVersion) {
    ScratchFolder folder;
    ProgramResult run = runQuivera(folder, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: quivera [OPTION]... [FILE]\n", 0), 0u);
    // The trailing spaces matter: "--export OUT " cannot be found in the line for --export-data,
    // and "--axes " must end as a word.
    for (const char* option :
         {"--export OUT ", "PNG, SVG or PDF", "--export-data OUT.csv", "--size W,H", "--gray",
          "--solid-heads", "--watch X,Y", "--c0 V", "--arrow DX,DY", "--legend-width P",
          "--fx FORMULA", "--domain A,B,C,D", "--axes "})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    // The short form has to give the same text. It is compared before run is reused for --version.
    EXPECT_EQ(runQuivera(folder, {"-h"}).out, run.out);
    run = runQuivera(folder, {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "quivera 1.0.0\n");
    EXPECT_EQ(runQuivera(folder, {"-V"}).out, run.out);
}

// "-" writes to standard output: the table after the trace, or the picture.
TEST(QuiveraExecutable, StandardOutput) {
    ScratchFolder folder;
    ProgramResult run = runQuivera(folder, {"--steps", "2,1", "--export-data", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 1u + 3 * 2);
    EXPECT_EQ(lines[0], kDataHeader);
    // The last of the 3 x 2 points is row 1, column 2, the corner x = 1, y = 1.
    EXPECT_EQ(lines[6].substr(0, 9), "1,2,1,1,-");

    run = runQuivera(folder, {"--trace-formulas", "--steps", "2,1", "--export-data", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find('('), 0u);
    // The table's last row, followed by one newline, ends the output, and the parenthesis that
    // opens the first traced formula begins it, so the trace comes first and nothing follows the
    // table.
    EXPECT_EQ(run.out.substr(run.out.size() - lines.back().size() - 1), lines.back() + "\n");

    run = runQuivera(folder, {"--size", "40,30", "--export", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A PNG starts with one byte that is not text, followed by the letters PNG, so the comparison
    // begins at the second byte.
    EXPECT_EQ(run.out.substr(1, 3), "PNG");
}

// Without an output the command line has nothing to do (the program then opens its
// window instead, when it has one: tests/gui).
TEST(ReadCommandLine, WithoutAnOutputThereIsNothingToDo) {
    for (const std::vector<const char*>& argv :
         {std::vector<const char*>{"quivera"}, std::vector<const char*>{"quivera", "f.txt"}}) {
        // No null pointer follows the arguments here, unlike in main, so the parser has to go by
        // the count.
        const CommandLineResult line = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.outcome, cli::ParseOutcome::UsageError);
        EXPECT_EQ(line.error,
                  "nothing to do: give --export OUT.png, --export-data OUT.csv or "
                  "--export-streamlines OUT.csv");
    }
}

TEST(ReadCommandLine, OptionsAndFileInAnyOrder) {
    const char* argv[] = {"quivera",  "--steps",   "3,4",     "f.txt", "--fx",     "-x",
                          "--domain", "-1,.5,0,2", "--watch", "-5,7",  "--export", "o.png"};
    // Both "-x" and "-1,.5,0,2" start with a minus but follow an option that takes a value, so
    // they are read as its value and not as options. The file stands in the middle and options
    // still follow it.
    const CommandLineResult line = parseCommandLine(static_cast<int>(std::size(argv)), argv);
    ASSERT_EQ(line.outcome, cli::ParseOutcome::Run) << line.error;
    const QuiveraOptions& o = line.options;
    EXPECT_EQ(o.file, "f.txt");
    EXPECT_EQ(o.exportPicture, "o.png");
    EXPECT_EQ(o.size, kDefaultExportSize);
    EXPECT_EQ(o.watch, (gdi::Point{-5, 7}));
    ParameterTexts texts;
    // Each typed text carries a pointer to the member of ParameterTexts it belongs to, so the
    // options can be laid over any set of texts. Here that set is empty at first, to show just
    // what the line gave.
    for (const TypedText& typed : o.parameters) texts.*typed.edit = typed.text;
    EXPECT_EQ(texts.xSteps, "3");
    EXPECT_EQ(texts.ySteps, "4");
    EXPECT_EQ(texts.xFunction, "-x") << "a formula may start with a minus";
    EXPECT_EQ(texts.xMin, "-1");
    // The number was typed as .5 and arrives written out, so it is not simply the piece of text
    // between the commas.
    EXPECT_EQ(texts.xMax, "0.5");
    EXPECT_EQ(texts.yMax, "2");
    // Two from --steps, one from --fx and four from --domain. The size, the watch point and the
    // output are kept apart from the parameters.
    EXPECT_EQ(o.parameters.size(), 7u);
}

// Non-finite magnitudes take no part in the range: the same magnitudes give the same
// bands wherever the NaN points fall, and a field with no finite vector says so.
TEST(QuiveraExecutable, NonFiniteMagnitudesStayOutOfTheRange) {
    ScratchFolder folder;
    std::vector<std::string> bands;
    // With 3 steps x takes the values -1, -1/3, 1/3 and 1. ln(x) has no value at the first two and
    // ln(0-x) none at the last two, so the NaN points come first in a row in one run and last in
    // the other. Both leave the magnitudes 0 and ln 3.
    for (const char* fx : {"ln(x)", "ln(0-x)"}) {
        const ProgramResult run =
            runQuivera(folder, {"--fx", fx, "--fy", "0", "--domain=-1,1,-1,1", "--steps", "3,1",
                                "--levels", "3", "--export-data", "-"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::string band;  // of the point whose magnitude is ln 3
        for (const std::string& row : linesOf(run.out)) {
            // The commas on both sides match the whole magnitude column: the vx of the same row is
            // negative and so has a minus after its comma. The band is the last column, after the
            // last comma.
            if (row.find(",1.09861231,") != std::string::npos)
                band = row.substr(row.rfind(',') + 1);
        }
        bands.push_back(band);
    }
    // ln 3 is the greatest finite magnitude and takes the top band, 3 for 3 levels. If no row
    // matched, the band would be an empty text and fail here.
    EXPECT_EQ(bands, (std::vector<std::string>{"3", "3"}));

    // On the default domain x runs from 0 to 1, so x-2 is negative and its logarithm has no value,
    // and 1/0 is not finite either. The run still succeeds and writes a picture, with the message
    // on standard error.
    const ProgramResult none = runQuivera(
        folder, {"--fx", "ln(x-2)", "--fy", "1/0", "--size", "40,30", "--export", "@none.png"});
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.err, "quivera: no vector of the field is finite: no arrows are drawn\n");
    const gdi::Surface picture = readPicture(folder.file("none.png"));
    // Counts the pixels that differ from the background in the first 30 of the 40 columns, so a
    // single pixel of an arrow would be noticed.
    int drawn = 0;  // in the field area, left of the legend
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) drawn += picture.pixel(x, y) != kBackgroundColor;
    }
    EXPECT_EQ(drawn, 0);
}

// A disk that fills up while the second output is written (here a file-size limit)
// leaves neither output, nor any temporary file, so the same command can run again.
TEST(QuiveraExecutable, AFailedSecondOutputLeavesNoFile) {
    ScratchFolder folder;
    // runProgram is called directly here, without the step that replaces "@", so the full paths
    // are made first.
    const std::string png = folder.file("out.png");
    const std::string csv = folder.file("out.csv");
    // Going over the limit raises a signal that would end the program. The shell ignores it, and
    // an ignored signal stays ignored across exec, so the write fails with EFBIG instead. After -c
    // the first word becomes $0, the program, and the rest $@, its arguments. The 20 x 20 picture
    // fits within the limit, the CSV of 651 points does not.
    const ProgramResult run = runProgram(
        "/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 4; exec \"$0\" \"$@\"", programPath("quivera"),
                    "--size", "20,20", "--export", png, "--export-data", csv});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quivera: cannot write '" + csv + "': " + std::strerror(EFBIG) + "\n");
    // The picture was complete when the table failed, so an empty folder shows that it was taken
    // away again as well.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace quivera::test
