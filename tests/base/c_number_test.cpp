#include "platform/base/c_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// Numbers read in the C locale even when the process runs in a locale whose
// decimal point is a comma, as it does under the window toolkit.
namespace base {
namespace {

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the de_DE.UTF-8 locale is missing (Debian's locales-all provides it)";
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_F(CommaLocale, PrefixReadersUseThePoint) {
    const char* end = nullptr;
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
    EXPECT_EQ(readIntegerLikeAtoi("-99999999999"), -2147483647 - 1);
    float f = 0;
    EXPECT_TRUE(readDecimalPrefix("12.5e3", f));
    EXPECT_EQ(f, 12.5f);
    EXPECT_FALSE(readDecimalPrefix(".", f));
}

TEST_F(CommaLocale, WholeTextReaders) {
    double d = -1;
    EXPECT_TRUE(parseReal("-0.125", d));
    EXPECT_EQ(d, -0.125);
    for (const char* bad : {"", " 1", "1 ", "0,5", "1e999", "nan", "inf", "1x", "--1"}) {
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

    std::vector<float> values{9};
    EXPECT_TRUE(parseSingleList("1.5,-2,3e2", 3, values));
    EXPECT_EQ(values, (std::vector<float>{1.5f, -2.0f, 300.0f}));
    // Each value rounded once from its text, as parseSingle does: not through a double.
    EXPECT_TRUE(parseSingleList("0.1,1.00000005960464477539062500001", 2, values));
    EXPECT_EQ(values, (std::vector<float>{0.1f, 1.00000011920928955078125f}));
    for (const char* bad : {"1,2", "1,2,3,4", "1,,3", ",1,2", "1,2,", "1;2;3", "1,2,1e39"}) {
        values = {9};
        EXPECT_FALSE(parseSingleList(bad, 3, values)) << bad;
        EXPECT_EQ(values, std::vector<float>{9}) << bad;
    }
    std::vector<long> ints;
    EXPECT_TRUE(parseIntegerList("800,600", 2, ints));
    EXPECT_EQ(ints, (std::vector<long>{800, 600}));
    EXPECT_FALSE(parseIntegerList("800,6.5", 2, ints));
}

// The bounded reader gives strtof's value to the bit and stops where it stops, on every form
// (the quick decimal path, std::from_chars and the fallback alike), and never reads at or past
// last.
TEST(SinglePrefixTest, BoundedReaderAgreesWithStrtof) {
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "+0.5",
                                      "  \t12.25xyz",
                                      ".5",
                                      "5.",
                                      ".",
                                      "-.",
                                      "+-1",
                                      "-+1",
                                      "1e",
                                      "1e+",
                                      "1e-3",
                                      "1E5",
                                      "3.4028235e38",
                                      "3.4028236e38",
                                      "1e39",
                                      "-1e39",
                                      "1e-46",
                                      "1e-40",
                                      "1.17549435e-38",
                                      "0x1p-3",
                                      "-0X1P4",
                                      "00x5",
                                      "inf",
                                      "-Infinity",
                                      "nan",
                                      "nan(12)",
                                      "16777217",
                                      "16777216.5",
                                      "0.000000001",
                                      "123456789",
                                      "1234567890",
                                      "0.1234567891",
                                      "99999999.5",
                                      "1,5",
                                      "",
                                      " ",
                                      "abc",
                                      "1.5.5",
                                      "0000000001.1",
                                      "4.9999999e-1",
                                      "8388608.5",
                                      "0.3000000119"};
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-12, 12);
    const char* forms[] = {"%.6f", "%.7g", "%.9g", "%.17g", "%.3f", "%.0f", "%.10f", "%e"};
    char line[64];
    for (int k = 0; k < 20000; ++k) {
        const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        std::snprintf(line, sizeof line, forms[k % 8], v);
        texts.emplace_back(line);
    }
    for (const std::string& text : texts) {
        const char* wantEnd = nullptr;
        const float want = readSinglePrefix(text.c_str(), &wantEnd);
        // Followed by more digits that lie past last.
        const std::string padded = text + "987";
        const char* first = padded.c_str();
        const char* gotEnd = nullptr;
        const float got = readSinglePrefix(first, first + text.size(), &gotEnd);
        ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0) << text;
        ASSERT_EQ(gotEnd - first, wantEnd - text.c_str()) << text;
    }
}

// The writers give what printf gives in the C locale, byte for byte, while the process
// locale writes a comma.
TEST_F(CommaLocale, WritersUseThePointAndMatchPrintf) {
    char commaText[64];
    std::snprintf(commaText, sizeof commaText, "%.2f", 0.5);
    ASSERT_STREQ(commaText, "0,50");

    struct Case {
        double value;
        const char* fixed3;    // "%.3f" in the C locale
        const char* general9;  // "%.9g"
    };
    const Case cases[] = {
        {0.5, "0.500", "0.5"},
        {-0.0004, "-0.000", "-0.00039999999"},
        {1e30, "1000000000000000019884624838656.000", "1.00000002e+30"},
        {0.1f, "0.100", "0.100000001"},
        {123456789.0, "123456789.000", "123456792"},
        {2.5e-7, "0.000", "2.49999999e-07"},
        {-HUGE_VAL, "-inf", "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFixed(c.value, 3), c.fixed3) << c.value;
        EXPECT_EQ(formatGeneral(static_cast<float>(c.value), 9), c.general9) << c.value;
    }
    EXPECT_EQ(formatGeneral(0.1, 17), "0.10000000000000001");
    EXPECT_EQ(formatShortest(0.1), "0.1");
    EXPECT_EQ(formatShortest(0.1f), "0.1");
}

TEST(IntPair, TwoWholeNumbersWithinInt) {
    int a = 7;
    int b = 8;
    EXPECT_TRUE(parseIntPair("-5,40", a, b));
    EXPECT_EQ(a, -5);
    EXPECT_EQ(b, 40);
    for (const char* bad : {"3", "3,4,5", "3,4x", " 3,4", "1.5,2", "1,99999999999", "3,"}) {
        EXPECT_FALSE(parseIntPair(bad, a, b)) << bad;
        EXPECT_EQ(a, -5) << bad;  // left as it was
    }
}

}  // namespace
}  // namespace base
