// Browser host: the program in a web page, built with Emscripten.
//
// Depends on: Emscripten's emscripten_sleep (link with -sASYNCIFY) and IDBFS
// (link with -lidbfs.js); the page's elements by id: canvas "schermo", buttons
// "scarica" and "carica", file input "scegli-archivio", dialog "archivi" with
// list "elenco-archivi", status line "stato". The DOM, the canvas and WebAudio
// are reached through the EM_JS functions below and nothing else.
//
// Implements:
//   [x] frame on a 640 x 480 canvas, scaled by whole device pixels to fit,
//       crisp; a present puts only the changed rectangles
//   [x] keys from keydown in the PC's codes; the browser's own use of them is
//       prevented while the canvas has the focus
//   [x] pointer scaled from CSS pixels; every button change is queued, so a
//       click shorter than a poll still reaches the program
//   [x] the tone as a WebAudio square wave; the audio context is resumed on
//       the first key or click
//   [x] the current directory is the browser's file store (IDBFS), loaded
//       before the program starts and stored again after every file written
//   [x] "Scarica archivio…" and "Carica archivio…" move files to and from disk
//   [x] console lines on the browser's console and in the page's status line
// Does not:
//   [ ] end the program from outside: closing the tab simply stops it
//   [ ] a middle button: the mouse reports two buttons
//   [ ] a separate text console: the status line stands in for it
#include "platform/browser_host.h"

#include "platform/cp437.h"
#include "platform/palette.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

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
enum EventKind : int { noEvent = 0, keyByteEvent = 1, characterEvent = 2, pointerEvent = 3, buttonsEvent = 4 };

// clang-format off
EM_JS(void, createPageState, (), {
    // Queued events are [kind, a, b] with the kinds of EventKind.
    Module.browserPage = {
        events: [], audio: null, tone: null, context: null, archiveDir: "/archivi", storing: Promise.resolve(true),
        canvas: document.getElementById("schermo"),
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
// Alt or Meta stay the browser's; AltGr characters are typed.
EM_JS(void, connectKeyboard, (), {
    const page = Module.browserPage;
    const extendedKeys = {ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
        PageUp: 73, PageDown: 81, Insert: 82, Delete: 83, F1: 59, F2: 60, F3: 61, F4: 62, F5: 63,
        F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, F12: 134};
    const plainKeys = {Enter: 13, Escape: 27, Backspace: 8, Tab: 9};
    page.canvas.addEventListener("keydown", event => {
        page.resumeAudio();
        const chord = (event.ctrlKey || event.altKey || event.metaKey) && !event.getModifierState("AltGraph");
        const characters = Array.from(event.key);
        if (event.key in extendedKeys) {
            page.events.push([1, 0, 0], [1, extendedKeys[event.key], 0]);
        } else if (event.key in plainKeys) {
            page.events.push([1, plainKeys[event.key], 0]);
        } else if (characters.length === 1 && !chord) {
            page.events.push([2, characters[0].codePointAt(0), 0]);
        } else {
            return;
        }
        event.preventDefault();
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
    canvas.addEventListener("mousemove", queuePointer);
    canvas.addEventListener("mousedown", event => {
        page.resumeAudio();
        canvas.focus();
        queuePointer(event);
        page.events.push([4, event.buttons, 0]);
        event.preventDefault();
    });
    window.addEventListener("mouseup", event => page.events.push([4, event.buttons, 0]));
    canvas.addEventListener("contextmenu", event => event.preventDefault());
});

// The largest whole number of device pixels per screen pixel that fits.
EM_JS(void, scaleCanvasToWindow, (), {
    const canvas = Module.browserPage.canvas;
    const fitCanvas = () => {
        const area = canvas.parentElement;
        const ratio = window.devicePixelRatio || 1;
        const factor = Math.max(1, Math.floor(Math.min(area.clientWidth * ratio / 640, area.clientHeight * ratio / 480)));
        canvas.style.width = 640 * factor / ratio + "px";
        canvas.style.height = 480 * factor / ratio + "px";
    };
    window.addEventListener("resize", fitCanvas);
    fitCanvas();
    canvas.focus();
});

EM_JS(void, connectArchiveButtons, (), {
    const page = Module.browserPage;
    const canvas = page.canvas;
    const fileInput = document.getElementById("scegli-archivio");
    const dialog = document.getElementById("archivi");
    const list = document.getElementById("elenco-archivi");
    document.getElementById("scarica").addEventListener("click", () => {
        const names = FS.readdir(page.archiveDir).filter(name =>
            !name.startsWith(".") && FS.isFile(FS.stat(page.archiveDir + "/" + name).mode));
        list.replaceChildren();
        for (const name of names.sort()) {
            const item = document.createElement("li");
            const choose = document.createElement("button");
            choose.type = "button";
            choose.textContent = name;
            choose.addEventListener("click", () => {
                const blob = new Blob([FS.readFile(page.archiveDir + "/" + name)], {type: "application/octet-stream"});
                const link = document.createElement("a");
                link.href = URL.createObjectURL(blob);
                link.download = name;
                link.click();
                setTimeout(() => URL.revokeObjectURL(link.href), 1000);
                dialog.close();
            });
            item.append(choose);
            list.append(item);
        }
        if (names.length === 0) list.append(Object.assign(document.createElement("li"), {textContent: "Nessun archivio salvato in questo browser."}));
        dialog.showModal();
    });
    dialog.addEventListener("close", () => canvas.focus());
    document.getElementById("carica").addEventListener("click", () => fileInput.click());
    fileInput.addEventListener("change", async () => {
        const file = fileInput.files[0];
        fileInput.value = "";
        canvas.focus();
        if (!file) return;
        // The program finds a file by the letters typed after ALT.
        const name = /^alt/i.test(file.name) ? "ALT" + file.name.slice(3) : "ALT" + file.name;
        FS.writeFile(page.archiveDir + "/" + name, new Uint8Array(await file.arrayBuffer()));
        page.storing.then(stored => {
            if (stored) page.say("Archivio " + name + " caricato: in «carica file dati» scrivi " + name.slice(3) + " e premi Invio.");
        });
    });
});

EM_JS(void, mountArchives, (), {
    const page = Module.browserPage;
    const dir = page.archiveDir;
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
                done(!error);
            });
        }));
    };
    const closeStream = FS.close;
    FS.close = stream => {
        const written = (stream.flags & 3) !== 0 && stream.path;
        closeStream(stream);
        if (written) fileChanged(stream.path);
    };
    const rename = FS.rename;
    FS.rename = (from, to) => {
        rename(from, to);
        fileChanged(FS.getPath(FS.lookupPath(to).node));
    };
    page.archivesLoaded = false;
    FS.syncfs(true, error => {
        if (error) page.say("Gli archivi salvati in questo browser non sono leggibili.");
        page.archivesLoaded = true;
    });
});

EM_JS(int, archivesLoaded, (), { return Module.browserPage.archivesLoaded ? 1 : 0; });

EM_JS(int, openCanvas, (), {
    const page = Module.browserPage;
    page.context = page.canvas.getContext("2d", {alpha: false});
    if (!page.context) return 0;
    page.say("");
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

}  // namespace

BrowserHost::BrowserHost() : lastYieldMs_(emscripten_get_now()) {
    createPageState();
    connectKeyboard();
    connectMouse();
    scaleCanvasToWindow();
    connectArchiveButtons();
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
        delivered = true;
        switch (kind) {
            case keyByteEvent: sink.keyByte(static_cast<std::uint8_t>(values[0])); break;
            case characterEvent:
                if (const auto byte = unicodeToCp437(static_cast<char32_t>(values[0]))) sink.keyByte(*byte);
                break;
            case pointerEvent: sink.pointerMoved(values[0], values[1]); break;
            case buttonsEvent: sink.buttonsChanged(static_cast<unsigned>(values[0])); break;
            default: break;
        }
    }
    if (delivered) activeUntilMs_ = emscripten_get_now() + activePeriodMs;
    return delivered;
}

void BrowserHost::yieldFor(int ms) {
    emscripten_sleep(static_cast<unsigned>(ms));
    lastYieldMs_ = emscripten_get_now();
}

void BrowserHost::yieldIfOverdue() {
    if (emscripten_get_now() - lastYieldMs_ >= longestRunMs) yieldFor(0);
}

void BrowserHost::waitForInput(int maxMs, InputSink& sink) {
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
