// Padding UTF-8 text to terminal columns: continuation bytes take none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::size_t terminalColumns(std::string_view utf8);
std::string padLeft(std::string_view utf8, std::size_t width);
std::string padRight(std::string_view utf8, std::size_t width);
