// Kinds of file a student or a teacher may pick by mistake for a data file,
// told by their first bytes: pictures, documents, archives.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// "un'immagine JPEG", "un documento PDF", ...; nullopt when the first bytes
// are of none of them.
std::optional<std::string_view> knownFileKind(std::span<const std::uint8_t> bytes);
