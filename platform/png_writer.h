// Indexed-colour PNG pictures of the 640 x 480 palette frame, at the frame's
// own size or enlarged by a whole factor (each pixel a square of pixels).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PngOptions {
    int scale = 1;  // 1: 640 x 480; 2: 1280 x 960, each pixel 2 x 2
};

// The picture's rows as the image data holds them before compression, each
// led by its filter type, 0 (none); `scale` as in PngOptions.
std::vector<std::uint8_t> pngImageRows(const std::uint8_t* frame, int scale);

// The PNG file's bytes: the same frame and options give the same bytes on
// every face.
std::string encodeFramePng(const std::uint8_t* frame, PngOptions options = {});

// Returns false when the file could not be written.
bool writeFramePng(const std::filesystem::path& path, const std::uint8_t* frame, PngOptions options = {});
