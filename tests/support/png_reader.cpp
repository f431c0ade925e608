// PNG chunks, CRCs and the zlib stream of the pictures the program writes.
#include "support/png_reader.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace {

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<IndexedPicture> readIndexedPng(std::string_view bytes) {
    if (bytes.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return std::nullopt;
    IndexedPicture picture;
    std::string packed;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        if (at + 12 > bytes.size()) return std::nullopt;
        const std::uint32_t length = bigEndian(bytes, at);
        if (at + 12 + length > bytes.size()) return std::nullopt;
        const std::string_view typed = bytes.substr(at + 4, 4 + length);
        const auto* typedBytes = reinterpret_cast<const Bytef*>(typed.data());
        if (crc32(0L, typedBytes, static_cast<uInt>(typed.size())) != bigEndian(bytes, at + 8 + length)) {
            return std::nullopt;
        }
        const std::string_view type = typed.substr(0, 4);
        const std::string_view data = typed.substr(4);
        if (type == "IHDR") {
            if (data.size() != 13 || data[8] != 8 || data[9] != 3) return std::nullopt;
            picture.width = static_cast<int>(bigEndian(data, 0));
            picture.height = static_cast<int>(bigEndian(data, 4));
        } else if (type == "PLTE") {
            picture.palette = std::string(data);
        } else if (type == "IDAT") {
            packed += data;
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (picture.width <= 0 || picture.height <= 0) return std::nullopt;

    const auto rowBytes = static_cast<std::size_t>(picture.width) + 1;
    std::vector<Bytef> raw(rowBytes * static_cast<std::size_t>(picture.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        return std::nullopt;
    }
    picture.indices.reserve(static_cast<std::size_t>(picture.width * picture.height));
    for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row) {
        const auto start = raw.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        if (*start != 0) return std::nullopt;  // only the "none" filter is written
        picture.indices.insert(picture.indices.end(), start + 1, start + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return picture;
}

std::string readFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
