// Number-to-text rule: decimals by magnitude, exact ties away from zero,
// sign, padding and the out-of-range texts.
#include "data/format_real.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

struct FormatCase {
    double value;
    const char* text;
};

TEST(FormatReal, FixedCases) {
    // clang-format off
    const FormatCase cases[] = {
        {0.0, " 0.0000"},
        {-0.0, " 0.0000"},
        {1.5, " 1.5000"},
        {-1.5, "-1.5000"},
        {-0.00001, "-0.0000"},
        {9.99994, " 9.9999"},
        {9.99996, "10.0000"},
        {-9.99996, "-10.0000"},
        {10.0, " 10.000"},
        {99.9996, "100.000"},
        {-99.9996, "-100.000"},
        {380.0, " 380.00"},
        {1500.0, " 1500.0"},
        {-9999.96, "-10000.0"},
        {12345.4, "  12345"},
        {-12345.6, " -12346"},
        {99999.5, " 100000"},
        {-99999.4, " -99999"},
        {100000.0, " \xF2" "100K"},
        {-100000.0, " \xF2" "100K"},
        {1e300, " \xF2" "100K"},
        {std::numeric_limits<double>::denorm_min(), " 0.0000"},
    };
    // clang-format on
    for (const FormatCase& c : cases) EXPECT_EQ(formatReal(c.value), c.text) << c.value;
}

// Values that the binary format holds exactly and that lie halfway between two
// neighbours of the last decimal: half-even rounding would go the other way in
// every case.
TEST(FormatReal, ExactTiesRoundAwayFromZero) {
    const FormatCase cases[] = {
        {1.03125, " 1.0313"}, {-1.03125, "-1.0313"}, {10.0625, " 10.063"}, {-10.0625, "-10.063"}, {100.125, " 100.13"},
        {1000.25, " 1000.3"}, {-1000.25, "-1000.3"}, {10000.5, "  10001"}, {12344.5, "  12345"},  {-12344.5, " -12345"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(formatReal(c.value), c.text) << c.value;
}

TEST(FormatReal, NeighboursOfATieRoundToTheNearerSide) {
    EXPECT_EQ(formatReal(std::nextafter(1.03125, 0.0)), " 1.0312");
    EXPECT_EQ(formatReal(std::nextafter(1.03125, 2.0)), " 1.0313");
    EXPECT_EQ(formatReal(std::nextafter(-12344.5, 0.0)), " -12344");
    EXPECT_EQ(formatReal(std::nextafter(-12344.5, -1e6)), " -12345");
}

TEST(FormatReal, NonFiniteValuesGiveAPlaceholder) {
    EXPECT_EQ(formatReal(std::numeric_limits<double>::quiet_NaN()), "  ?????");
    EXPECT_EQ(formatReal(std::numeric_limits<double>::infinity()), "  ?????");
    EXPECT_EQ(formatReal(-std::numeric_limits<double>::infinity()), "  ?????");
}

// Reference by another road: the exact decimal expansion of the double (glibc
// prints it in full with enough digits), rounded half up on its digits.
std::string referenceText(double x, int decimals) {
    char exact[64];
    std::snprintf(exact, sizeof exact, "%.40f", std::fabs(x));
    std::string digits(exact);
    const std::size_t point = digits.find('.');
    const bool roundUp = digits[point + 1 + decimals] >= '5';
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, decimals);
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i];
    }
    std::string text = kept.substr(0, kept.size() - decimals);
    if (decimals > 0) text += "." + kept.substr(kept.size() - decimals);
    if (x < 0) text.insert(text.begin(), '-');
    if (text.size() < 7) text.insert(0, 7 - text.size(), ' ');
    return text;
}

// Random values of every decimals class, both arbitrary doubles and dyadic
// ones (multiples of 1/256), among which exact ties are frequent.
TEST(FormatReal, AgreesWithExactDecimalExpansionOverEveryClass) {
    std::mt19937_64 generator(20240611);
    std::bernoulli_distribution negative(0.5);
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const double upper = std::pow(10.0, 5 - decimals);
        const double lower = decimals == 4 ? 0.0 : upper / 10;
        std::uniform_real_distribution<double> magnitude(lower, upper);
        for (int i = 0; i < 20000; ++i) {
            double x = magnitude(generator);
            if (i % 2 == 1) x = std::max(lower, std::floor(x * 256) / 256);
            if (negative(generator)) x = -x;
            ASSERT_EQ(formatReal(x), referenceText(x, decimals)) << x;
        }
    }
}

}  // namespace
