// Writes a 640 x 480 palette frame as an indexed PNG file.
#pragma once

#include <cstdint>
#include <filesystem>

// Returns false when the file could not be written.
bool writeFramePng(const std::filesystem::path& path, const std::uint8_t* frame);
