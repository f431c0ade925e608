// Indexed-colour PNG pictures of the 640 x 480 palette frame, at the frame's
// own size or enlarged by a whole factor (each pixel a square of pixels), and
// of pictures of other sizes in the same palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct PngOptions {
    int scale = 1;              // 1: 640 x 480; 2: 1280 x 960, each pixel 2 x 2
    int compressionLevel = 6;   // zlib's 1 (fastest) .. 9 (smallest)
};

// The PNG file's bytes; nullopt when zlib fails.
std::optional<std::string> encodeFramePng(const std::uint8_t* frame, PngOptions options = {});

// The same for a picture of any size in the frame's palette (part of a
// frame, as the data tool's page shows a diagram's area), `pixels` row by
// row; nullopt also for an empty size.
std::optional<std::string> encodeIndexedPng(const std::uint8_t* pixels, int width, int height, PngOptions options = {});

// Returns false when the picture could not be encoded or the file written.
bool writeFramePng(const std::filesystem::path& path, const std::uint8_t* frame, PngOptions options = {});
