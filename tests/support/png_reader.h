// Reads back the indexed-colour PNG pictures the program writes, so tests can
// compare their pixels: 8-bit palette images whose rows all use filter 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::string palette;                // PLTE: three bytes a colour
    std::vector<std::uint8_t> indices;  // row by row
    std::uint8_t at(int x, int y) const { return indices[static_cast<std::size_t>(y * width + x)]; }
};

// nullopt for anything else: a bad signature or chunk CRC, another colour
// type or depth, image data that does not inflate to the rows.
std::optional<IndexedPicture> readIndexedPng(std::string_view bytes);

// The whole file's bytes; empty when it cannot be read.
std::string readFileBytes(const std::string& path);
