// The desktop host on SDL2: a window, the keyboard and mouse, the tone, the
// terminal console. The key and picture geometry translations are plain
// functions, so they can be checked without a display.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/host.h"

// Where the 640 x 480 picture lies in a drawable area: the largest whole
// scale factor that fits (at least 1), centred, the rest left black.
struct PictureFit {
    int factor;
    int left, top;  // may be negative when the area is smaller than the picture
};
PictureFit fitPicture(int areaWidth, int areaHeight);

struct ScreenPoint {
    int x, y;
};
// An area pixel mapped back to the picture; outside it, the nearest edge.
ScreenPoint pictureAt(const PictureFit& fit, int areaX, int areaY);

// The PC bytes for a key press that brings no text: 0 then the scan code for
// the extended keys, the control byte for Enter, ESC, Backspace and Tab.
// Empty for keys whose characters arrive as text input, for keys the
// program does not know, and for F12, which the host keeps for the picture
// of the screen.
std::string pcKeyBytes(SDL_Keycode key, std::uint16_t modifiers);
// Typed text as code page 437 bytes; characters it lacks are dropped.
std::string pcTextBytes(const char* utf8);
// Alt+Enter and F11.
bool isFullscreenToggle(SDL_Keycode key, std::uint16_t modifiers);

class SdlHost final : public Host {
public:
    SdlHost() = default;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;
    ~SdlHost() override;

    std::optional<std::string> openDisplay() override;
    void closeDisplay() override;
    void present(const std::uint8_t* frame, std::span<const PixelRect> changed) override;
    void waitForInput(int maxMs, InputSink& sink) override;
    void sleep(int ms, InputSink& sink) override;
    std::uint64_t nowMs() override;
    void toneOn(int hz) override;
    void toneOff() override;
    // SDL cannot tell how many buttons the mouse has.
    int mouseButtons() override { return 2; }
    void consoleLine(std::string_view utf8) override;
    void waitConsoleKey() override;

private:
    enum class StopOn { Deadline, Input };
    // What an event brought the program, in rising order of urgency.
    enum class Arrival { Nothing, Motion, Input };
    // Handles events until the deadline (negative: none), or sooner, once
    // input has arrived, when asked to stop on input.
    void handleEvents(std::int64_t deadlineMs, StopOn stop, InputSink& sink);
    Arrival handleEvent(const SDL_Event& event, InputSink& sink);
    bool handleKeyDown(const SDL_KeyboardEvent& key, InputSink& sink);
    void pointerMoved(int windowX, int windowY, InputSink& sink);
    // The window's whole area from the picture: letterbox black, the picture
    // at the largest whole scale.
    void presentWholeWindow();
    // Scales a rectangle of the picture onto the window's pixels; returns the
    // window pixels written (empty when it lies outside the window).
    SDL_Rect scaleOnto(SDL_Surface& surface, const PixelRect& area);
    // The window's pixels as SDL keeps them, refitting the picture when the
    // window's size has changed; nullptr when SDL has none.
    SDL_Surface* windowSurface();
    // Saves the screen, pointer hidden, and names the file in the title.
    void saveScreenPicture(const InputSink& sink);
    void restoreTitleWhenDue(std::uint64_t now);
    void toggleFullscreen();
    [[nodiscard]] std::string failOpen();

    bool openAudio();
    void closeAudio();
    void closeAudioWhenIdle(std::uint64_t now);
    static void fillAudio(void* host, Uint8* stream, int length);

    SDL_Window* window_ = nullptr;
    // The frame in the window's pixel format, 640 x 480: the picture scaled
    // onto the window, kept for redrawing it on expose and resize.
    SDL_Surface* picture_ = nullptr;
    // Two palette indices, the left one in the low nibble, as two pixels.
    std::array<std::uint64_t, 256> pixelPairs_{};
    PictureFit fit_{1, 0, 0};
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    unsigned buttons_ = 0;
    // The earliest time a wait may return for pointer motion alone.
    std::int64_t nextMotionReturnMs_ = 0;
    // When the title stops naming the picture just saved; 0: it names none.
    std::uint64_t titleNoteUntilMs_ = 0;

    // The audio subsystem and device are started for a tone and closed again
    // after a quiet spell, so that a program waiting in silence keeps no audio
    // stream busy and no device watch awake.
    SDL_AudioDeviceID audioDevice_ = 0;
    bool audioUnavailable_ = false;
    std::uint64_t audioQuietSince_ = 0;
    // Written by the program, read by the audio thread under the device lock.
    int toneHz_ = 0;
    int sampleRate_ = 0;
    double tonePhase_ = 0.0;
};
