// Decimal text to real: the shape of the number is checked here, and the
// conversion itself is left to std::from_chars, which ignores the locale.
#include "data/parse_real.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Index just past the run of digits that starts at position.
std::size_t skipDigits(std::string_view text, std::size_t position) {
    while (position < text.size() && isDigit(text[position])) ++position;
    return position;
}

// True when text is exactly [sign] mantissa [exponent] with the rules above.
bool isDecimalNumber(std::string_view text) {
    std::size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;

    const std::size_t integerEnd = skipDigits(text, position);
    std::size_t mantissaDigits = integerEnd - position;
    position = integerEnd;
    if (position < text.size() && text[position] == '.') {
        const std::size_t fractionEnd = skipDigits(text, position + 1);
        mantissaDigits += fractionEnd - (position + 1);
        position = fractionEnd;
    }
    if (mantissaDigits == 0) return false;

    if (position < text.size() && (text[position] == 'E' || text[position] == 'e')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
        const std::size_t exponentEnd = skipDigits(text, position);
        if (exponentEnd == position) return false;
        position = exponentEnd;
    }
    return position == text.size();
}

}  // namespace

std::optional<double> parseReal(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    if (!isDecimalNumber(text)) return std::nullopt;

    // from_chars takes a minus sign but not a plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}
