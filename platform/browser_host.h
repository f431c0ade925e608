// The browser host: the program on a web page, built with Emscripten. The
// frame goes to a canvas, keys and the pointer come from DOM events, the tone
// from WebAudio, and the data files live in the browser's own store.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/graphics.h"
#include "platform/host.h"

class BrowserHost final : public Host {
public:
    // Connects the page's input listeners.
    BrowserHost();

    // Mounts the browser's file store as the current directory and waits until
    // the files saved on earlier visits are there.
    void openArchives();

    // Lets the page ask before it is left while the sheets differ from the
    // ones last saved to or loaded from a data file; `digest` reduces the
    // sheets to a number that changes whenever they do.
    void watchUnsavedData(std::function<std::uint64_t()> digest);

    // A file brought from the disk by the page (its name in UTF-8, its
    // bytes) goes to the handler while the program waits, where the handler
    // may write files in the store.
    using UploadHandler = std::function<void(std::string_view name, std::string_view bytes)>;
    void acceptUploads(UploadHandler handler);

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
    // Run as each wait begins, once the program has handled the input before it.
    void checkUnsavedData();
    void handOverUpload();

    std::array<std::uint32_t, Graphics::width * Graphics::height> rgba_{};
    double lastYieldMs_ = 0;
    double activeUntilMs_ = 0;
    std::function<std::uint64_t()> sheetsDigest_;
    std::optional<std::uint64_t> keptDigest_;
    bool unsavedCheckDue_ = true;
    UploadHandler uploadHandler_;
};
