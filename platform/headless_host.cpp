// Headless host: what it implements — script input (keys, pointer, buttons),
// virtual clock, frame capture and PNG snapshots, tone, console and text
// records (texts.tsv, tones.tsv, console.txt). What it does not: real time,
// sound output, a window. Depends on the standard library and zlib only.
#include "platform/headless_host.h"

#include "platform/cp437.h"
#include "platform/png_writer.h"

#include <algorithm>
#include <utility>

HeadlessHost::HeadlessHost(std::vector<ScriptStep> script, HeadlessOptions options)
    : script_(std::move(script)), options_(std::move(options)) {
    if (options_.outputDir.empty()) return;
    std::filesystem::create_directories(options_.outputDir);
    textsFile_.open(options_.outputDir / "texts.tsv", std::ios::trunc);
    tonesFile_.open(options_.outputDir / "tones.tsv", std::ios::trunc);
    consoleFile_.open(options_.outputDir / "console.txt", std::ios::trunc);
}

std::optional<std::string> HeadlessHost::openDisplay() {
    if (!options_.graphicsAvailable) return std::string("Graphics hardware not detected");
    return std::nullopt;
}

void HeadlessHost::closeDisplay() {}

void HeadlessHost::present(const std::uint8_t* frame, std::span<const PixelRect> changed) {
    copyAreas(frame, screen_.data(), changed);
}

void HeadlessHost::useWaitTime(std::uint64_t ms) {
    const std::uint64_t used = std::min(ms, waitLeft_);
    waitLeft_ -= used;
    now_ += used;
}

HeadlessHost::Applied HeadlessHost::applyNext(InputSink& sink) {
    if (clickHeld_) {
        clickHeld_ = false;
        sink.buttonsChanged(0);
    }
    while (next_ < script_.size()) {
        const ScriptStep& step = script_[next_++];
        switch (step.kind) {
            case ScriptStep::Kind::Snap:
                snapshot(step.name);
                continue;
            case ScriptStep::Kind::Wait:
                waitLeft_ = static_cast<std::uint64_t>(step.ms);
                return Applied::WaitStarted;
            case ScriptStep::Kind::Click:
                sink.pointerMoved(step.x, step.y);
                sink.buttonsChanged(1);
                clickHeld_ = true;
                return Applied::Input;
            case ScriptStep::Kind::Press:
                sink.pointerMoved(step.x, step.y);
                sink.buttonsChanged(1);
                return Applied::Input;
            case ScriptStep::Kind::Release:
                sink.buttonsChanged(0);
                return Applied::Input;
            case ScriptStep::Kind::Move:
                sink.pointerMoved(step.x, step.y);
                return Applied::Input;
            case ScriptStep::Kind::Key:
                for (const char byte : step.keyBytes) sink.keyByte(static_cast<std::uint8_t>(byte));
                return Applied::Input;
        }
    }
    return Applied::Nothing;
}

void HeadlessHost::waitForInput(int maxMs, InputSink& sink) {
    if (waitLeft_ == 0) {
        const Applied applied = applyNext(sink);
        if (applied == Applied::Input) return;
        if (applied == Applied::Nothing) endScript();
    }
    // A wait line is running: the program's wait uses up its time.
    useWaitTime(maxMs < 0 ? waitLeft_ : static_cast<std::uint64_t>(maxMs));
}

void HeadlessHost::sleep(int ms, InputSink& sink) {
    if (ms <= 0) return;
    const auto duration = static_cast<std::uint64_t>(ms);
    if (waitLeft_ == 0) applyNext(sink);
    const std::uint64_t fromWait = std::min(duration, waitLeft_);
    waitLeft_ -= fromWait;
    now_ += duration;
}

void HeadlessHost::toneOn(int hz) {
    toneOff();
    toneHz_ = hz;
    toneStart_ = now_;
}

void HeadlessHost::toneOff() {
    if (toneHz_ == 0) return;
    const ToneRecord tone{toneStart_, toneHz_, now_ - toneStart_};
    tones_.push_back(tone);
    if (tonesFile_.is_open()) {
        tonesFile_ << tone.startMs << '\t' << tone.hz << '\t' << tone.durationMs << '\n' << std::flush;
    }
    toneHz_ = 0;
}

void HeadlessHost::consoleLine(std::string_view utf8) {
    console_.emplace_back(utf8);
    if (consoleFile_.is_open()) consoleFile_ << utf8 << '\n' << std::flush;
}

void HeadlessHost::waitConsoleKey() {
    // The console has no frame to show: only key lines count, the others pass.
    while (next_ < script_.size()) {
        const ScriptStep& step = script_[next_++];
        if (step.kind == ScriptStep::Kind::Key) return;
        if (step.kind == ScriptStep::Kind::Wait) now_ += static_cast<std::uint64_t>(step.ms);
    }
    endScript();
}

void HeadlessHost::textDrawn(int x, int y, int colour, int size, std::string_view text) {
    texts_.push_back({now_, x, y, colour, size, std::string(text)});
    if (textsFile_.is_open()) {
        textsFile_ << now_ << '\t' << x << '\t' << y << '\t' << colour << '\t' << size << '\t'
                   << cp437ToUtf8(text) << '\n';
    }
}

void HeadlessHost::snapshot(const std::string& name) {
    if (options_.outputDir.empty()) return;
    // zlib's fastest level: a third of the time of its default for pictures
    // of flat colours, at some 11 KB instead of 7 KB.
    constexpr PngOptions snapshotOptions{.scale = 1, .compressionLevel = 1};
    writeFramePng(options_.outputDir / (name + ".png"), screen_.data(), snapshotOptions);
}

void HeadlessHost::endScript() {
    toneOff();
    if (textsFile_.is_open()) textsFile_.flush();
    snapshot("final");
    throw ProgramEnd{scriptUsedUpExitCode};
}
