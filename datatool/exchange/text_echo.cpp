// Decoding UTF-8 one character at a time, keeping what prints and escaping
// the rest.
#include "datatool/exchange/text_echo.h"

#include <cstdint>
#include <cstdio>

namespace {

// Length of the well-formed UTF-8 character at the start of `text` and its
// code point; length 0 when the first byte begins none.
struct Character {
    std::size_t length;
    char32_t codePoint;
};

// The first byte of a multi-byte character: its marker bits, the length it
// announces and the smallest code point that needs that length.
struct LeadByte {
    std::uint8_t mask;
    std::uint8_t marker;
    std::size_t length;
    char32_t smallest;
};
constexpr LeadByte leadBytes[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

Character decodeCharacter(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    if (byte(0) < 0x80) return {1, byte(0)};
    for (const LeadByte& lead : leadBytes) {
        if ((byte(0) & lead.mask) != lead.marker) continue;
        if (text.size() < lead.length) return {0, 0};
        char32_t codePoint = byte(0) & static_cast<std::uint8_t>(~lead.mask);
        for (std::size_t i = 1; i < lead.length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) return {0, 0};
            codePoint = codePoint << 6 | (byte(i) & 0x3Fu);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (codePoint < lead.smallest || surrogate || codePoint > 0x10FFFF) return {0, 0};
        return {lead.length, codePoint};
    }
    return {0, 0};
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string escaped(const char* format, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string echoText(std::string_view text, std::size_t longest) {
    std::string shown;
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters == longest) return shown + "…";
        const Character c = decodeCharacter(text);
        if (c.length == 0) {
            shown += escaped("\\x%02X", static_cast<std::uint8_t>(text.front()));
            text.remove_prefix(1);
        } else {
            if (!isControl(c.codePoint)) {
                shown += text.substr(0, c.length);
            } else if (c.codePoint < 0x80) {
                shown += escaped("\\x%02X", static_cast<unsigned>(c.codePoint));
            } else {
                shown += escaped("\\u%04X", static_cast<unsigned>(c.codePoint));
            }
            text.remove_prefix(c.length);
        }
        ++characters;
    }
    return shown;
}

std::string quotedEcho(std::string_view text, std::size_t longest) { return "\"" + echoText(text, longest) + "\""; }

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = decodeCharacter(text).length;
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}
