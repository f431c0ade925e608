// Keys and typed text put on SDL's own event queue, for driving the desktop
// host without a keyboard. Needs SDL's video subsystem running.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

inline void pushKey(SDL_Keycode key, std::uint16_t modifiers = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

inline void pushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}
