// Mapping a typed data file name onto the host file system.
#include "app/data_file_name.h"

#include "platform/cp437.h"

#include <algorithm>

namespace {

bool refusedInFileName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\';
}

}  // namespace

std::optional<std::string> hostFileName(std::string_view cp437Name) {
    // Every typed name begins with "ALT", so it can never be "." or "..".
    if (cp437Name.empty() || std::ranges::any_of(cp437Name, refusedInFileName)) return std::nullopt;
    return cp437ToUtf8(cp437Name);
}
