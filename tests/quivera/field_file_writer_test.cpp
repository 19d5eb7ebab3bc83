// Saving field files: the plain format's numbers exactly, the section of the
// parameters after them, reading both back, refusing a bad section, and replacing a
// file only whole.

#include "quivera/field/field_file_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <limits>
#include <string>
#include <vector>

#include "quivera/field/field_file.h"
#include "quivera/field/field_file_section.h"
#include "quivera/field/parameters.h"
#include "quivera/field/resample.h"
#include "tests/quivera/field_test_support.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/temp_dir.h"

namespace quivera::test {
namespace {

// Takes a vector field through its saved form and back. The tests fill a TestField, turn it into
// text with fieldFileText or into a file with writeFieldFile, and read that into a second field,
// which starts from the defaults so that a value lost on the way shows. Reading goes through
// readFieldFile, or through parseFieldFile and then parseFieldSection on the same open stream;
// that order matters, because the second continues where the first stopped. Listings of the
// scratch folder show what a save leaves behind.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator has no fixed order; sorting lets callers compare with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// A field unlike the default in every parameter: new formulas, domain, grid, level
// count, arrow head, probability, C0 beyond the plain format's range and a legend
// width only the preview can give (12.5 %).
void changeEverything(VectorField& field) {
    // Starts from the field's present values, so that whatever is not set below stays valid.
    ParameterValues v = readParameterTexts(parameterTextsOf(field), true, true);
    v.xFunction = "sin(x * 3) + y";
    // The blanks and the tab belong to the text: expectSameParameters compares formulas as
    // strings, so trimming on the way would fail.
    v.yFunction = "  cos(y)\t- x ";
    v.xMin = -1.25f;
    v.xMax = 2.5f;
    // 0.1 and, below, 1/3 have no exact binary form, so the text must carry enough digits to give
    // back the very same float.
    v.yMin = 0.1f;
    v.yMax = 3.0e7f;
    v.ySteps = 7;
    v.xSteps = 11;
    v.c0 = 2.75f;
    v.arrowDx = 0.35f;
    v.arrowDy = 1.0f / 3.0f;
    v.probability = 0.625f;
    v.levelCount = 4;
    ASSERT_TRUE(applyParameters(field, v).ok);
    // Set on the field itself, after the other values are applied; 12.5 percent becomes the
    // fraction 0.125.
    field.legendFraction = legendFractionOf(12.5);
}

// Reals are compared exactly, without a tolerance, because a saved number must read back as the
// same float. A NaN never equals itself, so the fields passed in must have no NaN magnitudes.
void expectSameParameters(const VectorField& a, const VectorField& b) {
    EXPECT_EQ(a.xFormula, b.xFormula);
    EXPECT_EQ(a.yFormula, b.yFormula);
    EXPECT_EQ(a.xProgramLength, b.xProgramLength);
    EXPECT_EQ(a.yProgramLength, b.yProgramLength);
    EXPECT_EQ(a.xMin, b.xMin);
    EXPECT_EQ(a.xMax, b.xMax);
    EXPECT_EQ(a.yMin, b.yMin);
    EXPECT_EQ(a.yMax, b.yMax);
    EXPECT_EQ(a.xSteps, b.xSteps);
    EXPECT_EQ(a.ySteps, b.ySteps);
    EXPECT_EQ(a.c0, b.c0);
    EXPECT_EQ(a.levelCount, b.levelCount);
    EXPECT_EQ(a.colors, b.colors);
    EXPECT_EQ(a.arrowDx, b.arrowDx);
    EXPECT_EQ(a.arrowDy, b.arrowDy);
    EXPECT_EQ(a.probability, b.probability);
    EXPECT_EQ(a.legendFraction, b.legendFraction);
    // The same programs on the same grid: the same vectors everywhere.
    ASSERT_EQ(a.magnitudes.rows(), b.magnitudes.rows());
    // The sizes of a index b as well, which is why a difference in rows ends the helper before
    // this loop.
    for (int i = 0; i < a.magnitudes.rows(); ++i) {
        for (int j = 0; j < a.magnitudes.columns(); ++j)
            EXPECT_EQ(a.magnitudes[i][j], b.magnitudes[i][j]) << i << ", " << j;
    }
}

TEST(FieldFileWriter, PlainNumbersFirstThenTheSection) {
    TestField t;
    VectorField& f = t.field;
    // Two levels go with three colours, one more than the count. Both are set directly, which is
    // enough because only the text is looked at.
    f.levelCount = 2;
    f.colors = {gdi::rgb(0, 0, 0), gdi::rgb(255, 0, 0), gdi::rgb(0, 0, 255)};
    // The whole text is compared, so order and spacing are fixed too: intervals in x then y, C0,
    // the level count, the colours, then the section. C0 is 0.75, which the plain part can hold,
    // so no c0 entry appears.
    EXPECT_EQ(fieldFileText(f),
              "30 20\n0.75\n2\n0 0 0\n255 0 0\n0 0 255\n"
              "quivera-parameters 1\n"
              "x-function - (y - 0.5) * abs(sin(3 * arctg((y - 0.5) / (x - 0.51))))\n"
              "y-function (x - 0.5) * abs(cos(2 * arctg((y - 0.5) / (x - 0.51))))\n"
              "domain 0 1 0 1\n"
              "arrow-head 0.3 0.15\n"
              "probability 1\n"
              "legend-width 5\n"
              "end\n");
}

// C0 outside (0, 1] goes into the section and item 3 holds 1; inside, the section has none.
TEST(FieldFileWriter, C0OutsideThePlainRangeGoesIntoTheSection) {
    TestField t;
    // 1 is the border and still belongs to the plain part. With 1.5, item 3 reads 1 and the
    // section gets the line "c0 1.5".
    const struct {
        float c0;
        const char* item3;
        bool inSection;
    } cases[] = {{0.2f, "\n0.2\n", false},
                 {1.0f, "\n1\n", false},
                 {1.5f, "\n1\n", true},
                 {3.0f, "\n1\n", true},
                 {1e-5f, "\n1e-05\n", false}};
    for (const auto& c : cases) {
        t.field.c0 = c.c0;
        const std::string text = fieldFileText(t.field);
        // "30 20" takes characters 0 to 4, so item 3 starts with the line break at 5. The breaks
        // on both sides make the whole number count: "1.5" would not pass for "1".
        EXPECT_EQ(text.substr(5, std::string(c.item3).size()), c.item3) << c.c0;
        EXPECT_EQ(text.find("\nc0 " + shortestRealText(c.c0) + "\n") != std::string::npos,
                  c.inSection)
            << c.c0;
    }
}

// The legend width is written as the shortest text that gives back the same fraction, in
// the form of the other reals ("100", not "1e+02"), and read back as that fraction.
TEST(FieldFileWriter, LegendWidthInItsShortestForm) {
    ScratchFolder folder;
    const struct {
        double percent;
        const char* line;
    } cases[] = {{100, "legend-width 100\n"},
                 {12.5, "legend-width 12.5\n"},
                 {0, "legend-width 0\n"},
                 {1e-5, "legend-width 1e-05\n"},
                 {33.3, "legend-width 33.3\n"}};
    for (const auto& c : cases) {
        TestField saved;
        // The field keeps a fraction, not the percentage: 33.3 is stored as about 0.333, and the
        // writer must still arrive at "33.3" without stray digits.
        saved.field.legendFraction = legendFractionOf(c.percent);
        EXPECT_NE(fieldFileText(saved.field).find(c.line), std::string::npos) << c.percent;
        const std::string path = (folder.path() / "w.txt").string();
        // The cases share one file name; removing the last file makes each save create a new one.
        // On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove(path);
        ASSERT_TRUE(writeFieldFile(saved.field, path).ok);
        // A new field has a width of 5 percent, which none of the cases uses, so an entry that was
        // not read would be noticed.
        TestField opened;
        ASSERT_TRUE(readFieldFile(opened.field, path.c_str()).ok);
        EXPECT_EQ(opened.field.legendFraction, saved.field.legendFraction) << c.percent;
    }
}

TEST(FieldFileWriter, SaveThenOpenGivesBackEveryParameter) {
    ScratchFolder folder;
    TestField saved;
    changeEverything(saved.field);
    const std::string path = (folder.path() / "field.txt").string();
    ASSERT_TRUE(writeFieldFile(saved.field, path).ok);

    TestField opened;
    const FieldResult result = readFieldFile(opened.field, path.c_str());
    ASSERT_TRUE(result.ok) << result.message;
    expectSameParameters(opened.field, saved.field);
    // The comparison above would pass if both fields held the same wrong fraction; the literal
    // ties 12.5 percent to 0.125.
    EXPECT_EQ(opened.field.legendFraction, 0.125f);
}

// The shortest text of a subnormal domain end ("1e-45") reads back as the same float.
TEST(FieldFileWriter, SubnormalDomainReadsBack) {
    TestField saved;
    ParameterValues v = readParameterTexts(parameterTextsOf(saved.field), false, false);
    // The smallest positive float, about 1.4e-45, for which the single digit of "1e-45" is enough.
    // Number conversions may report underflow for such values, and the reader must not take that
    // for a bad number.
    v.xMin = std::numeric_limits<float>::denorm_min();
    v.xMax = 1e-31f;
    v.yMin = -1e-40f;
    v.yMax = 1e30f;
    ASSERT_TRUE(applyParameters(saved.field, v).ok);
    const std::string text = fieldFileText(saved.field);
    // Checked before reading, so that the rest of the test is known to run on these short forms.
    ASSERT_NE(text.find("domain 1e-45 1e-31 -1e-40 1e+30\n"), std::string::npos) << text;

    ScratchFolder folder;
    TestField opened;
    const FieldResult result = readFieldFile(opened.field, folder.file("f.txt", text).c_str());
    ASSERT_TRUE(result.ok) << result.message << ": " << result.detail;
    expectSameParameters(opened.field, saved.field);
}

// Formulas keep blanks at both ends, tabs, backslashes and line breaks.
TEST(FieldFileWriter, FormulaTextsSurviveExactly) {
    TestField t;
    for (const std::string& formula : {std::string(" x "), std::string("x\t+\ty"),
                                       std::string("x\\y\n\r\x7f"
                                                   "end"),
                                       std::string(4095, 'x')}) {
        // Put straight into the field, since a text with a backslash or a line break is no valid
        // formula. For the same reason the file is read with the two parsers and not with
        // readFieldFile, which would refuse the formula.
        t.field.xFormula = formula;
        const std::string text = fieldFileText(t.field);
        ScratchFolder folder;
        std::FILE* file = std::fopen(folder.file("f.txt", text).c_str(), "r");
        ASSERT_NE(file, nullptr);
        FieldFileContents contents;
        // Must come first: it leaves the stream just after the colours, where the section begins.
        ASSERT_TRUE(parseFieldFile(file, contents).ok);
        FieldSection section;
        std::string why;
        EXPECT_TRUE(parseFieldSection(file, section, why)) << why;
        std::fclose(file);
        // A file without a section also parses, so success alone does not show that one was found.
        EXPECT_TRUE(section.present);
        EXPECT_EQ(section.xFormula, formula);
    }
}

// Any reader of the plain format stops after the colours: cut there, the file still
// reads, and what the section carried keeps the values the field had.
TEST(FieldFileWriter, SavedFileReadsWithTheSectionRemoved) {
    ScratchFolder folder;
    TestField saved;
    changeEverything(saved.field);
    saved.field.c0 = 0.4f;  // within the plain range: item 3 carries it
    const std::string text = fieldFileText(saved.field);
    // Keeps everything before the marker, including the line break after the last colour.
    const std::string plain = text.substr(0, text.find(kFieldSectionMarker));

    TestField opened;
    ASSERT_TRUE(readFieldFile(opened.field, folder.file("plain.txt", plain).c_str()).ok);
    EXPECT_EQ(opened.field.xSteps, 11);
    EXPECT_EQ(opened.field.ySteps, 7);
    EXPECT_EQ(opened.field.c0, 0.4f);
    EXPECT_EQ(opened.field.levelCount, 4);
    EXPECT_EQ(opened.field.colors, saved.field.colors);
    // Formula, domain and legend width stood only in the section, so from here on the defaults of
    // the new field are expected, not the saved values.
    EXPECT_EQ(opened.field.xFormula, kDefaultXFormula);
    EXPECT_EQ(opened.field.xMax, kDefaultXMax);
    EXPECT_EQ(opened.field.legendFraction, kDefaultLegendFraction);
}

// A section that does not read, or that the dialog's OK would refuse, refuses the whole
// file and leaves the field as it was.
struct BadSection {
    const char* why;
    const char* from;    // this text of a saved default field...
    const char* to;      // ...becomes this
    const char* reason;  // what the section's reader or the dialog's checks say
};

// What the section's reader says, or else what its checks say.
std::string sectionReason(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return "cannot open";
    FieldFileContents contents;
    FieldSection section;
    std::string why;
    if (!parseFieldFile(file, contents).ok)
        why = "plain part refused";
    else if (parseFieldSection(file, section, why)) {
        // Reached only when the section parses; otherwise the parser's own reason stays in why.
        // "domain 0 1e39" stops at the parser, while "domain 2 1" parses and is refused by the
        // check.
        CheckedFormulas formulas;
        why = checkFieldSection(section, contents, formulas).message;
    }
    std::fclose(file);
    return why;
}

class RefusedSection : public testing::TestWithParam<BadSection> {};

TEST_P(RefusedSection, BadFileFormatAndFieldUnchanged) {
    const BadSection& c = GetParam();
    TestField t;
    std::string text = fieldFileText(t.field);
    const std::size_t at = text.find(c.from);
    // Stops if an entry no longer occurs in the saved text; replacing at npos would throw.
    ASSERT_NE(at, std::string::npos) << c.why;
    text.replace(at, std::string(c.from).size(), c.to);

    ScratchFolder folder;
    TestField opened;
    // A domain not the saved one, so that a partial read would show.
    ASSERT_TRUE(resample(opened.field, 30, 20, 0, 7, 0, 1, 1).ok);
    // Taken after the domain is changed. It also holds the address of the vectors and the state of
    // the generator, so rebuilding the grid or drawing new random numbers would show even if the
    // values came out equal.
    const FieldSnapshot before(opened.field);
    const std::string path = folder.file("bad.txt", text);
    // Makes sure that the file is refused for the intended reason and not for some other fault in
    // the edited text.
    EXPECT_EQ(sectionReason(path), c.reason) << c.why;
    const FieldResult result = readFieldFile(opened.field, path.c_str());
    EXPECT_FALSE(result.ok) << c.why;
    EXPECT_EQ(result.message, kBadFileFormat) << c.why;
    EXPECT_TRUE(FieldSnapshot(opened.field) == before) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, RefusedSection,
    testing::Values(
        BadSection{"another version", "quivera-parameters 1", "quivera-parameters 2",
                   "line 1 of the parameters: \"quivera-parameters 1\" expected"},
        BadSection{"no end", "end\n", "", "line 8 of the parameters: the file ends before \"end\""},
        BadSection{"unknown entry", "end\n", "colour 1\nend\n",
                   "line 8 of the parameters: unknown entry \"colour\""},
        BadSection{"entry twice", "probability 1\n", "probability 1\nprobability 1\n",
                   "line 7 of the parameters: \"probability\" given twice"},
        BadSection{"entry missing", "arrow-head 0.3 0.15\n", "",
                   "line 7 of the parameters: no \"arrow-head\" before \"end\""},
        BadSection{"a after b", "domain 0 1", "domain 2 1", "bad value for a and b"},
        BadSection{"d below c", "domain 0 1 0 1", "domain 0 1 0 -1", "bad value for c and d"},
        BadSection{"infinite domain", "domain 0 1", "domain 0 1e39",
                   "line 4 of the parameters: \"domain\" needs four numbers"},
        BadSection{"domain short of a number", "domain 0 1 0 1", "domain 0 1 0",
                   "line 4 of the parameters: \"domain\" needs four numbers"},
        BadSection{"domain not a number", "domain 0 1 0 1", "domain 0 1 0 one",
                   "line 4 of the parameters: \"domain\" needs four numbers"},
        BadSection{"X function that does not translate", "x-function -", "x-function sin( -",
                   "bad function for X"},
        BadSection{"Y function that does not run", "y-function (x", "y-function x y (x",
                   "bad function for Y"},
        BadSection{"a zero byte, which would end the formula early", "x-function -",
                   "x-function x\\x00 -",
                   "line 2 of the parameters: a formula holds no zero byte (\"\\x00\")"},
        BadSection{"bad escape", "x-function -", "x-function \\n -",
                   "line 2 of the parameters: a backslash stands for \"\\\\\" or \"\\xHH\" only"},
        BadSection{"dx above 1", "arrow-head 0.3", "arrow-head 2", "bad value for dx"},
        BadSection{"dy below 0", "arrow-head 0.3 0.15", "arrow-head 0.3 -0.1", "bad value for dx"},
        BadSection{"probability above 1", "probability 1", "probability 1.5",
                   "bad value for probability"},
        BadSection{"legend width 150", "legend-width 5", "legend-width 150",
                   "bad value for probability"},
        BadSection{"legend width nan", "legend-width 5", "legend-width nan",
                   "line 7 of the parameters: \"legend-width\" needs one number"},
        BadSection{"C0 of the section below the dialog's range", "end\n", "c0 0.2\nend\n",
                   "bad value for C0"},
        BadSection{"C0 of the section above it", "end\n", "c0 3.5\nend\n", "bad value for C0"}));

// A formula longer than the limit is refused as the dialog's OK refuses it, with the
// reason in the file's message; never cut to its first 4095 characters.
TEST(FieldFileWriter, AFormulaLongerThanTheLimitIsRefused) {
    ScratchFolder folder;
    TestField t;
    std::string text = fieldFileText(t.field);
    const std::string from = "x-function ";
    text.insert(text.find(from) + from.size(), "x" + std::string(4100, ' ') + "+100 + ");
    TestField opened;
    const FieldSnapshot before(opened.field);
    const FieldResult result = readFieldFile(opened.field, folder.file("long.txt", text).c_str());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, kBadFileFormat);
    EXPECT_EQ(result.detail.rfind("the parameters: bad function for X: the formula is longer than "
                                  "4095 characters: it has ",
                                  0),
              0u)
        << result.detail;
    EXPECT_TRUE(FieldSnapshot(opened.field) == before);
}

// After "end", and after text that is no section at all, anything goes.
TEST(FieldFileWriter, WhatFollowsIsIgnored) {
    ScratchFolder folder;
    TestField t;
    // Marks whether the section was read: 4 if it was, the default if not.
    t.field.xMax = 4.0f;
    const std::string text = fieldFileText(t.field);
    TestField opened;
    ASSERT_TRUE(readFieldFile(opened.field, folder.file("a.txt", text + "more\n").c_str()).ok);
    EXPECT_EQ(opened.field.xMax, 4.0f);
    // The line added to this part begins with the marker's letters but goes on with an X. It must
    // count as no section, not as a faulty one.
    const std::string plain = text.substr(0, text.find(kFieldSectionMarker));
    TestField other;
    ASSERT_TRUE(
        readFieldFile(other.field, folder.file("b.txt", plain + "quivera-parametersX 1\n").c_str())
            .ok);
    EXPECT_EQ(other.field.xMax, kDefaultXMax);
}

TEST(FieldFileWriter, ReplacesAnOldFileKeepingItsPermissions) {
    ScratchFolder folder;
    TestField t;
    const std::string path = folder.file("field.txt", "old");
    // Unlike the modes new files usually get, 0644 or 0600, so finding it again means it was
    // carried over from the old file.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(writeFieldFile(t.field, path).ok);
    EXPECT_EQ(readFile(path), fieldFileText(t.field));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type, which st_mode holds together with the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"field.txt"});
}

TEST(FieldFileWriter, ThroughALinkTheFileItPointsToIsReplaced) {
    ScratchFolder folder;
    TestField t;
    const std::string target = folder.file("target.txt", "old");
    const std::string link = (folder.path() / "link.txt").string();
    std::filesystem::create_symlink("target.txt", link);
    ASSERT_TRUE(writeFieldFile(t.field, link).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(target), fieldFileText(t.field));

    // A link whose target is not there yet: the target is made, the link stays.
    const std::string dangling = (folder.path() / "dangling.txt").string();
    std::filesystem::create_symlink("new.txt", dangling);
    ASSERT_TRUE(writeFieldFile(t.field, dangling).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(readFile((folder.path() / "new.txt").string()), fieldFileText(t.field));
}

// A write that fails half-way (the file-size limit cuts it short) leaves the old file
// as it was and no temporary file behind; so does a target that cannot be replaced.
TEST(FieldFileWriter, AFailedWriteLeavesTheOldFileAndNothingElse) {
    ScratchFolder folder;
    TestField t;
    const std::string path = folder.file("field.txt", "old content");
    FieldResult result;
    {
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // instead, so it must be set before the limit is lowered.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Sixteen bytes are far fewer than the text, so the write starts and then fails. Only the
        // soft limit changes, which allows raising it again afterwards.
        small.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        result = writeFieldFile(t.field, path);
        // The limit holds for the whole process, test output to a file included, so it is lifted
        // before the result is checked.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "cannot write '" + path + "': File too large");
    EXPECT_EQ(readFile(path), "old content");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"field.txt"});

    // A folder cannot be replaced by a file, so this save fails at the target and not for lack of
    // room.
    const std::string folderPath = (folder.path() / "a folder").string();
    std::filesystem::create_directory(folderPath);
    EXPECT_FALSE(writeFieldFile(t.field, folderPath).ok);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"a folder", "field.txt"}));
    EXPECT_FALSE(writeFieldFile(t.field, (folder.path() / "no/such/folder.txt").string()).ok);
}

// The toolkit switches to the user's locale; the file keeps "." as its decimal point.
TEST(FieldFileWriter, RoundTripUnderACommaDecimalLocale) {
    ScratchFolder folder;
    TestField saved;
    changeEverything(saved.field);
    const std::string path = (folder.path() / "field.txt").string();
    TestField opened;
    // Results are kept here and checked after the block, so that the comparisons run in the usual
    // locale again.
    bool written = false;
    bool read = false;
    {
        const ScopedLocale comma("de_DE.UTF-8");
        // Without the locale installed the test would prove nothing, so it fails instead of
        // passing.
        ASSERT_TRUE(comma.active());
        written = writeFieldFile(saved.field, path).ok;
        read = readFieldFile(opened.field, path.c_str()).ok;
    }
    ASSERT_TRUE(written);
    ASSERT_TRUE(read);
    expectSameParameters(opened.field, saved.field);
    // The formulas have no comma of their own, so one found here could only come from a number
    // such as "0,35".
    EXPECT_EQ(readFile(path).find(','), std::string::npos);
}

}  // namespace
}  // namespace quivera::test
