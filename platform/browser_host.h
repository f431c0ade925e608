// The browser host: the program on a web page, built with Emscripten. The
// frame goes to a canvas, keys and the pointer come from DOM events, the tone
// from WebAudio, and the data files live in the browser's own store.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics.h"
#include "platform/host.h"

class BrowserHost final : public Host {
public:
    // Connects the page: input listeners, canvas scaling, the two archive buttons.
    BrowserHost();

    // Mounts the browser's file store as the current directory and waits until
    // the files saved on earlier visits are there.
    void openArchives();

    std::optional<std::string> openDisplay() override;
    void closeDisplay() override;
    void present(const std::uint8_t* frame, std::span<const PixelRect> changed) override;

    void waitForInput(int maxMs, InputSink& sink) override;
    void sleep(int ms, InputSink& sink) override;
    std::uint64_t nowMs() override;

    void toneOn(int hz) override;
    void toneOff() override;

    int mouseButtons() override;

    void consoleLine(std::string_view utf8) override;
    void waitConsoleKey() override;

private:
    // Hands every queued page event to the sink; true when there was any.
    bool deliverInput(InputSink& sink);
    // How long a wait for input sleeps between looks at the queue.
    int waitSliceMs() const;
    // The one place that gives control back to the browser.
    void yieldFor(int ms);
    // A wait of no time yields only when the program has run for long
    // without a yield, so that the page never freezes.
    void yieldIfOverdue();

    std::array<std::uint32_t, Graphics::width * Graphics::height> rgba_{};
    double lastYieldMs_ = 0;
    double activeUntilMs_ = 0;
};
