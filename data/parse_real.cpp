// Decimal text to real: the shape of the number is checked here, and the
// conversion itself is left to std::strtod. The program never changes the
// locale, so the decimal point is always the point. (Floating-point
// std::from_chars would be the locale-free choice, but the browser build's
// standard library lacks it.)
#include "data/parse_real.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string>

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

    // Values beyond the range of a double, too large or too small, are refused.
    const std::string number(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(number.c_str(), &end);
    if (errno == ERANGE || end != number.c_str() + number.size()) return std::nullopt;
    return value;
}
