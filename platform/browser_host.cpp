// Browser host: the program in a web page, built with Emscripten.
//
// Depends on: Emscripten's emscripten_sleep (link with -sASYNCIFY) and IDBFS
// (link with -lidbfs.js); the page's canvas "schermo" and status line
// "stato", and the page's script object alternatorePage (savePicture,
// programShown, uploadDone). The
// DOM, the canvas and WebAudio are reached through the EM_JS functions below
// and nothing else; the page's own scripts (web/*.js) size the canvas, draw
// the touch key bar, list the stored files and take uploads, and reach the
// program through Module.browserPage.
//
// Implements:
//   [x] frame on a 640 x 480 canvas (the page sizes and places it); a
//       present puts only the changed rectangles
//   [x] keys from keydown in the PC's codes; the browser's own use of them is
//       prevented while the canvas has the focus; pressKey gives the same
//       bytes to the page's touch key bar and keyboard field
//   [x] F12 and the page's "Salva immagine": the screen without the pointer
//       handed to the page as a 2x PNG download named after the local time;
//       the program never sees F12
//   [x] pointer events (mouse, pen, touch) scaled from CSS pixels; every
//       button change is queued, so a click or tap shorter than a poll still
//       reaches the program
//   [x] the tone as a WebAudio square wave; the audio context is resumed on
//       the first key or click
//   [x] the current directory is the browser's file store (IDBFS), loaded
//       before the program starts and stored again after every file written
//   [x] whether the sheets differ from the last data file read or written,
//       for the page's question before it is left
//   [x] uploads handed to the program's check while it waits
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
#include <ctime>
#include <string>
#include <utility>

namespace {

// How long one wait for input sleeps before it looks at the queue again. For
// a second after the last input the slices are short, so that the pointer
// follows the mouse smoothly; then long, so that a page left waiting wakes
// only 20 times a second.
constexpr int activeSliceMs = 15;
constexpr int idleSliceMs = 50;
constexpr double activePeriodMs = 1000;
// The longest the program may run without giving the browser a turn.
constexpr double longestRunMs = 50;

// Kinds of the page events, as queued by the listeners.
enum EventKind : int {
    noEvent = 0, keyByteEvent = 1, characterEvent = 2, pointerEvent = 3, buttonsEvent = 4, pictureEvent = 5,
    uploadEvent = 6
};

// clang-format off
EM_JS(void, createPageState, (), {
    // Queued events are [kind, a, b] with the kinds of EventKind.
    Module.browserPage = {
        events: [], audio: null, tone: null, context: null, archiveDir: "/archivi", storing: Promise.resolve(true),
        canvas: document.getElementById("schermo"),
        dataChanged: false,
        // The page's list of stored files redraws itself when told.
        archivesChanged: () => document.dispatchEvent(new Event("archivi-cambiati")),
        say: text => { document.getElementById("stato").textContent = text; },
        resumeAudio: () => {
            const page = Module.browserPage;
            if (!page.audio) page.audio = new AudioContext();
            if (page.audio.state === "suspended") page.audio.resume();
        },
    };
});

// Keys in the PC's codes: an extended key as 0 then its scan code, a
// character as its code point (made CP437 on the C++ side). Chords with Ctrl,
// Alt or Meta stay the browser's; AltGr characters are typed. F12 takes a
// picture of the screen instead of reaching the program. pressKey is also
// what the page's touch key bar and its hidden text field call, so that they
// give exactly the bytes of the physical keys.
EM_JS(void, connectKeyboard, (), {
    const page = Module.browserPage;
    const extendedKeys = {ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
        PageUp: 73, PageDown: 81, Insert: 82, Delete: 83, F1: 59, F2: 60, F3: 61, F4: 62, F5: 63,
        F6: 64, F7: 65, F8: 66, F9: 67, F10: 68};
    const plainKeys = {Enter: 13, Escape: 27, Backspace: 8, Tab: 9};
    page.requestPicture = () => page.events.push([5, 0, 0]);
    page.pressKey = key => {
        const characters = Array.from(key);
        if (key === "F12") {
            page.requestPicture();
        } else if (key in extendedKeys) {
            page.events.push([1, 0, 0], [1, extendedKeys[key], 0]);
        } else if (key in plainKeys) {
            page.events.push([1, plainKeys[key], 0]);
        } else if (characters.length === 1) {
            page.events.push([2, characters[0].codePointAt(0), 0]);
        } else {
            return false;
        }
        return true;
    };
    page.canvas.addEventListener("keydown", event => {
        page.resumeAudio();
        const chord = (event.ctrlKey || event.altKey || event.metaKey) && !event.getModifierState("AltGraph");
        if (chord && Array.from(event.key).length === 1) return;
        if (page.pressKey(event.key)) event.preventDefault();
    });
});

EM_JS(void, connectMouse, (), {
    const page = Module.browserPage;
    const canvas = page.canvas;
    const pointerAt = event => {
        const box = canvas.getBoundingClientRect();
        const x = Math.floor((event.clientX - box.left) * 640 / box.width);
        const y = Math.floor((event.clientY - box.top) * 480 / box.height);
        return [Math.min(Math.max(x, 0), 639), Math.min(Math.max(y, 0), 479)];
    };
    const queuePointer = event => {
        const [x, y] = pointerAt(event);
        const last = page.events[page.events.length - 1];
        if (last && last[0] === 3) {
            last[1] = x;
            last[2] = y;
        } else {
            page.events.push([3, x, y]);
        }
    };
    // Pointer events carry the mouse, a pen and a finger alike: a tap is a
    // press and a release at the point touched.
    canvas.addEventListener("pointermove", queuePointer);
    canvas.addEventListener("pointerdown", event => {
        page.resumeAudio();
        canvas.focus();
        queuePointer(event);
        page.events.push([4, event.buttons, 0]);
        event.preventDefault();
    });
    window.addEventListener("pointerup", event => page.events.push([4, event.buttons, 0]));
    window.addEventListener("pointercancel", () => page.events.push([4, 0, 0]));
    canvas.addEventListener("contextmenu", event => event.preventDefault());
});

EM_JS(void, mountArchives, (), {
    const page = Module.browserPage;
    const dir = page.archiveDir;
    // The page's list of stored files reads and deletes them through this.
    page.fs = FS;
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    FS.chdir(dir);
    // A file written and closed, or renamed, in the store is stored at once,
    // whoever changed it. Changes made before the program next yields share
    // one store; the stores run one after another, each resolving to its
    // success, and the status line names the file changed last.
    page.changedFile = null;
    const fileChanged = path => {
        if (!path.startsWith(dir + "/")) return;
        const storeScheduled = page.changedFile !== null;
        page.changedFile = path.slice(dir.length + 1);
        if (storeScheduled) return;
        page.storing = page.storing.then(() => new Promise(done => {
            const name = page.changedFile;
            page.changedFile = null;
            FS.syncfs(false, error => {
                page.say(error ? "Non è stato possibile conservare l'archivio " + name + " nel browser."
                               : "Archivio " + name + " salvato nel browser.");
                page.archivesChanged();
                done(!error);
            });
        }));
    };
    // A data file the program read to the end of its use, or put in place
    // (a save writes a temporary file and renames it over the old one),
    // makes the sheets as they are the ones kept on file. Looking through the
    // folder, a save that fails before its rename and the page's own copies
    // to and from the disk do not.
    page.dataFileUsed = false;
    page.pageCopying = false;
    const closeStream = FS.close;
    FS.close = stream => {
        const written = (stream.flags & 3) !== 0 && stream.path;
        const readFile = !written && stream.path && stream.path.startsWith(dir + "/") && FS.isFile(stream.node.mode);
        closeStream(stream);
        if (readFile && !page.pageCopying) page.dataFileUsed = true;
        if (written) fileChanged(stream.path);
    };
    const rename = FS.rename;
    FS.rename = (from, to) => {
        rename(from, to);
        if (!page.pageCopying) page.dataFileUsed = true;
        fileChanged(FS.getPath(FS.lookupPath(to).node));
    };
    page.archivesLoaded = false;
    FS.syncfs(true, error => {
        if (error) page.say("Gli archivi salvati in questo browser non sono leggibili.");
        page.archivesLoaded = true;
        page.archivesChanged();
    });
});

EM_JS(int, archivesLoaded, (), { return Module.browserPage.archivesLoaded ? 1 : 0; });

EM_JS(int, openCanvas, (), {
    const page = Module.browserPage;
    page.context = page.canvas.getContext("2d", {alpha: false});
    if (!page.context) return 0;
    page.say("");
    // The platform presents the first frame as soon as the display is open;
    // the page hears of it once the program first gives the browser a turn.
    setTimeout(() => alternatorePage.programShown());
    return 1;
});

EM_JS(void, closeCanvas, (), {
    const page = Module.browserPage;
    page.context.fillRect(0, 0, 640, 480);
    page.say("Il programma è terminato: ricarica la pagina per ricominciare.");
});

// One rectangle of the frame onto the canvas; the ImageData is a view of the
// program's memory, so only the rectangle's pixels are copied.
EM_JS(void, drawFrameArea, (const std::uint32_t* rgba, int x, int y, int width, int height), {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4);
    Module.browserPage.context.putImageData(new ImageData(pixels, 640, 480), 0, 0, x, y, width, height);
});

EM_JS(int, takeEvent, (int* values), {
    const event = Module.browserPage.events.shift();
    if (!event) return 0;
    HEAP32[values >> 2] = event[1];
    HEAP32[(values >> 2) + 1] = event[2];
    return event[0];
});

EM_JS(void, offerPicture, (const std::uint8_t* frame, const std::uint8_t* palette, const char* name), {
    alternatorePage.savePicture(HEAPU8.slice(frame, frame + 640 * 480), HEAPU8.slice(palette, palette + 48),
                                   UTF8ToString(name));
});

// The file the page holds for the program to check and store: the size of
// its name (part 0) or of its bytes (part 1), -1 when there is none; then both
// copied into buffers of those sizes, and forgotten.
EM_JS(int, pendingUploadSize, (int part), {
    const upload = Module.browserPage.pendingUpload;
    if (!upload) return -1;
    return part === 0 ? upload.name.length : upload.bytes.length;
});

EM_JS(void, takePendingUpload, (char* name, char* bytes), {
    const upload = Module.browserPage.pendingUpload;
    Module.browserPage.pendingUpload = null;
    HEAPU8.set(upload.name, name);
    HEAPU8.set(upload.bytes, bytes);
});

EM_JS(int, takeDataFileUsed, (), {
    const page = Module.browserPage;
    const used = page.dataFileUsed;
    page.dataFileUsed = false;
    return used ? 1 : 0;
});

EM_JS(void, showDataChanged, (int changed), { Module.browserPage.dataChanged = changed !== 0; });

EM_JS(int, keyQueued, (), { return Module.browserPage.events.some(event => event[0] <= 2) ? 1 : 0; });

EM_JS(void, startTone, (int hz), {
    const page = Module.browserPage;
    page.resumeAudio();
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
    mountArchives();
    while (!archivesLoaded()) yieldFor(1);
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

int BrowserHost::waitSliceMs() const {
    return emscripten_get_now() < activeUntilMs_ ? activeSliceMs : idleSliceMs;
}

bool BrowserHost::deliverInput(InputSink& sink) {
    bool delivered = false;
    std::array<int, 2> values{};
    for (int kind = takeEvent(values.data()); kind != noEvent; kind = takeEvent(values.data())) {
        switch (kind) {
            case keyByteEvent: sink.keyByte(static_cast<std::uint8_t>(values[0])); break;
            case characterEvent:
                if (const auto byte = unicodeToCp437(static_cast<char32_t>(values[0]))) sink.keyByte(*byte);
                break;
            case pointerEvent: sink.pointerMoved(values[0], values[1]); break;
            case buttonsEvent: sink.buttonsChanged(static_cast<unsigned>(values[0])); break;
            case pictureEvent: offerScreenPicture(sink); continue;
            case uploadEvent: handOverUpload(); continue;
            default: break;
        }
        delivered = true;
    }
    if (delivered) {
        activeUntilMs_ = emscripten_get_now() + activePeriodMs;
        unsavedCheckDue_ = true;
    }
    return delivered;
}

void BrowserHost::acceptUploads(UploadHandler handler) { uploadHandler_ = std::move(handler); }

void BrowserHost::handOverUpload() {
    const int nameSize = pendingUploadSize(0);
    const int bytesSize = pendingUploadSize(1);
    if (nameSize < 0 || !uploadHandler_) return;
    std::string name(static_cast<std::size_t>(nameSize), '\0');
    std::string bytes(static_cast<std::size_t>(bytesSize), '\0');
    takePendingUpload(name.data(), bytes.data());
    uploadHandler_(name, bytes);
    // Storing an upload is not the program's use of a data file: the sheets
    // on screen are no nearer to being kept on file.
    takeDataFileUsed();
}

void BrowserHost::watchUnsavedData(std::function<std::uint64_t()> digest) { sheetsDigest_ = std::move(digest); }

void BrowserHost::checkUnsavedData() {
    if (!sheetsDigest_) return;
    const bool fileUsed = takeDataFileUsed() != 0;
    if (!fileUsed && !unsavedCheckDue_) return;
    unsavedCheckDue_ = false;
    const std::uint64_t now = sheetsDigest_();
    // The first look, at the program's first wait, finds the sheets it starts with.
    if (fileUsed || !keptDigest_) keptDigest_ = now;
    showDataChanged(now != *keptDigest_ ? 1 : 0);
}

void BrowserHost::yieldFor(int ms) {
    emscripten_sleep(static_cast<unsigned>(ms));
    lastYieldMs_ = emscripten_get_now();
}

void BrowserHost::yieldIfOverdue() {
    if (emscripten_get_now() - lastYieldMs_ >= longestRunMs) yieldFor(0);
}

void BrowserHost::waitForInput(int maxMs, InputSink& sink) {
    checkUnsavedData();
    const double end = emscripten_get_now() + maxMs;
    if (maxMs == 0) yieldIfOverdue();
    while (!deliverInput(sink)) {
        const double left = end - emscripten_get_now();
        if (maxMs >= 0 && left <= 0) return;
        const int slice = waitSliceMs();
        yieldFor(maxMs < 0 ? slice : static_cast<int>(std::min<double>(left, slice)) + 1);
    }
}

void BrowserHost::sleep(int ms, InputSink& sink) {
    checkUnsavedData();
    const double end = emscripten_get_now() + ms;
    if (ms <= 0) yieldIfOverdue();
    deliverInput(sink);
    for (double left = end - emscripten_get_now(); left > 0; left = end - emscripten_get_now()) {
        yieldFor(static_cast<int>(left) + 1);
        deliverInput(sink);
    }
}

std::uint64_t BrowserHost::nowMs() { return static_cast<std::uint64_t>(emscripten_get_now()); }

void BrowserHost::toneOn(int hz) {
    stopTone();
    startTone(hz);
}

void BrowserHost::toneOff() { stopTone(); }

int BrowserHost::mouseButtons() { return 2; }

void BrowserHost::consoleLine(std::string_view utf8) { showConsoleLine(std::string(utf8).c_str()); }

void BrowserHost::waitConsoleKey() {
    while (!keyQueued()) yieldFor(idleSliceMs);
}
