// Shortest round-trip text. A stored sheet value takes the digits of
// printf's correctly rounded %e conversion at 1, 2, ... 17 significant
// digits, the first that reads back to the same 6-byte real; a computed
// double takes the shortest digits std::to_chars gives, which read back to
// the same double (where the library has no floating-point to_chars, the
// same digits by the same trial as a stored value). Either is laid out in
// positional notation.
#include "datatool/exchange/real_text.h"

#include "data/parse_real.h"
#include "data/real6.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr int maxSignificantDigits = 17;
constexpr int smallestPlainExponent = -6;
constexpr int largestPlainExponent = 20;

struct DecimalDigits {
    bool negative;
    std::string digits;  // no trailing zeros, at least one digit
    int exponent;        // value = d.ddd · 10^exponent
};

DecimalDigits scientificDigits(double magnitude, int significant) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
    DecimalDigits out{false, {}, 0};
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') out.digits += *p;
    }
    out.exponent = std::atoi(p + 1);
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

std::string layOut(const DecimalDigits& d, char mark) {
    std::string text = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < smallestPlainExponent || d.exponent > largestPlainExponent) {
        text += d.digits[0];
        if (count > 1) text += mark + d.digits.substr(1);
        return text + "e" + std::to_string(d.exponent);
    }
    if (d.exponent < 0) {
        return text + "0" + mark + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    const int integerDigits = d.exponent + 1;
    if (count <= integerDigits) {
        return text + d.digits + std::string(static_cast<std::size_t>(integerDigits - count), '0');
    }
    return text + d.digits.substr(0, static_cast<std::size_t>(integerDigits)) + mark +
           d.digits.substr(static_cast<std::size_t>(integerDigits));
}

// The digits of the shortest text for which `readsBack` holds, at most 17.
template <typename ReadsBack>
std::string shortestText(double value, DecimalMark mark, ReadsBack readsBack) {
    if (!std::isfinite(value)) return {};
    if (value == 0) return "0";
    const double magnitude = std::fabs(value);
    DecimalDigits d{};
    for (int significant = 1; significant <= maxSignificantDigits; ++significant) {
        d = scientificDigits(magnitude, significant);
        const std::optional<double> back = parseReal(layOut(d, '.'));
        if (back && readsBack(value < 0 ? -*back : *back)) break;
    }
    d.negative = value < 0;
    return layOut(d, mark == DecimalMark::Comma ? ',' : '.');
}

}  // namespace

std::string shortestRealText(double value, DecimalMark mark) {
    // Same stored value: equal after rounding to the 6-byte real when the
    // value has that form, equal as doubles otherwise.
    const std::optional<double> stored = roundToReal6(value);
    if (!stored) return shortestDoubleText(value, mark);
    return shortestText(value, mark, [&](double back) { return roundToReal6(back) == stored; });
}

std::string shortestDoubleText(double value, DecimalMark mark) {
#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
    // A standard library without the floating-point to_chars (the page's,
    // compiled with Emscripten): the same shortest digits, found by trying.
    return shortestText(value, mark, [&](double back) { return back == value; });
#else
    if (!std::isfinite(value)) return {};
    if (value == 0) return "0";
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    DecimalDigits d{value < 0, {}, 0};
    const char* p = buffer;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p != '.') d.digits += *p;
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, d.exponent);
    return layOut(d, mark == DecimalMark::Comma ? ',' : '.');
#endif
}

std::string significantText(double value, int significant) {
    if (!std::isfinite(value)) return {};
    if (value == 0) return "0";
    DecimalDigits d = scientificDigits(std::fabs(value), significant);
    d.negative = value < 0;
    return layOut(d, '.');
}
