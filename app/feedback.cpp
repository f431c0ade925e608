// The error tone.
#include "app/feedback.h"

void beep(Platform& io) {
    io.sound(220);
    io.delay(400);
    io.noSound();
}
