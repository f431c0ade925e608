// The host's name for a data file whose name the user typed: only a plain
// file name in the current directory is ever used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-8 file name for a code page 437 name, the characters above 127 in
// their Unicode form; nullopt for a name with a path separator ('/' or '\'),
// a NUL or another control character, which could reach outside the current
// directory or which no file name should hold.
std::optional<std::string> hostFileName(std::string_view cp437Name);
