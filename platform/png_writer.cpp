// Indexed-colour PNG encoding of frames and pictures, with zlib for the image data.
#include "platform/png_writer.h"

#include "platform/graphics.h"
#include "platform/palette.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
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

// The picture's rows, each led by filter type 0 (none); an enlarged picture
// repeats every frame pixel `scale` times across and every row `scale` times.
std::vector<Bytef> filteredRows(const std::uint8_t* frame, std::size_t width, int height, int scale) {
    const auto factor = static_cast<std::size_t>(scale);
    const std::size_t rowBytes = width * factor + 1;
    std::vector<Bytef> raw(rowBytes * static_cast<std::size_t>(height) * factor);
    Bytef* out = raw.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = frame + static_cast<std::size_t>(y) * width;
        Bytef* row = out;
        *out++ = 0;
        if (factor == 1) {
            out = std::copy(source, source + width, out);
        } else {
            for (std::size_t x = 0; x < width; ++x) out = std::fill_n(out, factor, source[x]);
        }
        for (std::size_t repeat = 1; repeat < factor; ++repeat) out = std::copy(row, row + rowBytes, out);
    }
    return raw;
}

}  // namespace

std::optional<std::string> encodeFramePng(const std::uint8_t* frame, PngOptions options) {
    return encodeIndexedPng(frame, Graphics::width, Graphics::height, options);
}

std::optional<std::string> encodeIndexedPng(const std::uint8_t* pixels, int width, int height, PngOptions options) {
    const int scale = std::max(options.scale, 1);
    if (width < 1 || height < 1) return std::nullopt;
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width * scale));
    appendBigEndian(header, static_cast<std::uint32_t>(height * scale));
    header += std::string{8, 3, 0, 0, 0};  // 8-bit depth, palette colour, no interlace

    std::string palette;
    for (const Rgb& rgb : paletteRgb) {
        palette.push_back(static_cast<char>(rgb.r));
        palette.push_back(static_cast<char>(rgb.g));
        palette.push_back(static_cast<char>(rgb.b));
    }

    const std::vector<Bytef> raw = filteredRows(pixels, static_cast<std::size_t>(width), height, scale);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  options.compressionLevel) != Z_OK) {
        return std::nullopt;
    }

    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "PLTE", palette);
    appendChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    appendChunk(png, "IEND", {});
    return png;
}

bool writeFramePng(const std::filesystem::path& path, const std::uint8_t* frame, PngOptions options) {
    const std::optional<std::string> png = encodeFramePng(frame, options);
    if (!png) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(png->data(), static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(file.flush());
}
