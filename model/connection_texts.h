// The stator connection as a teacher reads the two sheets' texts: the same
// connection whatever the blanks around it or the case of its letters.
// The program's own rule (model/connection) takes the text as typed.
#pragma once

#include <string_view>

// The text without the blanks (spaces, tabs) before and after it.
std::string_view trimmedConnection(std::string_view statorConnection);

// The two texts name the same connection: equal once trimmed, ASCII letters
// compared without regard to case ("stella", " Stella ").
bool connectionsAgree(std::string_view first, std::string_view second);

// The text, trimmed, names a delta ("t" or "T" first) but a blank before it
// makes the program take a star.
bool deltaReadAsStar(std::string_view statorConnection);
