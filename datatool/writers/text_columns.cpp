// Column counting for aligned terminal tables.
#include "datatool/writers/text_columns.h"

#include <algorithm>

std::size_t terminalColumns(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padLeft(std::string_view utf8, std::size_t width) {
    const std::size_t used = terminalColumns(utf8);
    return std::string(used < width ? width - used : 0, ' ') + std::string(utf8);
}

std::string padRight(std::string_view utf8, std::size_t width) {
    const std::size_t used = terminalColumns(utf8);
    return std::string(utf8) + std::string(used < width ? width - used : 0, ' ');
}
