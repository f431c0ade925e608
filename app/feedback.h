// The error tone of refused keys and entries, and the screen regions every
// screen shares.
#pragma once

#include "platform/platform.h"

// 220 Hz for 400 ms, then silence.
void beep(Platform& io);

// The work area of every screen, and the message strip at its foot.
inline constexpr PixelRect workArea{0, 0, 469, 479};
inline constexpr PixelRect messageStrip{0, 431, 469, 479};
