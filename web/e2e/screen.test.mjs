// The program in a real browser: the start screen, the menu's tones, a test
// sheet, and keys reaching the program in the PC's codes. Every frame the
// page must show is the one the headless runner ends on after the same steps.
import assert from "node:assert/strict";
import {test} from "node:test";
import {
    clickMenu, clickScreen, headlessRun, lightRed, magenta, menuButton, openBrowser, red, screenHeight,
    screenWidth, servePageForTests, waitForColour, waitForFrame, waitForMenu,
} from "./support.mjs";

const served = servePageForTests();

// The cursor frame on the first cell of the no-load sheet.
const firstCellFrame = {x: 50, y: 220};
// The blinking mark of the file name prompt.
const promptMark = {x: 120, y: 472};

test("the start screen is the program's, on a canvas scaled by whole device pixels", async t => {
    const {page} = await openBrowser(t, {viewport: {width: 1700, height: 1200}, deviceScaleFactor: 1.5});
    await page.goto(served.url);
    assert.equal(await page.title(), "Alternatore trifase");
    assert.equal(await page.locator("html").getAttribute("lang"), "it");
    await waitForFrame(page, headlessRun(t, []).frame);

    const shown = await page.locator("#schermo").evaluate(canvas => ({
        width: canvas.getBoundingClientRect().width * devicePixelRatio,
        height: canvas.getBoundingClientRect().height * devicePixelRatio,
        rendering: getComputedStyle(canvas).imageRendering,
    }));
    // 1700 x 1200 CSS pixels at 1.5 device pixels each leave room for three.
    assert.deepEqual([shown.width, shown.height], [3 * screenWidth, 3 * screenHeight]);
    assert.equal(shown.rendering, "pixelated");
});

// Records every oscillator the page starts.
function recordTones() {
    window.tonesStarted = [];
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...when) {
        const tone = {type: this.type, hz: this.frequency.value, stopped: false};
        window.tonesStarted.push(tone);
        this.addEventListener("ended", () => { tone.stopped = true; });
        return start.apply(this, when);
    };
}

test("a disabled menu item stays silent and unchanged; an enabled one sounds the 220 Hz tone, the audio output resting 2 s after it", async t => {
    const {page} = await openBrowser(t);
    await page.addInitScript(recordTones);
    await page.goto(served.url);
    await waitForFrame(page, headlessRun(t, []).frame);

    const magnetization = menuButton(2);
    await clickScreen(page, magnetization.x, magnetization.y);
    await waitForFrame(page, headlessRun(t, [`click ${magnetization.x} ${magnetization.y}`, "wait 600"]).frame);
    await page.waitForTimeout(400);
    assert.deepEqual(await page.evaluate(() => window.tonesStarted), []);

    await clickMenu(page, 8);
    await page.waitForFunction(() => window.tonesStarted.length > 0 && window.tonesStarted[0].stopped);
    assert.deepEqual(await page.evaluate(() => window.tonesStarted), [{type: "square", hz: 220, stopped: true}]);
    const audioState = () => page.evaluate(() => Module.browserPage.audio.state);
    assert.equal(await audioState(), "running");
    const stoppedAt = Date.now();
    await page.waitForFunction(() => Module.browserPage.audio.state === "suspended", null, {timeout: 4000});
    assert.ok(Date.now() - stoppedAt > 1500, "suspended 2 s after the tone");

    // The next tone wakes it.
    await page.keyboard.press("Escape");
    await waitForMenu(page);
    await clickMenu(page, 8);
    await page.waitForFunction(() => window.tonesStarted.length === 2);
    await page.waitForFunction(() => Module.browserPage.audio.state === "running");
});

test("a waiting program sleeps: no timer or frame wakes the page while the menu or a sheet waits for input", async t => {
    const {page} = await openBrowser(t);
    await page.addInitScript(() => {
        window.wakeUps = 0;
        for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
            const schedule = window[name];
            window[name] = (...why) => {
                ++window.wakeUps;
                return schedule(...why);
            };
        }
    });
    await page.goto(served.url);
    await waitForMenu(page);
    const wakeUpsWhile = async () => {
        await page.waitForTimeout(2500);  // the audio output's rest, among others, is past
        const before = await page.evaluate(() => window.wakeUps);
        await page.waitForTimeout(2000);
        return (await page.evaluate(() => window.wakeUps)) - before;
    };
    assert.equal(await wakeUpsWhile(), 0, "menu");
    await clickMenu(page, 1);
    await waitForColour(page, firstCellFrame.x, firstCellFrame.y, [lightRed]);
    assert.equal(await wakeUpsWhile(), 0, "sheet");
});

test("\"prova a vuoto\" then ESC shows the result box", async t => {
    const {page} = await openBrowser(t);
    await page.goto(served.url);
    const expected = headlessRun(t, [`click ${menuButton(1).x} ${menuButton(1).y}`, "wait 300", "key Esc"]).frame;
    assert.equal(expected[145 * screenWidth + 462], magenta, "the expected frame holds the result box");

    await waitForMenu(page);
    await clickMenu(page, 1);
    await waitForColour(page, firstCellFrame.x, firstCellFrame.y, [lightRed]);
    await page.keyboard.press("Escape");
    await waitForFrame(page, expected);
});

test("a diagram opened after the evaluation walks its cursor: screens nested three deep", async t => {
    const {page} = await openBrowser(t);
    await page.goto(served.url);
    const evaluated = [`click ${menuButton(1).x} ${menuButton(1).y}`, "wait 300", "key Esc"];
    const diagram = [...evaluated, `click ${menuButton(2).x} ${menuButton(2).y}`, "wait 300"];

    await waitForMenu(page);
    await clickMenu(page, 1);
    await waitForColour(page, firstCellFrame.x, firstCellFrame.y, [lightRed]);
    await page.keyboard.press("Escape");
    await waitForFrame(page, headlessRun(t, evaluated).frame);
    await waitForMenu(page);
    await clickMenu(page, 2);
    await waitForFrame(page, headlessRun(t, diagram).frame);
    for (let step = 0; step < 3; ++step) await page.keyboard.press("ArrowRight");
    await waitForFrame(page, headlessRun(t, [...diagram, "key Right", "key Right", "key Right"]).frame);
});

test("keys reach the program in the PC's codes, the browser's own use of them prevented", async t => {
    const {page} = await openBrowser(t);
    await page.goto(served.url);
    const namedKeys = ["Up", "Down", "Left", "Right", "F1", "F10", "Home", "End", "PgUp", "PgDn",
                       "Insert", "Delete", "Backspace", "Esc"];
    const domKeys = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "F1", "F10", "Home", "End",
                     "PageUp", "PageDown", "Insert", "Delete", "Backspace", "Escape"];
    const save = menuButton(10);
    // The keyboard buffer holds 15 keys, so they are pressed in two groups,
    // each once the program has taken the one before.
    const firstGroup = 8;
    const typed = [`click ${save.x} ${save.y}`, "wait 300", "type a1 é",
                   ...namedKeys.slice(0, firstGroup).map(key => "key " + key)];
    const halfway = headlessRun(t, typed).frame;
    const expected = headlessRun(t, [...typed, ...namedKeys.slice(firstGroup).map(key => "key " + key)]).frame;

    // The prompt echoes every key it reads, the 0 of an extended key included.
    await waitForMenu(page);
    await clickMenu(page, 10);
    await waitForColour(page, promptMark.x, promptMark.y, [red, lightRed]);
    await page.evaluate(() => {
        window.keysLeftToBrowser = [];
        window.addEventListener("keydown", event => {
            if (!event.defaultPrevented) window.keysLeftToBrowser.push(event.key);
        });
    });
    await page.keyboard.type("a1 ");
    // A key that a US keyboard lacks: Chromium's input would only insert text.
    await page.locator("#schermo").evaluate(canvas => {
        canvas.dispatchEvent(new KeyboardEvent("keydown", {key: "é", bubbles: true, cancelable: true}));
    });
    for (const key of domKeys.slice(0, firstGroup)) await page.keyboard.press(key);
    await waitForFrame(page, halfway);
    for (const key of domKeys.slice(firstGroup)) await page.keyboard.press(key);
    await waitForFrame(page, expected);
    assert.deepEqual(await page.evaluate(() => window.keysLeftToBrowser), []);
    assert.equal(await page.evaluate(() => document.activeElement.id), "schermo");
});
