// Trimming and comparing connection texts, code page 437 bytes.
#include "model/connection_texts.h"

#include "model/connection.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view blanks = " \t";

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view trimmedConnection(std::string_view statorConnection) {
    const std::size_t first = statorConnection.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return statorConnection.substr(first, statorConnection.find_last_not_of(blanks) - first + 1);
}

bool connectionsAgree(std::string_view first, std::string_view second) {
    const std::string_view a = trimmedConnection(first);
    const std::string_view b = trimmedConnection(second);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

bool deltaReadAsStar(std::string_view statorConnection) {
    return !isDeltaConnection(std::string(statorConnection)) &&
           isDeltaConnection(std::string(trimmedConnection(statorConnection)));
}
