// Typed text to real: what counts as a number, and what does not.
#include "data/parse_real.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct ParseCase {
    std::string_view text;
    std::optional<double> value;
};

TEST(ParseReal, AcceptsOnlyAWholeDecimalNumber) {
    using std::nullopt;
    const ParseCase cases[] = {
        {"12.5", 12.5},
        {"  7", 7.0},
        {"1E2", 100.0},
        {"1e-3", 1e-3},
        {"+4", 4.0},
        {"-2.25", -2.25},
        {"0", 0.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"5.e2", 500.0},
        {"1E+02", 100.0},
        {"0.1", 0.1},
        {"12,5", nullopt},
        {"12 ", nullopt},
        {"1\b", nullopt},
        {"\t5", nullopt},
        {"", nullopt},
        {"   ", nullopt},
        {"-", nullopt},
        {"+", nullopt},
        {".", nullopt},
        {"-.", nullopt},
        {".e5", nullopt},
        {"1e", nullopt},
        {"1e+", nullopt},
        {"1e2.5", nullopt},
        {"1.2.3", nullopt},
        {"--5", nullopt},
        {"+-5", nullopt},
        {"- 5", nullopt},
        {"inf", nullopt},
        {"nan", nullopt},
        {"0x10", nullopt},
        {"1e999", nullopt},
        {"-1e999", nullopt},
        {"1e-999", nullopt},
        {std::string_view("5\0", 2), nullopt},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(parseReal(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
