// Browser host: the program in a web page, built with Emscripten.
//
// Depends on: Emscripten's Asyncify (link with -sASYNCIFY) for the waits;
// the page's canvas "schermo" and status line "stato", and the page's script
// object alternatorePage (savePicture, frameDrawn, programShown,
// programStarted, programEnded, uploadDone, and the store and working copy
// that BrowserKeeping uses). The DOM, the canvas and WebAudio are reached
// through the EM_JS functions below and nothing else; the page's own scripts
// (web/*.js) size the canvas, zoom it, draw the touch key bar, list the
// stored files and take uploads, and reach the program through
// Module.browserPage.
//
// Implements:
//   [x] frame on a 640 x 480 canvas (the page sizes, places and zooms it); a
//       present puts only the changed rectangles and tells the page which
//   [x] keys from keydown in the PC's codes; the browser's own use of them is
//       prevented while the canvas has the focus, except Tab and Shift+Tab,
//       which move the focus on to the page's controls; pressKey gives the
//       same bytes to the page's touch key bar and keyboard field
//   [x] F12 and the page's "Salva immagine": the screen without the pointer
//       handed to the page as a 2x PNG download named after the local time;
//       the program never sees F12
//   [x] pointer events of a mouse or pen scaled from CSS pixels, and the
//       page's taps of a finger; every button change is queued, so a click
//       or tap shorter than a poll still reaches the program
//   [x] waits that sleep until a page event arrives or the program's own
//       deadline passes, and nothing else
//   [x] the tone as a WebAudio square wave; the audio output is suspended
//       2 s after the last tone
//   [x] the data files and the working copy of the sheets kept in the
//       browser (BrowserKeeping), uploads handed to the program's check while
//       it waits
//   [x] «Relazione»: the data file a save would write now, the session's
//       answers and the data file last loaded or saved, handed to the page
//       for the data tool's code while the program waits
//   [x] after the program's end, a new run in place when the page asks
//   [x] console lines on the browser's console and in the page's status line
// Does not:
//   [ ] end the program from outside: closing the tab simply stops it
//   [ ] a middle button: the mouse reports two buttons
//   [ ] a separate text console: the status line stands in for it
#include "platform/browser_host.h"

#include "platform/cp437.h"
#include "platform/palette.h"
#include "platform/screenshot_name.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <utility>

namespace {

// The longest the program may run without giving the browser a turn.
constexpr double longestRunMs = 50;

// Kinds of the page events, as queued by the listeners and the page.
enum EventKind : int {
    noEvent = 0, keyByteEvent = 1, characterEvent = 2, pointerEvent = 3, buttonsEvent = 4, pictureEvent = 5,
    uploadEvent = 6, restoreEvent = 7, restartEvent = 8, labReportEvent = 9
};

// clang-format off
EM_JS(void, createPageState, (), {
    // Queued events are [kind, a, b] with the kinds of EventKind; queueing
    // one wakes a program that waits.
    const page = Module.browserPage = {
        events: [], wake: null, uploads: [], audio: null, tone: null, audioRest: 0, context: null,
        archiveDir: "/archivi", archivesLoaded: false, canvas: document.getElementById("schermo"),
        dataChanged: false,
        queue: (...events) => {
            page.events.push(...events);
            if (page.wake) page.wake();
        },
        // The page's list of stored files redraws itself when told.
        archivesChanged: () => document.dispatchEvent(new Event("archivi-cambiati")),
        say: text => { document.getElementById("stato").textContent = text; },
        // Browsers let sound start only from a user's gesture: the audio
        // output is made at the first one, and rests until a tone needs it.
        unlockAudio: () => {
            if (page.audio) return;
            page.audio = new AudioContext();
            page.restAudioSoon();
        },
        restAudioSoon: () => {
            clearTimeout(page.audioRest);
            page.audioRest = setTimeout(() => page.audio.suspend(), 2000);
        },
        requestPicture: () => page.queue([5, 0, 0]),
        queueUpload: (name, bytes) => {
            page.uploads.push({name: new TextEncoder().encode(name), bytes});
            page.queue([6, 0, 0]);
        },
        requestRestore: () => page.queue([7, 0, 0]),
        requestRestart: () => page.queue([8, 0, 0]),
        requestLabReport: () => page.queue([9, 0, 0]),
    };
});

// Keys in the PC's codes: an extended key as 0 then its scan code, a
// character as its code point (made CP437 on the C++ side). Chords with Ctrl,
// Alt or Meta stay the browser's; AltGr characters are typed. F12 takes a
// picture of the screen instead of reaching the program; Tab is the page's,
// which moves the focus with it. pressKey is also what the page's touch key
// bar and its keyboard field call, so that they give exactly the bytes of the
// physical keys.
EM_JS(void, connectKeyboard, (), {
    const page = Module.browserPage;
    const extendedKeys = {ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
        PageUp: 73, PageDown: 81, Insert: 82, Delete: 83, F1: 59, F2: 60, F3: 61, F4: 62, F5: 63,
        F6: 64, F7: 65, F8: 66, F9: 67, F10: 68};
    const plainKeys = {Enter: 13, Escape: 27, Backspace: 8};
    page.pressKey = key => {
        const characters = Array.from(key);
        if (key === "F12") {
            page.requestPicture();
        } else if (key in extendedKeys) {
            page.queue([1, 0, 0], [1, extendedKeys[key], 0]);
        } else if (key in plainKeys) {
            page.queue([1, plainKeys[key], 0]);
        } else if (characters.length === 1) {
            page.queue([2, characters[0].codePointAt(0), 0]);
        } else {
            return false;
        }
        return true;
    };
    page.canvas.addEventListener("keydown", event => {
        page.unlockAudio();
        const chord = (event.ctrlKey || event.altKey || event.metaKey) && !event.getModifierState("AltGraph");
        if (chord && Array.from(event.key).length === 1) return;
        if (page.pressKey(event.key)) event.preventDefault();
    });
});

// A mouse or a pen moves the pointer and presses its buttons; a finger is
// the page's (web/ingrandimento.js): it zooms and pans the screen, and hands
// its taps to tap().
EM_JS(void, connectMouse, (), {
    const page = Module.browserPage;
    const canvas = page.canvas;
    const pointerAt = (clientX, clientY) => {
        const box = canvas.getBoundingClientRect();
        const x = Math.floor((clientX - box.left) * 640 / box.width);
        const y = Math.floor((clientY - box.top) * 480 / box.height);
        return [Math.min(Math.max(x, 0), 639), Math.min(Math.max(y, 0), 479)];
    };
    const queuePointer = (clientX, clientY) => {
        const [x, y] = pointerAt(clientX, clientY);
        const last = page.events[page.events.length - 1];
        if (last && last[0] === 3) {
            last[1] = x;
            last[2] = y;
        } else {
            page.queue([3, x, y]);
        }
    };
    const byMouse = event => event.pointerType !== "touch";
    canvas.addEventListener("pointermove", event => {
        if (byMouse(event)) queuePointer(event.clientX, event.clientY);
    });
    canvas.addEventListener("pointerdown", event => {
        if (!byMouse(event)) return;
        page.unlockAudio();
        canvas.focus();
        queuePointer(event.clientX, event.clientY);
        page.queue([4, event.buttons, 0]);
        event.preventDefault();
    });
    window.addEventListener("pointerup", event => {
        if (byMouse(event)) page.queue([4, event.buttons, 0]);
    });
    window.addEventListener("pointercancel", event => {
        if (byMouse(event)) page.queue([4, 0, 0]);
    });
    canvas.addEventListener("contextmenu", event => event.preventDefault());
    // A tap is a press and a release of the left button at the point touched.
    page.tap = (clientX, clientY) => {
        page.unlockAudio();
        canvas.focus();
        queuePointer(clientX, clientY);
        page.queue([4, 1, 0], [4, 0, 0]);
    };
});

EM_JS(int, openCanvas, (), {
    const page = Module.browserPage;
    page.context = page.canvas.getContext("2d", {alpha: false});
    if (!page.context) return 0;
    page.say("");
    alternatorePage.programStarted();
    // The platform presents the first frame as soon as the display is open;
    // the page hears of it once the program first gives the browser a turn.
    setTimeout(() => alternatorePage.programShown());
    return 1;
});

EM_JS(void, closeCanvas, (), {
    const page = Module.browserPage;
    page.context.fillRect(0, 0, 640, 480);
    alternatorePage.frameDrawn(0, 0, 640, 480);
    page.say("Il programma è terminato.");
    alternatorePage.programEnded();
});

// One rectangle of the frame onto the canvas; the ImageData is a view of the
// program's memory, so only the rectangle's pixels are copied.
EM_JS(void, drawFrameArea, (const std::uint32_t* rgba, int x, int y, int width, int height), {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4);
    Module.browserPage.context.putImageData(new ImageData(pixels, 640, 480), 0, 0, x, y, width, height);
    alternatorePage.frameDrawn(x, y, width, height);
});

EM_JS(int, takeEvent, (int* values), {
    const event = Module.browserPage.events.shift();
    if (!event) return 0;
    HEAP32[values >> 2] = event[1];
    HEAP32[(values >> 2) + 1] = event[2];
    return event[0];
});

// Sleeps until a page event is queued or maxMs pass (forever when negative).
EM_ASYNC_JS(void, waitForPageEvent, (int maxMs), {
    const page = Module.browserPage;
    if (page.events.length > 0) return;
    await new Promise(resolve => {
        let timer = 0;
        page.wake = () => {
            clearTimeout(timer);
            page.wake = null;
            resolve();
        };
        if (maxMs >= 0) timer = setTimeout(page.wake, maxMs);
    });
});

// Sleeps until a key is queued; the other events stay in the queue.
EM_ASYNC_JS(void, waitForKeyEvent, (), {
    const page = Module.browserPage;
    while (!page.events.some(event => event[0] <= 2)) {
        await new Promise(resolve => {
            page.wake = () => {
                page.wake = null;
                resolve();
            };
        });
    }
});

EM_JS(void, offerPicture, (const std::uint8_t* frame, const std::uint8_t* palette, const char* name), {
    alternatorePage.savePicture(HEAPU8.slice(frame, frame + 640 * 480), HEAPU8.slice(palette, palette + 48),
                                   UTF8ToString(name));
});

// The oldest file the page holds for the program to check and store: the
// size of its name (part 0) or of its bytes (part 1), -1 when there is none;
// then both copied into buffers of those sizes, and forgotten.
EM_JS(int, pendingUploadSize, (int part), {
    const upload = Module.browserPage.uploads[0];
    if (!upload) return -1;
    return part === 0 ? upload.name.length : upload.bytes.length;
});

EM_JS(void, takePendingUpload, (char* name, char* bytes), {
    const upload = Module.browserPage.uploads.shift();
    HEAPU8.set(upload.name, name);
    HEAPU8.set(upload.bytes, bytes);
});

EM_JS(void, refuseUpload, (const char* uploadName, const char* refusal), {
    alternatorePage.uploadDone(UTF8ToString(uploadName), "", UTF8ToString(refusal));
});

// The sheets for «Relazione», which the page hands to the data tool's code.
EM_JS(void, offerLabReport, (const std::uint8_t* bytes, int size, const double* answers, int count,
                             const char* lastDataFile), {
    alternatorePage.labReportReady({bytes: HEAPU8.slice(bytes, bytes + size),
                                    answers: Array.from(HEAPF64.subarray(answers >> 3, (answers >> 3) + count)),
                                    lastDataFile: UTF8ToString(lastDataFile)});
});

EM_JS(void, refuseLabReport, (), {
    alternatorePage.labReportRefused("Il programma è terminato: «Ricomincia» lo riavvia, poi «Relazione».");
});

EM_JS(void, startTone, (int hz), {
    const page = Module.browserPage;
    if (!page.audio) page.audio = new AudioContext();
    clearTimeout(page.audioRest);
    if (page.audio.state !== "running") page.audio.resume();
    const oscillator = page.audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = hz;
    const volume = page.audio.createGain();
    volume.gain.value = 0.1;
    oscillator.connect(volume).connect(page.audio.destination);
    oscillator.start();
    page.tone = oscillator;
});

EM_JS(void, stopTone, (), {
    const page = Module.browserPage;
    if (!page.tone) return;
    page.tone.stop();
    page.tone.disconnect();
    page.tone = null;
    page.restAudioSoon();
});

EM_JS(void, showConsoleLine, (const char* utf8), {
    const line = UTF8ToString(utf8);
    console.log(line);
    Module.browserPage.say(line);
});
// clang-format on

constexpr std::uint32_t rgbaWord(Rgb colour) {
    // Canvas pixels are bytes R, G, B, A in memory order, little-endian words.
    return colour.r | colour.g << 8 | colour.b << 16 | 0xFFu << 24;
}

// The palette as the PNG's PLTE chunk wants it: R, G, B of each colour.
constexpr std::array<std::uint8_t, 48> paletteBytes = [] {
    std::array<std::uint8_t, 48> bytes{};
    for (std::size_t i = 0; i < paletteRgb.size(); ++i) {
        bytes[3 * i] = paletteRgb[i].r;
        bytes[3 * i + 1] = paletteRgb[i].g;
        bytes[3 * i + 2] = paletteRgb[i].b;
    }
    return bytes;
}();

void offerScreenPicture(const InputSink& sink) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    offerPicture(sink.drawnScreen(), paletteBytes.data(), screenPictureName(local).c_str());
}

}  // namespace

BrowserHost::BrowserHost() : lastYieldMs_(emscripten_get_now()) {
    createPageState();
    connectKeyboard();
    connectMouse();
}

void BrowserHost::openArchives() {
    keeping_.openStore();
    lastYieldMs_ = emscripten_get_now();
}

void BrowserHost::keepSheets(SheetAccess access) { keeping_.keepSheets(std::move(access)); }

void BrowserHost::acceptUploads(UploadHandler handler) { uploadHandler_ = std::move(handler); }

void BrowserHost::reportSheets(std::function<LabReportSheets()> sheets) {
    labReportSheets_ = std::move(sheets);
    lastDataFile_.clear();
}

void BrowserHost::waitForRestart() {
    keeping_.programEnded();
    labReportSheets_ = nullptr;
    for (restartRequested_ = false; !restartRequested_;) {
        deliverInput(nullptr);
        if (!restartRequested_) yieldUntilEvent(-1);
    }
}

std::optional<std::string> BrowserHost::openDisplay() {
    if (!openCanvas()) return std::string("il browser non offre un canvas 2D");
    return std::nullopt;
}

void BrowserHost::closeDisplay() { closeCanvas(); }

void BrowserHost::present(const std::uint8_t* frame, std::span<const PixelRect> changed) {
    for (const PixelRect& area : changed) {
        for (int y = area.y1; y <= area.y2; ++y) {
            const int start = y * Graphics::width + area.x1;
            std::transform(frame + start, frame + start + area.width(), rgba_.begin() + start,
                           [](std::uint8_t index) { return rgbaWord(paletteRgb[index & 0x0F]); });
        }
        drawFrameArea(rgba_.data(), area.x1, area.y1, area.width(), area.height());
    }
}

bool BrowserHost::deliverInput(InputSink* sink) {
    bool delivered = false;
    std::array<int, 2> values{};
    for (int kind = takeEvent(values.data()); kind != noEvent; kind = takeEvent(values.data())) {
        if (kind == uploadEvent) {
            handOverUpload();
        } else if (kind == labReportEvent) {
            handOverLabReport();
        } else if (kind == restoreEvent) {
            keeping_.restoreRequested();
        } else if (kind == restartEvent) {
            restartRequested_ = true;
        } else if (sink == nullptr) {
            // No program runs: its input has nowhere to go.
        } else if (kind == pictureEvent) {
            offerScreenPicture(*sink);
        } else {
            switch (kind) {
                case keyByteEvent: sink->keyByte(static_cast<std::uint8_t>(values[0])); break;
                case characterEvent:
                    if (const auto byte = unicodeToCp437(static_cast<char32_t>(values[0]))) sink->keyByte(*byte);
                    break;
                case pointerEvent: sink->pointerMoved(values[0], values[1]); break;
                case buttonsEvent: sink->buttonsChanged(static_cast<unsigned>(values[0])); break;
                default: break;
            }
            delivered = true;
        }
    }
    return delivered;
}

void BrowserHost::handOverUpload() {
    const int nameSize = pendingUploadSize(0);
    const int bytesSize = pendingUploadSize(1);
    if (nameSize < 0) return;
    std::string name(static_cast<std::size_t>(nameSize), '\0');
    std::string bytes(static_cast<std::size_t>(bytesSize), '\0');
    takePendingUpload(name.data(), bytes.data());
    if (!uploadHandler_) return;
    const UploadResult result = uploadHandler_(name, bytes);
    if (result.storedName.empty()) {
        refuseUpload(name.c_str(), result.refusal.c_str());
    } else {
        keeping_.keepUpload(result.storedName, name);
    }
}

void BrowserHost::handOverLabReport() {
    if (!labReportSheets_) {
        refuseLabReport();
        return;
    }
    const LabReportSheets sheets = labReportSheets_();
    offerLabReport(sheets.dataFile.data(), static_cast<int>(sheets.dataFile.size()), sheets.answers.data(),
                   static_cast<int>(sheets.answers.size()), lastDataFile_.c_str());
}

void BrowserHost::yieldUntilEvent(int maxMs) {
    waitForPageEvent(maxMs);
    lastYieldMs_ = emscripten_get_now();
}

void BrowserHost::yieldIfOverdue() {
    if (emscripten_get_now() - lastYieldMs_ < longestRunMs) return;
    emscripten_sleep(0);
    lastYieldMs_ = emscripten_get_now();
}

void BrowserHost::waitForInput(int maxMs, InputSink& sink) {
    const double end = emscripten_get_now() + maxMs;
    keeping_.atWait();
    if (maxMs == 0) yieldIfOverdue();
    while (!deliverInput(&sink)) {
        // A request of the page handled meanwhile may have changed the sheets.
        keeping_.atWait();
        const double left = end - emscripten_get_now();
        if (maxMs >= 0 && left <= 0) return;
        yieldUntilEvent(maxMs < 0 ? -1 : static_cast<int>(std::ceil(left)));
    }
}

void BrowserHost::sleep(int ms, InputSink& sink) {
    const double end = emscripten_get_now() + ms;
    keeping_.atWait();
    if (ms <= 0) yieldIfOverdue();
    deliverInput(&sink);
    for (double left = end - emscripten_get_now(); left > 0; left = end - emscripten_get_now()) {
        yieldUntilEvent(static_cast<int>(std::ceil(left)));
        deliverInput(&sink);
        keeping_.atWait();
    }
}

std::uint64_t BrowserHost::nowMs() { return static_cast<std::uint64_t>(emscripten_get_now()); }

void BrowserHost::toneOn(int hz) {
    stopTone();
    startTone(hz);
}

void BrowserHost::toneOff() { stopTone(); }

int BrowserHost::mouseButtons() { return 2; }

void BrowserHost::dataChanged(DataChange change, std::string_view fileName) {
    if (change != DataChange::SheetsChanged) lastDataFile_ = fileName;
    keeping_.dataChanged(change, fileName);
}

void BrowserHost::consoleLine(std::string_view utf8) { showConsoleLine(std::string(utf8).c_str()); }

void BrowserHost::waitConsoleKey() {
    waitForKeyEvent();
    lastYieldMs_ = emscripten_get_now();
}
