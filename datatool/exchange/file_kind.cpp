// The signatures the formats begin with.
#include "datatool/exchange/file_kind.h"

#include <algorithm>
#include <array>

namespace {

struct KnownKind {
    std::string_view signature;
    std::string_view description;
};
constexpr std::array<KnownKind, 6> knownKinds{{
    {"\xFF\xD8\xFF", "un'immagine JPEG"},
    {"\x89PNG\r\n\x1A\n", "un'immagine PNG"},
    {"GIF8", "un'immagine GIF"},
    {"%PDF-", "un documento PDF"},
    {"PK\x03\x04", "un archivio ZIP (come un foglio .xlsx o un documento .docx)"},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "un documento di Office (come un foglio .xls)"},
}};

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char expected, std::uint8_t byte) { return static_cast<std::uint8_t>(expected) == byte; });
}

}  // namespace

std::optional<std::string_view> knownFileKind(std::span<const std::uint8_t> bytes) {
    for (const KnownKind& kind : knownKinds) {
        if (startsWith(bytes, kind.signature)) return kind.description;
    }
    return std::nullopt;
}
