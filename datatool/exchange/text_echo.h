// Text from outside (a file name, a field of a CSV) echoed in a message:
// one clean line of UTF-8 whatever it holds, so that nothing breaks the
// line or reaches the terminal as a control sequence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text with every control character (C0, DEL, C1) and every byte that is
// not part of well-formed UTF-8 written as \xNN (\u00NN for a C1 control),
// cut after `longest` characters with "…", never inside a character.
std::string echoText(std::string_view text, std::size_t longest = 60);

// The same between double quotes: "ratedSped".
std::string quotedEcho(std::string_view text, std::size_t longest = 60);

// True when the text is well-formed UTF-8 (no overlong forms, no surrogates).
bool isUtf8(std::string_view text);
