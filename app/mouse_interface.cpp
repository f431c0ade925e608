// Mouse detection and the arrow pointer.
#include "app/mouse_interface.h"

#include <array>
#include <cstdint>

namespace {

// Sixteen rows of screen mask, then sixteen of cursor mask: each pixel
// becomes (screen AND screen mask) XOR cursor mask, so 0/0 is black, 0/1
// white and 1/0 leaves the screen as it is.
constexpr std::array<std::uint16_t, 32> arrowMasks{
    0xFFFF, 0x8FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F, 0x803F, 0x801F, 0x800F,
    0x801F, 0x807F, 0x887F, 0xDC3F, 0xFC3F, 0x0000, 0x0000, 0x2000, 0x3000, 0x3800, 0x3C00,
    0x3E00, 0x3F00, 0x3F80, 0x3FC0, 0x3FE0, 0x3E00, 0x3300, 0x2300, 0x0180, 0x0180,
};

// The shape block as the driver reads it from memory: words low byte first.
PointerShape shapeBlock() {
    PointerShape block{};
    for (std::size_t i = 0; i < arrowMasks.size(); ++i) {
        block[2 * i] = static_cast<std::uint8_t>(arrowMasks[i] & 0xFF);
        block[2 * i + 1] = static_cast<std::uint8_t>(arrowMasks[i] >> 8);
    }
    return block;
}

}  // namespace

MouseType mouseTypeFor(MouseResetResult reset) {
    if (!reset.driverPresent) return MouseType::None;
    if (reset.buttons == 2) return MouseType::TwoButtons;
    if (reset.buttons == 3) return MouseType::ThreeButtons;
    return MouseType::None;
}

MouseType detectMouse(Platform& io) { return mouseTypeFor(io.resetMouse()); }

void setArrowPointer(Platform& io) { io.setPointerShape(0, 0, shapeBlock()); }

void setPointerLimits(Platform& io, int x1, int y1, int x2, int y2) {
    io.setPointerHorizontalLimits(x1, x2);
    io.setPointerVerticalLimits(y1, y2);
}

void setPointerPosition(Platform& io, int x, int y) { io.setPointerPosition(x, y); }

void showPointer(Platform& io, PointerVisibility visibility) {
    if (visibility == PointerVisibility::Shown) {
        io.showPointer();
    } else {
        io.hidePointer();
    }
}

void getPointerPosition(Platform& io, int& x, int& y) { io.pointerPosition(x, y); }

bool mouseButtonDown(Platform& io, int button) { return ((io.pointerButtons() >> (button - 1)) & 1U) != 0; }
