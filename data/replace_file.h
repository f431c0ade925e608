// Replacing a file without ever destroying the old one: the new contents go
// to a temporary file beside it, which is flushed and then renamed over it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

enum class WriteOutcome { Written, Failed };

// On failure the temporary file is removed and `target` is as it was.
WriteOutcome replaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> contents);
