// Fixed-width number text, built from an integer count of the last kept
// decimal so that the rounding is exact and no locale is involved.
#include "data/format_real.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t fieldWidth = 7;
constexpr double overflowThreshold = 100000.0;
constexpr std::uint64_t powersOfTen[] = {1, 10, 100, 1000, 10000};

// Number of decimals for a magnitude below 100000: five significant digits
// from 1 up, chosen on the unrounded value.
int decimalsFor(double magnitude) {
    if (magnitude < 10.0) return 4;
    if (magnitude < 100.0) return 3;
    if (magnitude < 1000.0) return 2;
    if (magnitude < 10000.0) return 1;
    return 0;
}

// magnitude · 10^decimals rounded to an integer, half away from zero, on the
// exact product. The product is split into its rounded double and the exact
// rounding error (fma), so a true tie is told from a value a hair above or
// below it. The result stays below 10^9 and fits easily.
std::uint64_t scaledRounded(double magnitude, int decimals) {
    const double scale = static_cast<double>(powersOfTen[decimals]);
    const double product = magnitude * scale;
    const double error = std::fma(magnitude, scale, -product);
    const double whole = std::floor(product);
    // Exact: product < 2^30, so its fraction is a multiple of its ulp, and
    // |error| is at most half an ulp; the error can decide only at exactly 0.5.
    const double fraction = product - whole;
    const bool roundUp = fraction > 0.5 || (fraction == 0.5 && error >= 0.0);
    return static_cast<std::uint64_t>(whole) + (roundUp ? 1U : 0U);
}

void appendDigits(std::string& text, std::uint64_t value, int minimumDigits) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = count; pad < minimumDigits; ++pad) text.push_back('0');
    while (count > 0) text.push_back(digits[--count]);
}

}  // namespace

std::string formatReal(double x) {
    if (!std::isfinite(x)) return "  ?????";
    const double magnitude = std::fabs(x);
    if (magnitude >= overflowThreshold)
        return " \xF2"
               "100K";

    const int decimals = decimalsFor(magnitude);
    const std::uint64_t units = scaledRounded(magnitude, decimals);
    const std::uint64_t unitsPerWhole = powersOfTen[decimals];

    std::string number;
    if (x < 0.0) number.push_back('-');
    appendDigits(number, units / unitsPerWhole, 1);
    if (decimals > 0) {
        number.push_back('.');
        appendDigits(number, units % unitsPerWhole, decimals);
    }
    if (number.size() >= fieldWidth) return number;
    return std::string(fieldWidth - number.size(), ' ') + number;
}

double shownDigitUnit(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    const double magnitude = std::fabs(x);
    if (magnitude < overflowThreshold) return 1.0 / static_cast<double>(powersOfTen[decimalsFor(magnitude)]);
    constexpr int significantDigits = 5;
    return std::pow(10.0, std::floor(std::log10(magnitude)) - (significantDigits - 1));
}
