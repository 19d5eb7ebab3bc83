// Reading field files: what is accepted and taken into the field, and what is
// refused with the field left as it was.

#include "quivera/field/field_file.h"

#include <gtest/gtest.h>

#include <string>

#include "quivera/field/levels.h"
#include "quivera/field/resample.h"
#include "tests/quivera/field_test_support.h"

namespace quivera::test {
namespace {

using gdi::rgb;

// Writes small text files into a scratch folder, reads them into a ready-made field with
// readFieldFile, and checks both the returned result and the field. The items come in a fixed
// order: grid intervals along x and y, C0, the number of levels n, then n+1 colours of three
// components. A snapshot taken before a read that must fail is compared with the field afterwards,
// so a refused file may not leave a partial change. Accepted files are also checked for what is
// derived from them, such as the size of the vector grid and the levels.
TEST(FieldFile, ExampleFileSetsGridC0LevelsAndColours) {
    ScratchFolder folder;
    TestField t;
    VectorField& f = t.field;
    const std::string path =
        folder.file("two-levels.txt", "12 8\n0.5\n2\n0 0 0\n255 0 0\n0 0 255\n");
    ASSERT_TRUE(readFieldFile(f, path.c_str()).ok);
    EXPECT_EQ(f.xSteps, 12);
    EXPECT_EQ(f.ySteps, 8);
    EXPECT_EQ(f.c0, 0.5f);
    EXPECT_EQ(f.levelCount, 2);
    EXPECT_EQ(f.colors,
              (std::vector<gdi::ColorWord>{rgb(0, 0, 0), rgb(255, 0, 0), rgb(0, 0, 255)}));
    EXPECT_EQ(f.vectors.columns(), 13);
    EXPECT_EQ(f.vectors.rows(), 9);
    ASSERT_EQ(f.levels.size(), 2u);
    EXPECT_EQ(f.levels[0],
              static_cast<float>((double{f.maxMagnitude} - f.minMagnitude) / 3 + f.minMagnitude));
    // The file sets neither formulas nor domain.
    EXPECT_EQ(f.xFormula, kDefaultXFormula);
    EXPECT_EQ(f.xMax, 1.0f);
}

// Line breaks mean nothing, C0 may use exponent notation, whatever follows the last
// colour is ignored, and the file's C0 range (0, 1] is its own (0.2 is accepted).
TEST(FieldFile, LayoutIsFree) {
    ScratchFolder folder;
    TestField t;
    // Read in order, this is a 30 by 20 grid, C0 = 0.2, no levels and therefore one colour, 10 20
    // 30. The reader has all it needs at that point and must not object to the words that follow.
    const std::string path =
        folder.file("one-line.txt", "  30 20 2e-1 0 10 20 30 and then anything at all");
    ASSERT_TRUE(readFieldFile(t.field, path.c_str()).ok);
    EXPECT_EQ(t.field.c0, 0.2f);
    EXPECT_EQ(t.field.levelCount, 0);
    EXPECT_EQ(t.field.colors, (std::vector<gdi::ColorWord>{rgb(10, 20, 30)}));
    EXPECT_TRUE(t.field.levels.empty());
    // Without levels there is a single band, so even the largest magnitude must map to 0, the
    // index of the only colour.
    EXPECT_EQ(bandOf(t.field, t.field.maxMagnitude), 0);
}

// A UTF-8 byte-order mark at the start is skipped; a start that only looks like one is
// read as it stands.
TEST(FieldFile, AByteOrderMarkStartsTheFileUnnoticed) {
    ScratchFolder folder;
    TestField t;
    // The literal is split after the mark because a hexadecimal escape takes in every hex digit
    // that follows: "\xBF5" would be read as one escape that is too large for a char.
    ASSERT_TRUE(readFieldFile(t.field, folder
                                           .file("bom.txt",
                                                 "\xEF\xBB\xBF"
                                                 "5 4 0.5 0 1 2 3")
                                           .c_str())
                    .ok);
    EXPECT_EQ(t.field.xSteps, 5);
    EXPECT_EQ(t.field.colors, (std::vector<gdi::ColorWord>{rgb(1, 2, 3)}));
    // Two of the three bytes are no mark, so they stay part of the first item. The message shows
    // each of them as a question mark, followed by the 5.
    const FieldResult half = readFieldFile(t.field, folder
                                                        .file("half.txt",
                                                              "\xEF\xBB"
                                                              "5 4")
                                                        .c_str());
    EXPECT_EQ(half.detail,
              "line 1: expected M, the number of grid intervals along x (a whole number), found "
              "'??5'");
}

// The file keeps the domain and the probability; on the same grid the visible subset
// stays, on a new grid a new one is drawn.
TEST(FieldFile, KeepsDomainAndProbability) {
    ScratchFolder folder;
    TestField t;
    VectorField& f = t.field;
    // A domain and a probability unlike the defaults are needed here, or a reader that reset them
    // could go unnoticed. A probability of 0.5 also makes the visible subset a matter of chance.
    ASSERT_TRUE(resample(f, 30, 20, -1.0f, 2.0f, -3.0f, 4.0f, 0.5f).ok);
    // The generator's state serves as a witness: it stays the same as long as nothing is drawn, so
    // comparing it shows whether a read chose a new subset.
    const std::uint32_t drawn = t.random.state();
    ASSERT_TRUE(readFieldFile(f, folder.file("same.txt", "30 20 1 0 0 0 0").c_str()).ok);
    EXPECT_EQ(f.xMin, -1.0f);
    EXPECT_EQ(f.yMax, 4.0f);
    EXPECT_EQ(f.probability, 0.5f);
    EXPECT_EQ(t.random.state(), drawn);
    // One interval more along x is enough to make the grid a new one, and the old subset no longer
    // fits its points.
    ASSERT_TRUE(readFieldFile(f, folder.file("finer.txt", "31 20 1 0 0 0 0").c_str()).ok);
    EXPECT_NE(t.random.state(), drawn);
}

// The example files of the project all read.
TEST(FieldFile, ExamplesRead) {
    int examples = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(FIELDVIEW_SOURCE_DIR "/examples")) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; other files in the folder are passed over.
        if (name.rfind("quivera-", 0) != 0) continue;
        ++examples;
        TestField t;
        const FieldResult result = readFieldFile(t.field, entry.path().c_str());
        EXPECT_TRUE(result.ok) << name << ": " << result.message;
        EXPECT_EQ(t.field.colors.size(), static_cast<std::size_t>(t.field.levelCount) + 1) << name;
    }
    // Without a minimum the test would pass when no file name matches and the loop checks nothing.
    EXPECT_GE(examples, 3);
}

// The message is the same for all these files, so the detail is what tells one cause from another.
// It is compared in full, and a change of wording in the reader must be repeated here.
struct RejectedFile {
    const char* why;
    const char* content;
    const char* detail;  // where, which item and what was wrong
};

class RejectedFieldFile : public testing::TestWithParam<RejectedFile> {};

TEST_P(RejectedFieldFile, BadFileFormatAndFieldUnchanged) {
    ScratchFolder folder;
    TestField t;
    // Taken before the read, because some files fail late: "half a triple" has a valid grid, C0
    // and level count, and none of them may have reached the field.
    const FieldSnapshot before(t.field);
    const FieldResult result =
        readFieldFile(t.field, folder.file("bad.txt", GetParam().content).c_str());
    EXPECT_FALSE(result.ok) << GetParam().why;
    EXPECT_EQ(result.message, "bad file format") << GetParam().why;
    EXPECT_EQ(result.detail, GetParam().detail) << GetParam().why;
    EXPECT_TRUE(FieldSnapshot(t.field) == before) << GetParam().why;
}

// 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32 bits, so the range check must come
// before any narrowing. In "30.5" the whole number ends at the point: M is 30 and ".5" is then
// refused as N. With n = 2 nine components are due, and six are given, so the text ends before the
// red of colour 3. The long word is shown up to its 24th letter. The backslash in '?\?' keeps the
// two question marks and the quote from forming a trigraph.
INSTANTIATE_TEST_SUITE_P(
    Files, RejectedFieldFile,
    testing::Values(
        RejectedFile{"empty", "", "the file is empty"},
        RejectedFile{"only blanks", " \n\t\n", "the file is empty"},
        RejectedFile{"text", "thirty twenty",
                     "line 1: expected M, the number of grid intervals along x (a whole number), "
                     "found 'thirty'"},
        RejectedFile{"no C0", "30 20", "the file ends before C0, the arrow length factor"},
        RejectedFile{"zero intervals", "0 20 0.75 0 0 0 0",
                     "line 1: M, the number of grid intervals along x, must be from 1 to 32767, "
                     "not 0"},
        RejectedFile{"negative intervals", "30 -20 0.75 0 0 0 0",
                     "line 1: N, the number of grid intervals along y, must be from 1 to 32767, "
                     "not -20"},
        RejectedFile{"beyond 16 bits", "32768 20 0.75 0 0 0 0",
                     "line 1: M, the number of grid intervals along x, must be from 1 to 32767, "
                     "not 32768"},
        RejectedFile{"wraps to 1 in 32 bits", "30 4294967297 0.75 0 0 0 0",
                     "line 1: N, the number of grid intervals along y, must be from 1 to 32767, "
                     "not 4294967297"},
        RejectedFile{"beyond 64 bits", "99999999999999999999999 20 0.75 0 0 0 0",
                     "line 1: M, the number of grid intervals along x, must be from 1 to 32767, "
                     "not 99999999999999999999999"},
        RejectedFile{"C0 above 1", "30 20 1.5 0 0 0 0",
                     "line 1: C0, the arrow length factor, must be greater than 0 and at most 1, "
                     "not 1.5"},
        RejectedFile{"C0 zero", "30 20 0 0 0 0 0",
                     "line 1: C0, the arrow length factor, must be greater than 0 and at most 1, "
                     "not 0"},
        RejectedFile{"C0 negative", "30 20 -0.5 0 0 0 0",
                     "line 1: C0, the arrow length factor, must be greater than 0 and at most 1, "
                     "not -0.5"},
        RejectedFile{"C0 with a bare exponent", "30 20 1e 0 0 0 0",
                     "line 1: expected C0, the arrow length factor (a number), found '1e'"},
        RejectedFile{"C0 not a number", "30 20 nan 0 0 0 0",
                     "line 1: expected C0, the arrow length factor (a number), found 'nan'"},
        RejectedFile{"C0 a point", "30 20 . 0 0 0 0",
                     "line 1: expected C0, the arrow length factor (a number), found '.'"},
        RejectedFile{"100 levels", "30 20 0.75 100 0 0 0",
                     "line 1: n, the number of levels, must be from 0 to 99, not 100"},
        RejectedFile{"negative levels", "30 20 0.75 -1 0 0 0",
                     "line 1: n, the number of levels, must be from 0 to 99, not -1"},
        RejectedFile{"fewer colours than n+1", "30 20 0.75 2 0 0 0 255 0 0",
                     "the file ends before the red of colour 3 of 3"},
        RejectedFile{"half a triple", "30 20 0.75 1 0 0 0 255 0",
                     "the file ends before the blue of colour 2 of 2"},
        RejectedFile{"component 256", "30 20 0.75 1 0 0 0 256 0 0",
                     "line 1: the red of colour 2 of 2 must be from 0 to 255, not 256"},
        RejectedFile{"component -1", "30 20 0.75 1 0 0 0 0 -1 0",
                     "line 1: the green of colour 2 of 2 must be from 0 to 255, not -1"},
        RejectedFile{"component not a number", "30 20 0.75 0 0 x 0",
                     "line 1: expected the green of colour 1 of 1 (a whole number), found 'x'"},
        RejectedFile{"a real as a count", "30.5 20 0.75 0 0 0 0 0 0 0",
                     "line 1: expected N, the number of grid intervals along y (a whole number), "
                     "found '.5'"},
        // Lines are counted through blank lines and CRLF endings.
        RejectedFile{"line of the item", "30 20\r\n0.75\r\n\r\n100\r\n",
                     "line 4: n, the number of levels, must be from 0 to 99, not 100"},
        RejectedFile{"line of a sign alone", "30 20\n0.75\n-\n",
                     "line 3: expected n, the number of levels (a whole number), found '-'"},
        // What is shown is short and printable.
        RejectedFile{"unprintable", "30\n\x01\x7f 20",
                     "line 2: expected N, the number of grid intervals along y (a whole number), "
                     "found '?\?'"},
        RejectedFile{"long word", "30 abcdefghijklmnopqrstuvwxyz",
                     "line 1: expected N, the number of grid intervals along y (a whole number), "
                     "found 'abcdefghijklmnopqrstuvwx'"}));

// An open file reads the same way; a lowered grid limit refuses what the default accepts.
TEST(FieldFile, OpenFileWithLoweredLimit) {
    ScratchFolder folder;
    // The limit counts intervals, not points, and is itself allowed: 10 passes and gives 11
    // columns, while 11 is refused along either axis.
    const FieldFileLimits limits{.maxGridSteps = 10};
    const struct {
        const char* content;
        bool ok;
    } cases[] = {
        {"10 10 0.5 0 1 2 3", true}, {"11 10 0.5 0 1 2 3", false}, {"10 11 0.5 0 1 2 3", false}};
    for (const auto& c : cases) {
        TestField t;
        const FieldSnapshot before(t.field);
        std::FILE* file = std::fopen(folder.file("limited.txt", c.content).c_str(), "r");
        ASSERT_NE(file, nullptr);
        const FieldResult result = readFieldFile(t.field, file, limits);
        // The test opened this file and closes it here, so the reader must leave a file passed to
        // it open; closing it there as well would close it twice.
        std::fclose(file);
        EXPECT_EQ(result.ok, c.ok) << c.content;
        if (c.ok) {
            EXPECT_EQ(t.field.vectors.columns(), 11) << c.content;
        } else {
            EXPECT_EQ(result.message, kBadFileFormat) << c.content;
            EXPECT_TRUE(FieldSnapshot(t.field) == before) << c.content;
        }
        // The same content read by path, under the default limits, must succeed. This shows that
        // the lowered limit alone caused the refusals, and that a field which has refused a file
        // can still take one.
        EXPECT_TRUE(readFieldFile(t.field, folder.file("default.txt", c.content).c_str()).ok)
            << c.content;
    }
}

TEST(FieldFile, MissingFileIsReportedAndChangesNothing) {
    ScratchFolder folder;
    TestField t;
    const FieldSnapshot before(t.field);
    const std::string path = (folder.path() / "absent.txt").string();
    const FieldResult result = readFieldFile(t.field, path.c_str());
    EXPECT_FALSE(result.ok);
    // A file that cannot be opened is reported with the system's own error text rather than as a
    // bad format, so these strings depend on the platform's C library.
    EXPECT_EQ(result.message, "No such file or directory");
    EXPECT_TRUE(FieldSnapshot(t.field) == before);
    // On Linux a directory can be opened for reading and the error comes with the first read. A
    // reader that checked only the opening would take it for an empty file.
    EXPECT_EQ(readFieldFile(t.field, folder.path().c_str()).message, "Is a directory");
    EXPECT_TRUE(FieldSnapshot(t.field) == before);
}

// The largest counts the file allows need some 18 GB: refused with the reason, and
// the field keeps everything, colours included.
// A grid beyond the point limit is a malformed file, refused before any allocation.
TEST(FieldFile, GridBeyondThePointLimitLeavesTheField) {
    QUIVERA_SKIP_WITHOUT_ADDRESS_CAP();
    ScratchFolder folder;
    TestField t;
    const FieldSnapshot before(t.field);
    // Each count is the largest allowed for one axis, so the separate range checks pass. The grid
    // has 32768 * 32768 = 1073741824 points, 64 times the limit of 16777216. The C0, level count
    // and two colours are valid, which leaves the size as the only fault.
    const std::string path = folder.file("huge.txt", "32767 32767 0.5 1 1 2 3 4 5 6");
    // Declared outside the block so that it outlives the cap, whose scope covers just the read and
    // not the comparisons and messages after it.
    FieldResult result;
    {
        AddressSpaceCap cap;
        // Without a working cap the test would not show that the refusal comes without a huge
        // allocation, so it stops here.
        ASSERT_TRUE(cap.active());
        result = readFieldFile(t.field, path.c_str());
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "bad file format");
    // The detail speaks of points, one more than the intervals along each axis, hence 32768 where
    // the file says 32767.
    EXPECT_EQ(result.detail,
              "line 1: a grid of 32768 x 32768 points is too large (at most 16777216 points)");
    EXPECT_TRUE(FieldSnapshot(t.field) == before);
}

}  // namespace
}  // namespace quivera::test
