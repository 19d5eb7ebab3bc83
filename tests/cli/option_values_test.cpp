/*
 * Each reader takes an option's text and a reference to the result, and returns an empty string on
 * success or the whole error message on failure, so the tests check both the returned text and the
 * variable. The level and band tests read good values first, so that the refusals after them can
 * be seen to leave the last accepted value alone. The last test runs the programs themselves and
 * expects the same --size wording on their standard error.
 */
#include "platform/cli/option_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"

// The options several programs take are read once: one message for one mistake.
namespace cli {
namespace {

TEST(OptionValues, SizeWithinTheSurfaceLimits) {
    const std::string expected =
        "(expected W,H with each side 1 to 16384 and at most 40000000 pixels in all)";
    // The pixel limit falls between two neighbouring heights: 16384 x 2441 is 39993344 pixels and
    // passes, 16384 x 2442 is 40009728 and does not, though both sides are in range.
    const struct {
        const char* value;
        bool ok;
        gdi::Size size;
    } cases[] = {
        {"1,1", true, {1, 1}},     {"16384,2441", true, {16384, 2441}},
        {"16384,2442", false, {}}, {"16385,1", false, {}},
        {"0,0", false, {}},        {"-1,5", false, {}},
        {"800x600", false, {}},    {"800,", false, {}},
        {" 800,600", false, {}},   {"99999999999,1", false, {}},
    };
    for (const auto& c : cases) {
        // No case holds 7,9, so a success that stores nothing and a failure that stores something
        // both show.
        gdi::Size size{7, 9};
        const std::string wrong = readSize(c.value, size);
        if (c.ok) {
            EXPECT_EQ(wrong, "") << c.value;
            EXPECT_EQ(size, c.size) << c.value;
        } else {
            EXPECT_EQ(wrong,
                      "invalid value for --size: '" + std::string(c.value) + "' " + expected);
            EXPECT_EQ(size, (gdi::Size{7, 9})) << c.value << ": changed on failure";
        }
    }
}

TEST(OptionValues, LevelsUpToTheProgramsLimit) {
    int levels = 3;
    EXPECT_EQ(readLevels("1", 10, levels), "");
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(readLevels("10", 10, levels), "");
    EXPECT_EQ(levels, 10);
    // The upper bound in the message is the limit passed in, here 10, so 11 is the first value too
    // many.
    for (const char* wrong : {"0", "11", "2.5", "-1", "x", ""}) {
        EXPECT_EQ(readLevels(wrong, 10, levels), "invalid value for --levels: '" +
                                                     std::string(wrong) +
                                                     "' (expected a whole number from 1 to 10)");
        EXPECT_EQ(levels, 10);
    }
}

TEST(OptionValues, BandFromOne) {
    int band = 5;
    EXPECT_EQ(readBand("1", band), "");
    EXPECT_EQ(band, 1);
    // The largest 32-bit int is accepted, and one more has to be refused rather than wrap to a
    // negative number.
    EXPECT_EQ(readBand("2147483647", band), "");
    EXPECT_EQ(band, 2147483647);
    for (const char* wrong : {"0", "-2", "2147483648", "1.0", "x"}) {
        EXPECT_EQ(readBand(wrong, band), "invalid value for --band: '" + std::string(wrong) +
                                             "' (expected a band number from 1)");
        EXPECT_EQ(band, 2147483647);
    }
}

// The three programs word a bad --size alike, after their own names.
TEST(OptionValues, EveryProgramRefusesABadSizeWithTheSameMessage) {
    const std::string message =
        ": invalid value for --size: '0,0' (expected W,H with each side 1 to 16384 and at "
        "most 40000000 pixels in all)\n";
    for (const char* program : {"terrava", "isoline", "quivera"}) {
        const ProgramResult run =
            runProgram(programPath(program), {"--size", "0,0", "--export", "never.png"});
        EXPECT_EQ(run.status, 2) << program;
        EXPECT_EQ(run.err, program + message + "Try '" + program + " --help'.\n");
        EXPECT_EQ(run.out, "") << program;
    }
}

}  // namespace
}  // namespace cli
