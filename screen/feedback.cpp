// The tones.
#include "screen/feedback.h"

void tone(Platform& io, int hz, int ms) {
    io.sound(hz);
    io.delay(ms);
    io.noSound();
}

void beep(Platform& io) { tone(io, 220, 400); }
