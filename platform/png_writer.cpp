// Indexed-colour PNG encoding of frames, with zlib for the image data.
#include "platform/png_writer.h"

#include "platform/graphics.h"
#include "platform/palette.h"

#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0L, bytes, static_cast<uInt>(typed.size()))));
}

}  // namespace

bool writeFramePng(const std::filesystem::path& path, const std::uint8_t* frame) {
    constexpr int w = Graphics::width;
    constexpr int h = Graphics::height;

    std::string header;
    appendBigEndian(header, w);
    appendBigEndian(header, h);
    header += std::string{8, 3, 0, 0, 0};  // 8-bit depth, palette colour, no interlace

    std::string palette;
    for (const Rgb& rgb : paletteRgb) {
        palette.push_back(static_cast<char>(rgb.r));
        palette.push_back(static_cast<char>(rgb.g));
        palette.push_back(static_cast<char>(rgb.b));
    }

    // Each row starts with filter type 0 (none).
    std::vector<Bytef> raw;
    raw.reserve(static_cast<std::size_t>((w + 1) * h));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), frame + y * w, frame + (y + 1) * w);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        return false;
    }

    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "PLTE", palette);
    appendChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    appendChunk(png, "IEND", {});

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file.flush());
}
