/*
 * Checks how a text describing a function on a grid becomes a GridFunction, and how a document
 * takes it over. Strings go to readGridFile, whose result holds either the grid or a reason with
 * line and detail. Other tests load through TerravaDocument, which must keep its old grid when a
 * load fails. The lines of a text have a fixed order: drawing size, x range, y range, level count,
 * one colour line more than there are levels, node counts, then one value a line.
 */
#include "terrava/model/data_file_reader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "terrava/model/builtin_sample.h"
#include "terrava/model/terrava_document.h"
#include "tests/support/scoped_locale.h"

namespace terrava {
namespace {

// A small valid file: 2 levels, a 2 x 3 grid.
const char* kGood =
    "/ a comment first\n"
    "\n"
    "400 300\n"
    "0 2\n"
    "-1 1\n"
    "2\n"
    "255 0 0\n"
    "0 255 0\n"
    "0 0 255\n"
    "2 3\n"
    "1\n2\n3\n"
    "/ between values\n"
    "4\n5\n6.5e0";

TEST(DataFileReaderTest, ReadsAValidFile) {
    const GridReadResult r = readGridFile(kGood);
    ASSERT_TRUE(r.ok) << r.reason;
    const GridFunction& g = r.grid;
    EXPECT_EQ(g.windowWidth, 400);
    EXPECT_EQ(g.windowHeight, 300);
    EXPECT_EQ(g.xMin, 0);
    EXPECT_EQ(g.xMax, 2);
    EXPECT_EQ(g.yMin, -1);
    EXPECT_EQ(g.yMax, 1);
    EXPECT_EQ(g.levelCount, 2);
    // A ColorWord keeps red in its lowest byte, so the line "255 0 0" becomes 0x0000FF and "0 0
    // 255" becomes 0xFF0000.
    EXPECT_EQ(g.colors, (std::vector<gdi::ColorWord>{0x0000FF, 0x00FF00, 0xFF0000}));
    EXPECT_EQ(g.nodeCountX, 2);
    EXPECT_EQ(g.nodeCountY, 3);
    // The y index runs fastest in the file: with 2 x 3 nodes the first three values fill
    // values[0], and the fourth starts values[1].
    EXPECT_EQ(g.values[0][0], 1);
    EXPECT_EQ(g.values[0][2], 3);
    EXPECT_EQ(g.values[1][0], 4);
    EXPECT_EQ(g.values[1][2], 6.5);
    EXPECT_EQ(g.minValue, 1);
    EXPECT_EQ(g.maxValue, 6.5);
    // Two levels cut the range 1 to 6.5 into three equal bands, at about 2.83 and 4.67. The
    // comparison is exact, so a rearranged expression that rounds differently in the last bit
    // would fail.
    EXPECT_EQ(g.levels, (std::vector<double>{(6.5 - 1) * 1 / 3 + 1, (6.5 - 1) * 2 / 3 + 1}));
    EXPECT_TRUE(g.steppedBitmap.isEmpty());
}

// A UTF-8 byte-order mark before the first line is skipped; elsewhere it is text.
TEST(DataFileReaderTest, AByteOrderMarkStartsTheFileUnnoticed) {
    const GridReadResult marked = readGridFile(std::string("\xEF\xBB\xBF") + kGood);
    ASSERT_TRUE(marked.ok) << marked.reason;
    EXPECT_EQ(marked.grid.values, readGridFile(kGood).grid.values);
    // Behind the blank line the mark is ordinary text, so the comment after it no longer starts
    // with a slash. It is taken for the drawing size, and the read fails.
    EXPECT_FALSE(readGridFile(std::string("\n\xEF\xBB\xBF") + kGood).ok);
}

TEST(DataFileReaderTest, LineEndsCommentsAndColourRules) {
    const std::string crlf =
        "/c\r\n\r\n 800 500 trailing words\r\n0.5 1.5\r\n0 1\r\n1 levels\r\n"
        "300 -1 0\r\n7 8\r\n/ comment\r\n2 2\r\n1\r\n2\r\n3\r\n4\r\n";
    const GridReadResult r = readGridFile(crlf);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.grid.windowWidth, 800);
    EXPECT_EQ(r.grid.colors[0], gdi::rgb(44, 255, 0));  // 300 -> 44, -1 -> 255
    EXPECT_EQ(r.grid.colors[1], gdi::rgb(7, 8, 0));     // blue kept from the line before
    EXPECT_EQ(r.grid.values[1][1], 4);
    // A colour line with text only keeps all three previous components.
    const GridReadResult r2 = readGridFile("9 9\n0 1\n0 1\n1\n1 2 3\nnone\n2 2\n1\n2\n3\n4\n");
    // One level needs two colour lines, so the line "none" still counts as the second one. Without
    // it "2 2" would be taken for a colour.
    ASSERT_TRUE(r2.ok);
    EXPECT_EQ(r2.grid.colors[1], gdi::rgb(1, 2, 3));
    // A line feed alone ends a line; a lone carriage return is part of the line.
    const GridReadResult r3 = readGridFile("9 9\n0 1\n0 1\n1\n1 2 3\n4 5 6\n2 2\n1\n2\n3\n4\r\r\n");
    ASSERT_TRUE(r3.ok);
}

// Texts cut off right after the faulty line show when a limit is checked: 10001 levels are refused
// before a colour line is asked for, and 5000 x 5000 nodes before a value is. A later check would
// report the wrong format instead.
TEST(DataFileReaderTest, RejectsBadFilesWithTheirReasons) {
    const std::string header = "800 500\n0 1\n0 1\n1\n1 1 1\n2 2 2\n";
    const struct {
        const char* name;
        std::string text;
        std::string reason;
    } cases[] = {
        {"comments only", "/ a\n/ b\n", kWrongFileFormat},
        {"blank data line", "   \n0 1\n0 1\n1\n", kWrongFileFormat},
        {"no size", "0 1\n0 1\n1\n", kWrongFileFormat},
        {"zero width", "0 500\n0 1\n0 1\n1\n1 1 1\n2 2 2\n2 2\n1\n2\n3\n4\n", kWrongFileFormat},
        {"one size number", "800\n0 1\n0 1\n1\n1 1 1\n2 2 2\n2 2\n1\n2\n3\n4\n", kWrongFileFormat},
        {"equal x ends", "800 500\n1 1\n0 1\n1\n", kWrongFileFormat},
        {"reversed x ends", "800 500\n2 1\n0 1\n1\n", kWrongFileFormat},
        {"one x end", "800 500\n-1\n0 1\n1\n1 1 1\n2 2 2\n2 2\n1\n2\n3\n4\n", kWrongFileFormat},
        {"infinite y end", "800 500\n0 1\n0 1e999\n1\n1 1 1\n2 2 2\n2 2\n1\n2\n3\n4\n",
         kWrongFileFormat},
        {"nan x ends", "800 500\nnan 1\n0 1\n1\n", kWrongFileFormat},
        {"zero levels", "800 500\n0 1\n0 1\n0\n1 1 1\n2 2\n1\n2\n3\n4\n", kWrongFileFormat},
        {"level line missing", "800 500\n0 1\n0 1\n", kWrongFileFormat},
        {"colour line missing", "800 500\n0 1\n0 1\n1\n1 1 1\n", kWrongFileFormat},
        {"node counts missing", header, kWrongFileFormat},
        {"node count of 1", header + "1 5\n1\n2\n3\n4\n5\n", kWrongFileFormat},
        {"one node count", header + "2\n1\n2\n3\n4\n", kWrongFileFormat},
        {"value line missing", header + "2 2\n1\n2\n3\n", kWrongFileFormat},
        {"value does not parse", header + "2 2\n1\n  /5\n3\n4\n", kWrongFileFormat},
        {"nan value", header + "2 2\n1\nnan\n3\n4\n", kWrongFileFormat},
        {"infinite value", header + "2 2\n1\n2\n-inf\n4\n", kWrongFileFormat},
        {"value beyond a double", header + "2 2\n1\n2\n3\n1e999\n", kWrongFileFormat},
        {"integer too large", "99999999999 500\n0 1\n0 1\n1\n", kWrongFileFormat},
        {"drawing too wide", "16385 100\n0 1\n0 1\n1\n",
         "The drawing size 16385 x 100 is too large (at most 16384 pixels a side and 40000000 "
         "pixels in all)."},
        {"drawing too large", "10000 10000\n0 1\n0 1\n1\n",
         "The drawing size 10000 x 10000 is too large (at most 16384 pixels a side and 40000000 "
         "pixels in all)."},
        {"too many levels", "800 500\n0 1\n0 1\n10001\n",
         "Too many levels: 10001 (at most 10000)."},
        {"grid too large", header + "5000 5000\n",
         "The grid of 5000 x 5000 nodes is too large (at most 16777216 nodes)."},
    };
    // The two drawing limits are separate: 16385 x 100 is only 1638500 pixels but has too long a
    // side, while 10000 x 10000 keeps its sides within 16384 and exceeds 40000000 pixels.
    for (const auto& c : cases) {
        const GridReadResult r = readGridFile(c.text);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name;
    }
}

// Line numbers start at 1 and count comments and blank lines too. When the file ends too soon, the
// number is one past the last line: "800 500" alone gives 2, and the header with four more lines
// gives 11.
TEST(DataFileReaderTest, AFormatErrorNamesTheLineAndWhatWasExpected) {
    const std::string header = "800 500\n0 1\n0 1\n1\n1 1 1\n2 2 2\n";  // lines 1 to 6
    const struct {
        std::string text;
        int line;
        std::string detail;
    } cases[] = {
        {"/c\n\n800\n", 3, "expected the drawing size: width and height in pixels, both above 0"},
        {"800 500", 2, "the file ends; expected the x range: xMin xMax, finite, xMin below xMax"},
        {"800 500\r\n0 1\r\n1 0\r\n", 3,
         "expected the y range: yMin yMax, finite, yMin below yMax"},
        {"800 500\n0 1\n0 1\n0\n", 4, "expected the number of levels, at least 1"},
        {"800 500\n0 1\n0 1\n1\n1 1 1\n", 6,
         "the file ends; expected colour line 2 of 2: red green blue"},
        {header + "/ counts\n1 5\n", 8, "expected the node counts along x and y, each at least 2"},
        {header + "2 2\n1\nnan\n", 9, "expected the value of node (0, 1), a finite number"},
        {header + "2 2\n1\n2\n3\n", 11,
         "the file ends; expected the value of node (1, 1), a finite number"},
    };
    for (const auto& c : cases) {
        const GridReadResult r = readGridFile(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.reason, kWrongFileFormat) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text;
        // Nodes are numbered from 0 with y running fastest, so the second value belongs to node
        // (0, 1). Colour lines are numbered from 1.
        EXPECT_EQ(r.detail, c.detail) << c.text;
    }
    // A limit names its line too.
    EXPECT_EQ(readGridFile("/ size\n16385 100\n0 1\n0 1\n1\n").line, 2);
}

TEST(TerravaDocumentTest, MessagesNameTheFileTheLineAndWhatWasExpected) {
    LoadResult r;
    r.reason = kWrongFileFormat;
    r.line = 4;
    r.detail = "expected the number of levels, at least 1";
    EXPECT_EQ(
        messageBoxText(r, "/data/bad.dat"),
        "Wrong file format!\n/data/bad.dat: line 4: expected the number of levels, at least 1");
    EXPECT_EQ(commandLineText(r, "bad.dat"),
              "bad.dat: Wrong file format! line 4: expected the number of levels, at least 1");
    const LoadResult empty{false, kEmptyFile, 0, ""};
    EXPECT_EQ(messageBoxText(empty, "e.dat"), "The file is empty.\ne.dat");
    EXPECT_EQ(commandLineText(empty, "e.dat"), "e.dat: The file is empty.");
}

// Binary mode keeps CR LF pairs as they are in the file. A file that cannot be opened gives an
// empty string and no error, so the caller has to check for that.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DataFileReaderTest, EveryExampleReadsTheSameUnderACommaDecimalLocale) {
    const ScopedLocale guard("C");  // puts the process locale back at the end
    for (const char* name :
         {"terrava-sample.dat", "terrava-hill-valley.dat", "terrava-comments-crlf.dat"}) {
        const std::string text = readWhole(std::string(FIELDVIEW_SOURCE_DIR) + "/examples/" + name);
        ASSERT_FALSE(text.empty()) << name;
        std::setlocale(LC_ALL, "C");
        const GridReadResult inC = readGridFile(text);
        ASSERT_TRUE(inC.ok) << name << ": " << inC.reason;
        // The window toolkit takes the locale from the environment; in German
        // the C library reads "0.5" as 0.
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is not installed";
        // Proves that the comma rule is really in force: strtod stops at the full stop and returns
        // 0. Without this check both reads could run under the same rules, and the comparison
        // below would show nothing.
        ASSERT_EQ(std::strtod("0.5", nullptr), 0.0);
        const GridReadResult inGerman = readGridFile(text);
        std::setlocale(LC_ALL, "C");
        ASSERT_TRUE(inGerman.ok) << name << ": " << inGerman.reason;
        const GridFunction& a = inC.grid;
        const GridFunction& b = inGerman.grid;
        EXPECT_EQ(
            std::tie(a.xMin, a.xMax, a.yMin, a.yMax, a.windowWidth, a.windowHeight, a.levelCount),
            std::tie(b.xMin, b.xMax, b.yMin, b.yMax, b.windowWidth, b.windowHeight, b.levelCount))
            << name;
        EXPECT_EQ(a.colors, b.colors) << name;
        EXPECT_EQ(a.levels, b.levels) << name;
        EXPECT_TRUE(a.values == b.values) << name;
    }
}

// Each case breaks one limit. 101 x 10 has too long a side but only 1010 pixels; 100 x 51 has a
// side of exactly 100 and fails by its 5100 pixels. The last case passes with exactly 1 level and
// is refused for 4 nodes against 3.
TEST(DataFileReaderTest, LoweredLimitsRefuseSizesTheDefaultsAccept) {
    GridLimits limits;
    limits.maxDrawingSide = 100;
    limits.maxDrawingPixels = 5000;
    limits.maxNodes = 3;
    limits.maxLevels = 1;
    const struct {
        const char* name;
        std::string text;
        std::string reason;
    } cases[] = {
        {"drawing side", "101 10\n0 1\n0 1\n1\n",
         "The drawing size 101 x 10 is too large (at most 100 pixels a side and 5000 pixels in "
         "all)."},
        {"drawing pixels", "100 51\n0 1\n0 1\n1\n",
         "The drawing size 100 x 51 is too large (at most 100 pixels a side and 5000 pixels in "
         "all)."},
        {"levels", "10 10\n0 1\n0 1\n2\n", "Too many levels: 2 (at most 1)."},
        {"nodes", "10 10\n0 1\n0 1\n1\n1 1 1\n2 2 2\n2 2\n1\n2\n3\n4\n",
         "The grid of 2 x 2 nodes is too large (at most 3 nodes)."},
    };
    for (const auto& c : cases) {
        const GridReadResult r = readGridFile(c.text, limits);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name;
    }
    // The document passes the limits on; the same file loads under the defaults.
    TerravaDocument doc;
    // The fourth text is used because it is a complete file; the other three stop after the level
    // count and would fail under the defaults too.
    EXPECT_EQ(doc.loadText(cases[3].text, limits).reason, cases[3].reason);
    EXPECT_TRUE(doc.loadText(cases[3].text).ok);
}

TEST(DataFileReaderTest, ExtraTextAfterNumbersIsIgnored) {
    const GridReadResult r = readGridFile(
        "800 500 x\n0 1 y\n0 1 z\n1 levels\n1 1 1 w\n2 2 2\n2 2 nodes\n1 a\n2\n3\n4\n");
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.grid.levelCount, 1);
}

TEST(TerravaDocumentTest, FailuresLeaveTheDocumentAsItWas) {
    TerravaDocument doc;
    EXPECT_FALSE(doc.freshlyLoaded);
    EXPECT_EQ(doc.grid.nodeCountX, 5);
    const GridFunction before = doc.grid;

    LoadResult r = doc.loadText("");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, kEmptyFile);
    // Two levels need three colour lines, and only two follow. The new size and ranges come
    // earlier in the text, so 1000 or 5 would show up in the document if they were stored while
    // reading.
    r = doc.loadText("1000 900\n5 6\n7 8\n2\n1 1 1\n2 2 2\n");  // fails after the header
    EXPECT_EQ(r.reason, kWrongFileFormat);
    r = doc.loadText("1000 900\n5 6\n7 8\n1\n1 1 1\n2 2 2\n2 2\n1\n2\n3\n");  // a value missing
    EXPECT_EQ(r.reason, kWrongFileFormat);
    r = doc.openFile("/nonexistent/terrava.dat");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, kCannotRead);
    EXPECT_EQ(r.detail, "No such file or directory");
    // On Linux a directory can be opened for reading and only the read itself fails, so a check of
    // the open alone would not give this answer.
    r = doc.openFile("/");
    EXPECT_EQ(r.reason, kCannotRead);
    EXPECT_EQ(r.detail, "Is a directory");
    EXPECT_TRUE(doc.grid.values == before.values);
    EXPECT_EQ(doc.grid.windowWidth, 800);
    EXPECT_EQ(doc.grid.xMin, 0.3);
    EXPECT_EQ(doc.grid.colors, before.colors);
    EXPECT_FALSE(doc.freshlyLoaded);
}

TEST(TerravaDocumentTest, OpensAFileAndReplacesTheFunction) {
    const auto path = std::filesystem::temp_directory_path() / "terrava_document_test.dat";
    {
        // The inner scope closes the stream, which writes out what is still buffered before
        // openFile reads the file.
        std::ofstream out(path, std::ios::binary);
        out << kGood;
    }
    TerravaDocument doc;
    std::vector<DocumentChange> heard;
    doc.setObserver([&heard](DocumentChange c) { heard.push_back(c); });
    // Images are built first so that the check for an empty bitmap after loading means something;
    // without them it would be empty whatever the load did.
    doc.grid.mapWidth = 600;
    doc.grid.mapHeight = 440;
    ASSERT_TRUE(doc.grid.buildImages());
    EXPECT_FALSE(doc.openFile("/nonexistent/terrava.dat").ok);
    const LoadResult r = doc.openFile(path.string());
    // Removed before the assertion, which leaves the test on failure and would leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(doc.freshlyLoaded);
    EXPECT_EQ(doc.grid.nodeCountY, 3);
    EXPECT_TRUE(doc.grid.steppedBitmap.isEmpty());  // rebuilt by the view's next initial update
    doc.newDocument();
    EXPECT_EQ(doc.grid.nodeCountY, 3);
    // The failed open must not notify the observer, so exactly two changes arrive, in the order of
    // the successful calls.
    EXPECT_EQ(heard,
              (std::vector<DocumentChange>{DocumentChange::Loaded, DocumentChange::Renewed}));
}

}  // namespace
}  // namespace terrava
