// The page's style sheet: the screen at any width down to a phone's, and
// print on A4 with a file on pages of its own and two pictures a row.
#pragma once

#include <string_view>

extern const std::string_view reportPageStyle;
