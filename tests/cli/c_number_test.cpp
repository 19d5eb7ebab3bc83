#include "platform/cli/c_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

// Numbers read in the C locale even when the process runs in a locale whose
// decimal point is a comma, as it does under the window toolkit.
namespace cli {
namespace {

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because a later setlocale() call may overwrite the text this
        // pointer refers to.
        previous_ = std::setlocale(LC_ALL, nullptr);
        // A failure here keeps the test body from running, but TearDown() still runs, so previous_
        // must be set before this point.
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the de_DE.UTF-8 locale is missing (Debian's locales-all provides it)";
        // If the locale wrote a point, the tests would pass even for a reader that follows the
        // locale.
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_F(CommaLocale, PrefixReadersUseThePoint) {
    const char* end = nullptr;
    // Leading blanks are skipped, and end is left at the first character that is not part of the
    // number.
    EXPECT_EQ(readRealPrefix("  0.5rest", &end), 0.5);
    EXPECT_STREQ(end, "rest");
    EXPECT_EQ(readSinglePrefix("0,5", &end), 0.0f);  // a comma ends the number
    EXPECT_STREQ(end, ",5");
    EXPECT_EQ(readSinglePrefix("1.1"), 1.1f);
    EXPECT_EQ(readIntegerPrefix("-42x", &end), -42);
    EXPECT_STREQ(end, "x");
    EXPECT_EQ(readRealLikeAtof("2.25e1"), 22.5);
    EXPECT_EQ(readRealLikeAtof("abc"), 0.0);
    EXPECT_EQ(readIntegerLikeAtoi("99999999999"), 2147483647);
    // Values out of range are held at the limits of int. The lowest is written as a difference
    // because 2147483648 does not fit an int.
    EXPECT_EQ(readIntegerLikeAtoi("-99999999999"), -2147483647 - 1);
    float f = 0;
    // This reader takes no exponent: it stops at the e and gives 12.5, not 12500. It also needs a
    // digit, so a lone point is refused.
    EXPECT_TRUE(readDecimalPrefix("12.5e3", f));
    EXPECT_EQ(f, 12.5f);
    EXPECT_FALSE(readDecimalPrefix(".", f));
}

TEST_F(CommaLocale, WholeTextReaders) {
    double d = -1;
    EXPECT_TRUE(parseReal("-0.125", d));
    EXPECT_EQ(d, -0.125);
    for (const char* bad : {"", " 1", "1 ", "0,5", "1e999", "nan", "inf", "1x", "--1"}) {
        // Set again for each text, so that a 7 afterwards proves the refused text left the output
        // alone.
        d = 7;
        EXPECT_FALSE(parseReal(bad, d)) << bad;
        EXPECT_EQ(d, 7) << bad;
    }
    float f = 0;
    EXPECT_TRUE(parseSingle("0.1", f));
    EXPECT_EQ(f, 0.1f);
    EXPECT_FALSE(parseSingle("1e39", f));  // beyond float
    // Below the normal range a real is read as the subnormal or zero it rounds to, the
    // way the shortest text of a subnormal float ("1e-45") must read back.
    EXPECT_TRUE(parseSingle("1e-45", f));
    // The smallest subnormal float is about 1.4e-45. The text 1e-45 lies above half of that and
    // rounds up to it, while -1e-50 below rounds to zero.
    EXPECT_EQ(f, std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(parseSingle("-1e-50", f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(parseReal("4.9406564584124654e-324", d));
    EXPECT_EQ(d, std::numeric_limits<double>::denorm_min());
    long n = 0;
    EXPECT_TRUE(parseInteger("-17", n));
    EXPECT_EQ(n, -17);
    EXPECT_FALSE(parseInteger("1.0", n));
    EXPECT_FALSE(parseInteger("99999999999999999999", n));

    // The 9 must be gone after a success, since the list is replaced and not extended, and must
    // still be there after a refusal.
    std::vector<double> values{9};
    EXPECT_TRUE(parseRealList("1.5,-2,3e2", 3, values));
    EXPECT_EQ(values, (std::vector<double>{1.5, -2, 300}));
    for (const char* bad : {"1,2", "1,2,3,4", "1,,3", ",1,2", "1,2,", "1;2;3"}) {
        values = {9};
        EXPECT_FALSE(parseRealList(bad, 3, values)) << bad;
        EXPECT_EQ(values, std::vector<double>{9}) << bad;
    }
    std::vector<long> ints;
    EXPECT_TRUE(parseIntegerList("800,600", 2, ints));
    EXPECT_EQ(ints, (std::vector<long>{800, 600}));
    EXPECT_FALSE(parseIntegerList("800,6.5", 2, ints));
}

}  // namespace
}  // namespace cli
