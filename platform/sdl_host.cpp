// Desktop host: carries the program to a real screen, keyboard, mouse and
// loudspeaker through SDL2; the console is the terminal it was started from.
// Depends on SDL2 and POSIX terminal calls.
//
// Implements:
//   [x] resizable window, 640 x 480 at the largest whole scale, letterboxed,
//       scaled in software into the window's own pixels; a present converts,
//       scales and sends only the changed rectangles; the whole window is
//       redrawn from the last frame on expose/resize
//   [x] fullscreen on Alt+Enter and F11
//   [x] F12 saves a picture of the screen into the current directory, its
//       name shown in the window title for two seconds; the program never
//       sees the key
//   [x] system cursor hidden over the window (the program draws its own)
//   [x] pointer mapped back to 640 x 480, clamped to the picture's edges
//   [x] left, right, middle buttons; a two-button mouse reported
//   [x] PC key bytes, typed characters in code page 437
//   [x] square-wave tone (the program asks for 220 Hz); silence, not failure,
//       without an audio device, which is opened only while tones sound
//   [x] blocking waits: no CPU while idle; a closed window ends the program;
//       pointer motion ends a wait at most once every 16 ms, and polls in
//       between do not read the X connection
//   [x] no display: SDL's offscreen and dummy drivers refused unless chosen
//   [x] console lines on standard output, a key wait on a terminal
// Does not:
//   [ ] Alt- and Ctrl-key codes (only the characters they type get through)
//   [ ] tell the real number of mouse buttons
#include "platform/sdl_host.h"

#include "platform/changed_areas.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/palette.h"
#include "platform/screenshot.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int pictureWidth = Graphics::width;
constexpr int pictureHeight = Graphics::height;
constexpr const char* windowTitle = "Alternatore Trifase";
// How long the title names a picture just saved.
constexpr std::uint64_t titleNoteMs = 2000;
// Room left for the window manager's title bar when the window first opens.
constexpr int titleBarAllowance = 40;

// SDL may fall back on these by itself when there is no display at all.
constexpr std::array<std::string_view, 3> displaylessDrivers{"offscreen", "dummy", "evdev"};

constexpr int audioSampleRate = 48000;
constexpr Uint16 audioBufferSamples = 512;
constexpr Sint16 toneAmplitude = 6000;
// While the pointer keeps moving, a wait for input returns for its motion at
// most once in this many milliseconds (a frame of a 60 Hz display), so
// that a fast mouse costs one wake-up and one present a frame, not one an
// event; a key or button that comes meanwhile waits at most that long.
constexpr std::int64_t motionPaceMs = 16;

// A device left open this long after the last tone is closed again, with the
// audio subsystem, so that a run of tones opens it once.
constexpr std::uint64_t audioLingerMs = 2000;

struct KeyCode {
    SDL_Keycode key;
    std::uint8_t scanCode;
};

// Keys that reach the program as 0 followed by their PC scan code.
constexpr std::array<KeyCode, 20> extendedKeys{{
    {SDLK_UP, upScanCode},
    {SDLK_DOWN, downScanCode},
    {SDLK_LEFT, leftScanCode},
    {SDLK_RIGHT, rightScanCode},
    {SDLK_HOME, homeScanCode},
    {SDLK_END, endScanCode},
    {SDLK_PAGEUP, pageUpScanCode},
    {SDLK_PAGEDOWN, pageDownScanCode},
    {SDLK_INSERT, insertScanCode},
    {SDLK_DELETE, deleteScanCode},
    {SDLK_F1, functionKeyScanCode(1)},
    {SDLK_F2, functionKeyScanCode(2)},
    {SDLK_F3, functionKeyScanCode(3)},
    {SDLK_F4, functionKeyScanCode(4)},
    {SDLK_F5, functionKeyScanCode(5)},
    {SDLK_F6, functionKeyScanCode(6)},
    {SDLK_F7, functionKeyScanCode(7)},
    {SDLK_F8, functionKeyScanCode(8)},
    {SDLK_F9, functionKeyScanCode(9)},
    {SDLK_F10, functionKeyScanCode(10)},
}};

// The keypad with Num Lock off: its digits are the cursor keys of a PC.
constexpr std::array<KeyCode, 10> keypadCursorKeys{{
    {SDLK_KP_8, upScanCode},
    {SDLK_KP_2, downScanCode},
    {SDLK_KP_4, leftScanCode},
    {SDLK_KP_6, rightScanCode},
    {SDLK_KP_7, homeScanCode},
    {SDLK_KP_1, endScanCode},
    {SDLK_KP_9, pageUpScanCode},
    {SDLK_KP_3, pageDownScanCode},
    {SDLK_KP_0, insertScanCode},
    {SDLK_KP_PERIOD, deleteScanCode},
}};

// Keys that reach the program as one control byte; SDL sends no text for them.
constexpr std::array<KeyCode, 5> controlKeys{{
    {SDLK_RETURN, enterKey},
    {SDLK_KP_ENTER, enterKey},
    {SDLK_ESCAPE, escKey},
    {SDLK_BACKSPACE, backspaceKey},
    {SDLK_TAB, tabKey},
}};

template <std::size_t N>
std::optional<std::uint8_t> lookUp(const std::array<KeyCode, N>& table, SDL_Keycode key) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [key](const KeyCode& entry) { return entry.key == key; });
    if (found == table.end()) return std::nullopt;
    return found->scanCode;
}

std::string extendedKey(std::uint8_t scanCode) {
    return {static_cast<char>(extendedKeyPrefix), static_cast<char>(scanCode)};
}

bool isUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

unsigned buttonBit(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 1U;
        case SDL_BUTTON_RIGHT: return 2U;
        case SDL_BUTTON_MIDDLE: return 4U;
        default: return 0U;
    }
}

}  // namespace

PictureFit fitPicture(int areaWidth, int areaHeight) {
    const int factor = std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
    return {factor, (areaWidth - pictureWidth * factor) / 2,
            (areaHeight - pictureHeight * factor) / 2};
}

ScreenPoint pictureAt(const PictureFit& fit, int areaX, int areaY) {
    return {std::clamp((areaX - fit.left) / fit.factor, 0, pictureWidth - 1),
            std::clamp((areaY - fit.top) / fit.factor, 0, pictureHeight - 1)};
}

std::string pcKeyBytes(SDL_Keycode key, std::uint16_t modifiers) {
    if (const auto scanCode = lookUp(extendedKeys, key)) return extendedKey(*scanCode);
    if (const auto byte = lookUp(controlKeys, key)) return std::string(1, static_cast<char>(*byte));
    // With Num Lock on, the keypad digits arrive as text instead.
    if ((modifiers & KMOD_NUM) == 0) {
        if (const auto scanCode = lookUp(keypadCursorKeys, key)) return extendedKey(*scanCode);
    }
    return {};
}

std::string pcTextBytes(const char* utf8) {
    const std::string_view text(utf8);
    std::string bytes;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start + 1;
        while (end < text.size() && isUtf8Continuation(text[end])) ++end;
        const std::string_view character = text.substr(start, end - start);
        const std::string converted = cp437(character);
        // The converter writes '?' for what code page 437 lacks.
        if (converted.size() == 1 && (converted != "?" || character == "?")) bytes += converted;
        start = end;
    }
    return bytes;
}

bool isFullscreenToggle(SDL_Keycode key, std::uint16_t modifiers) {
    if (key == SDLK_F11) return true;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

SdlHost::~SdlHost() {
    closeAudio();
    closeDisplay();
    SDL_Quit();
}

std::optional<std::string> SdlHost::openDisplay() {
    SDL_ClearError();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string(SDL_GetError());
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* chosenDriver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool driverChosen = chosenDriver != nullptr && *chosenDriver != '\0';
    if (!driverChosen && std::find(displaylessDrivers.begin(), displaylessDrivers.end(), driver) !=
                             displaylessDrivers.end()) {
        // Whatever SDL_GetError holds now was left by the drivers it tried
        // before; it does not say why there is no display.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return "no video display available (" + std::string(driver) + ")";
    }

    SDL_Rect usable{0, 0, pictureWidth, pictureHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int factor = fitPicture(usable.w, usable.h - titleBarAllowance).factor;
    window_ = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               pictureWidth * factor, pictureHeight * factor, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return failOpen();
    // A 640 x 480 picture that changes only on input needs no graphics
    // processor: scaling it in software into the window's own pixels starts
    // faster, keeps the OpenGL libraries out of the process and lets a
    // present send the X server only the rectangles that changed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const SDL_Surface* surface = windowSurface();
    if (surface == nullptr) return failOpen();
    // The picture shares the window's format, so scaling it is a plain copy
    // of pixels; a display of another depth gets 32-bit pixels converted.
    const Uint32 format = surface->format->BytesPerPixel == 4 ? surface->format->format : Uint32{SDL_PIXELFORMAT_RGB888};
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, pictureWidth, pictureHeight, 32, format);
    if (picture_ == nullptr) return failOpen();
    SDL_SetSurfaceBlendMode(picture_, SDL_BLENDMODE_NONE);
    std::array<Uint32, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = SDL_MapRGB(picture_->format, paletteRgb[i].r, paletteRgb[i].g, paletteRgb[i].b);
    }
    // Two neighbouring pixels at a time: the low nibble of the index is the
    // left one, which goes to the lower address.
    static_assert(std::endian::native == std::endian::little);
    for (std::size_t pair = 0; pair < pixelPairs_.size(); ++pair) {
        pixelPairs_[pair] = colours[pair & 0x0F] | std::uint64_t{colours[pair >> 4]} << 32;
    }

    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    return std::nullopt;
}

std::string SdlHost::failOpen() {
    std::string error = SDL_GetError();
    closeDisplay();
    return error;
}

void SdlHost::closeDisplay() {
    if (picture_ != nullptr) SDL_FreeSurface(picture_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    picture_ = nullptr;
    window_ = nullptr;
    surfaceWidth_ = 0;
    surfaceHeight_ = 0;
}

void SdlHost::present(const std::uint8_t* frame, std::span<const PixelRect> changed) {
    for (const PixelRect& area : changed) {
        for (int y = area.y1; y <= area.y2; ++y) {
            auto* row = static_cast<std::uint8_t*>(picture_->pixels) + y * picture_->pitch;
            const std::uint8_t* source = frame + y * pictureWidth;
            int x = area.x1;
            for (; x < area.x2; x += 2) {
                const std::uint64_t pixels = pixelPairs_[(source[x] & 0x0FU) | (source[x + 1] & 0x0FU) << 4];
                std::memcpy(row + 4 * x, &pixels, sizeof pixels);
            }
            if (x == area.x2) {
                const auto pixel = static_cast<Uint32>(pixelPairs_[source[x] & 0x0FU]);
                std::memcpy(row + 4 * x, &pixel, sizeof pixel);
            }
        }
    }
    const int windowWidth = surfaceWidth_;
    const int windowHeight = surfaceHeight_;
    SDL_Surface* surface = windowSurface();
    if (surface == nullptr) return;
    if (surface->w != windowWidth || surface->h != windowHeight) {
        presentWholeWindow();
        return;
    }
    std::array<SDL_Rect, ChangedAreas::most> sent{};
    std::size_t count = 0;
    for (const PixelRect& area : changed) {
        if (count == sent.size()) break;
        const SDL_Rect written = scaleOnto(*surface, area);
        if (written.w > 0 && written.h > 0) sent[count++] = written;
    }
    if (count > 0) SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(count));
}

SDL_Rect SdlHost::scaleOnto(SDL_Surface& surface, const PixelRect& area) {
    const int factor = fit_.factor;
    SDL_Rect target{fit_.left + area.x1 * factor, fit_.top + area.y1 * factor, area.width() * factor,
                    area.height() * factor};
    if (surface.format->format != picture_->format->format) {
        SDL_Rect source{area.x1, area.y1, area.width(), area.height()};
        // The blit clips the target to the window and says what it wrote.
        if (SDL_BlitScaled(picture_, &source, &surface, &target) != 0) return {0, 0, 0, 0};
        return target;
    }
    const SDL_Rect bounds{0, 0, surface.w, surface.h};
    SDL_Rect clipped{};
    if (SDL_IntersectRect(&target, &bounds, &clipped) == SDL_FALSE) return {0, 0, 0, 0};
    const int clippedRight = clipped.x + clipped.w;
    // A window at least as wide as the picture needs no clipping across.
    const bool wholeWidth = clipped.x == target.x && clipped.w == target.w;
    const auto windowRow = [&surface](int y) {
        return reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface.pixels) + y * surface.pitch);
    };
    for (int y = area.y1; y <= area.y2; ++y) {
        const int top = std::max(fit_.top + y * factor, clipped.y);
        const int bottom = std::min(fit_.top + (y + 1) * factor, clipped.y + clipped.h);
        if (top >= bottom) continue;
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(picture_->pixels) +
                                                           y * picture_->pitch);
        Uint32* first = windowRow(top);
        // Each picture pixel becomes factor window pixels across, and its
        // row factor window rows down.
        if (factor == 1 && wholeWidth) {
            std::memcpy(first + target.x, from + area.x1, sizeof(Uint32) * static_cast<std::size_t>(area.width()));
        } else if (wholeWidth) {
            Uint32* to = first + target.x;
            for (int column = area.x1; column <= area.x2; ++column) {
                for (int repeat = 0; repeat < factor; ++repeat) *to++ = from[column];
            }
        } else {
            int x = target.x;
            for (int column = area.x1; column <= area.x2; ++column) {
                for (int repeat = 0; repeat < factor; ++repeat, ++x) {
                    if (x >= clipped.x && x < clippedRight) first[x] = from[column];
                }
            }
        }
        for (int row = top + 1; row < bottom; ++row) {
            std::memcpy(windowRow(row) + clipped.x, first + clipped.x, sizeof(Uint32) * static_cast<std::size_t>(clipped.w));
        }
    }
    return clipped;
}

SDL_Surface* SdlHost::windowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return nullptr;
    if (surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        fit_ = fitPicture(surfaceWidth_, surfaceHeight_);
    }
    return surface;
}

void SdlHost::presentWholeWindow() {
    SDL_Surface* surface = windowSurface();
    if (surface == nullptr || picture_ == nullptr) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    scaleOnto(*surface, {0, 0, pictureWidth - 1, pictureHeight - 1});
    SDL_UpdateWindowSurface(window_);
}

void SdlHost::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlHost::waitForInput(int maxMs, InputSink& sink) {
    const std::int64_t deadline = maxMs < 0 ? -1 : static_cast<std::int64_t>(nowMs()) + maxMs;
    handleEvents(deadline, StopOn::Input, sink);
}

void SdlHost::sleep(int ms, InputSink& sink) {
    handleEvents(static_cast<std::int64_t>(nowMs()) + std::max(ms, 0), StopOn::Deadline, sink);
}

void SdlHost::handleEvents(std::int64_t deadlineMs, StopOn stop, InputSink& sink) {
    Arrival arrived = Arrival::Nothing;
    const auto note = [&arrived](Arrival arrival) { arrived = std::max(arrived, arrival); };
    // Each look at the X connection costs a score of system calls, so what
    // one look brought is taken from SDL's queue without another.
    const auto takeQueued = [&] {
        SDL_Event queued;
        while (SDL_PeepEvents(&queued, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            note(handleEvent(queued, sink));
        }
    };
    if (stop == StopOn::Input) {
        // Soon after a return for motion, the events of the next frame are
        // left to gather in the X connection, and are then taken at once.
        const auto now = static_cast<std::int64_t>(nowMs());
        const std::int64_t until = deadlineMs < 0 ? nextMotionReturnMs_ : std::min(nextMotionReturnMs_, deadlineMs);
        if (until > now) SDL_Delay(static_cast<Uint32>(until - now));
    }
    bool looked = false;
    SDL_Event event;
    for (;;) {
        takeQueued();
        const auto now = static_cast<std::int64_t>(nowMs());
        if (stop == StopOn::Input) {
            if (arrived == Arrival::Input) return;
            if (arrived == Arrival::Motion && now >= nextMotionReturnMs_) {
                nextMotionReturnMs_ = now + motionPaceMs;
                return;
            }
        }
        closeAudioWhenIdle(static_cast<std::uint64_t>(now));
        restoreTitleWhenDue(static_cast<std::uint64_t>(now));
        const bool due = deadlineMs >= 0 && now >= deadlineMs;
        if (due && looked) return;
        // Within a frame of motion, a look that may not wait takes only what
        // the last one queued: a program polling the pointer in a loop then
        // reads the X connection once a frame, not once an event.
        if (due && now < nextMotionReturnMs_) return;

        std::int64_t timeout = due ? 0 : deadlineMs < 0 ? -1 : deadlineMs - now;
        const auto wakeBy = [&timeout, now](std::int64_t at) {
            timeout = timeout < 0 ? at - now : std::min(timeout, at - now);
            timeout = std::max<std::int64_t>(timeout, 1);
        };
        if (!due && audioDevice_ != 0 && toneHz_ == 0) {
            wakeBy(static_cast<std::int64_t>(audioQuietSince_ + audioLingerMs));
        }
        if (!due && titleNoteUntilMs_ != 0) wakeBy(static_cast<std::int64_t>(titleNoteUntilMs_));
        // Motion taken a moment before its frame is due is returned then.
        if (!due && arrived == Arrival::Motion) wakeBy(nextMotionReturnMs_);
        if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout)) != 0) note(handleEvent(event, sink));
        looked = true;
    }
}

SdlHost::Arrival SdlHost::handleEvent(const SDL_Event& event, InputSink& sink) {
    switch (event.type) {
        case SDL_QUIT:
            throw ProgramEnd{0};
        case SDL_KEYDOWN:
            return handleKeyDown(event.key, sink) ? Arrival::Input : Arrival::Nothing;
        case SDL_TEXTINPUT: {
            const std::string bytes = pcTextBytes(event.text.text);
            for (const char byte : bytes) sink.keyByte(static_cast<std::uint8_t>(byte));
            return bytes.empty() ? Arrival::Nothing : Arrival::Input;
        }
        case SDL_MOUSEMOTION:
            pointerMoved(event.motion.x, event.motion.y, sink);
            return Arrival::Motion;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const unsigned bit = buttonBit(event.button.button);
            if (bit == 0) return Arrival::Nothing;
            pointerMoved(event.button.x, event.button.y, sink);
            buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
            sink.buttonsChanged(buttons_);
            return Arrival::Input;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                presentWholeWindow();
            }
            return Arrival::Nothing;
        default:
            return Arrival::Nothing;
    }
}

bool SdlHost::handleKeyDown(const SDL_KeyboardEvent& key, InputSink& sink) {
    if (isFullscreenToggle(key.keysym.sym, key.keysym.mod)) {
        if (key.repeat == 0) toggleFullscreen();
        return false;
    }
    if (key.keysym.sym == SDLK_F12) {
        if (key.repeat == 0) saveScreenPicture(sink);
        return false;
    }
    const std::string bytes = pcKeyBytes(key.keysym.sym, key.keysym.mod);
    for (const char byte : bytes) sink.keyByte(static_cast<std::uint8_t>(byte));
    return !bytes.empty();
}

void SdlHost::saveScreenPicture(const InputSink& sink) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const SavedPicture saved = ::saveScreenPicture(".", sink.drawnScreen(), local);
    const std::string note = saved.error.empty() ? saved.fileName : "immagine non salvata: " + saved.error;
    SDL_SetWindowTitle(window_, (std::string(windowTitle) + " - " + note).c_str());
    titleNoteUntilMs_ = nowMs() + titleNoteMs;
}

void SdlHost::restoreTitleWhenDue(std::uint64_t now) {
    if (titleNoteUntilMs_ == 0 || now < titleNoteUntilMs_) return;
    SDL_SetWindowTitle(window_, windowTitle);
    titleNoteUntilMs_ = 0;
}

void SdlHost::pointerMoved(int windowX, int windowY, InputSink& sink) {
    // Window coordinates and drawable pixels differ on high-density screens.
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
    const int pixelX = windowWidth > 0 ? windowX * outputWidth / windowWidth : windowX;
    const int pixelY = windowHeight > 0 ? windowY * outputHeight / windowHeight : windowY;
    const ScreenPoint point = pictureAt(fitPicture(outputWidth, outputHeight), pixelX, pixelY);
    sink.pointerMoved(point.x, point.y);
}

std::uint64_t SdlHost::nowMs() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void SdlHost::toneOn(int hz) {
    if (audioDevice_ == 0 && !openAudio()) return;
    SDL_LockAudioDevice(audioDevice_);
    toneHz_ = hz;
    SDL_UnlockAudioDevice(audioDevice_);
}

void SdlHost::toneOff() {
    if (audioDevice_ == 0) return;
    SDL_LockAudioDevice(audioDevice_);
    toneHz_ = 0;
    SDL_UnlockAudioDevice(audioDevice_);
    audioQuietSince_ = nowMs();
}

bool SdlHost::openAudio() {
    if (audioUnavailable_) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = audioSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = audioBufferSamples;
    wanted.callback = &SdlHost::fillAudio;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        audioUnavailable_ = true;
        return false;
    }
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audioDevice_ == 0) {
        // No sound card: the program runs on in silence, and asks no more.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioUnavailable_ = true;
        return false;
    }
    sampleRate_ = obtained.freq;
    tonePhase_ = 0.0;
    SDL_PauseAudioDevice(audioDevice_, 0);
    return true;
}

void SdlHost::closeAudio() {
    if (audioDevice_ == 0) return;
    SDL_CloseAudioDevice(audioDevice_);
    // The subsystem too: while it runs, SDL's device watch (ALSA's hot-plug
    // thread) wakes the process ten times a second.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioDevice_ = 0;
    toneHz_ = 0;
}

void SdlHost::closeAudioWhenIdle(std::uint64_t now) {
    if (audioDevice_ != 0 && toneHz_ == 0 && now >= audioQuietSince_ + audioLingerMs) closeAudio();
}

void SdlHost::fillAudio(void* host, Uint8* stream, int length) {
    auto& self = *static_cast<SdlHost*>(host);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    if (self.toneHz_ == 0) {
        std::fill(samples, samples + count, Sint16{0});
        return;
    }
    const double step = static_cast<double>(self.toneHz_) / self.sampleRate_;
    for (int i = 0; i < count; ++i) {
        samples[i] = self.tonePhase_ < 0.5 ? toneAmplitude : static_cast<Sint16>(-toneAmplitude);
        self.tonePhase_ += step;
        if (self.tonePhase_ >= 1.0) self.tonePhase_ -= 1.0;
    }
}

void SdlHost::consoleLine(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void SdlHost::waitConsoleKey() {
    if (isatty(STDIN_FILENO) == 0) return;
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios raw = saved;
    // Non-canonical and silent, so that a single key makes stdin readable.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (poll(&input, 1, -1) < 0 && errno == EINTR) {
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}
