// The browser host's JavaScript library (web/librerie/ospite.js) as
// JavaScript, on a fake page: the keys give the contract's events and bytes,
// and the pointer is scaled to the screen, clamped to it and merged while it
// moves.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {test} from "node:test";
import vm from "node:vm";
import {contract} from "./support.mjs";

// The library's functions over a canvas of 1280 x 960 CSS pixels at (100, 50).
function hostOnAFakePage() {
    const listeners = {};
    const element = {
        addEventListener: (type, listener) => { listeners[type] = listener; },
        getBoundingClientRect: () => ({left: 100, top: 50, width: 1280, height: 960}),
        focus: () => {},
        textContent: "",
    };
    const library = {};
    const context = vm.createContext({
        LibraryManager: {library},
        mergeInto: (into, added) => Object.assign(into, added),
        Module: {},
        alternatoreContract: contract,
        document: {getElementById: () => element, dispatchEvent: () => {}},
        window: {addEventListener: (type, listener) => { listeners["window " + type] = listener; }},
        AudioContext: class { suspend() {} },
        setTimeout: () => 0,
        clearTimeout: () => {},
    });
    vm.runInContext(readFileSync(new URL("../librerie/ospite.js", import.meta.url), "utf8"), context);
    library.createPageState();
    library.connectKeyboard();
    library.connectMouse();
    const page = context.Module.browserPage;
    // Arrays of the fake page's realm, compared as plain data.
    const taken = () => JSON.parse(JSON.stringify(page.events.splice(0)));
    return {page, listeners, taken};
}

test("each key gives the contract's event and bytes, and only a key the program knows is taken", () => {
    const {page, taken} = hostOnAFakePage();
    const {events} = contract;
    const cases = [
        ["ArrowUp", [[events.keyByte, 0, 0], [events.keyByte, contract.extendedKeys.ArrowUp, 0]]],
        ["F10", [[events.keyByte, 0, 0], [events.keyByte, contract.extendedKeys.F10, 0]]],
        ["Enter", [[events.keyByte, contract.plainKeys.Enter, 0]]],
        ["é", [[events.character, 0xE9, 0]]],
        ["F12", [[events.picture, 0, 0]]],
        ["Shift", []],
        ["Tab", []],
    ];
    for (const [key, queued] of cases) {
        assert.equal(page.pressKey(key), queued.length > 0, key);
        assert.deepEqual(taken(), queued, key);
    }
});

test("a chord stays the browser's; AltGr types its character", () => {
    const {listeners, taken} = hostOnAFakePage();
    const keydown = (key, modifiers) => {
        let prevented = false;
        listeners.keydown({key, ...modifiers, getModifierState: state => state === "AltGraph" && modifiers.altGraph,
                           preventDefault: () => { prevented = true; }});
        return prevented;
    };
    assert.equal(keydown("c", {ctrlKey: true}), false);
    assert.deepEqual(taken(), []);
    assert.equal(keydown("@", {ctrlKey: true, altKey: true, altGraph: true}), true);
    assert.deepEqual(taken(), [[contract.events.character, "@".codePointAt(0), 0]]);
});

test("the pointer is scaled to the screen, kept on it, and its moves merged until taken", () => {
    const {listeners, taken} = hostOnAFakePage();
    const {events, screen} = contract;
    const move = (clientX, clientY) => listeners.pointermove({pointerType: "mouse", clientX, clientY});
    move(100 + 2 * 10.5, 50 + 2 * 20.5);
    move(100 + 2 * 30, 50 + 2 * 40);
    assert.deepEqual(taken(), [[events.pointer, 30, 40]]);
    move(5000, -80);
    assert.deepEqual(taken(), [[events.pointer, screen.width - 1, 0]]);
    listeners.pointermove({pointerType: "touch", clientX: 300, clientY: 300});
    assert.deepEqual(taken(), []);
});
