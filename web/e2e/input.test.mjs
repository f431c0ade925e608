// Keys as a phone and a keyboard user give them: a composing keyboard sends
// each character once, a held key of the bar repeats as a PC's, «123» opens
// the number pad, and Tab leaves the screen for the page's controls. What the
// program received is read off the screen it draws, against the headless
// runner's after the keys the user meant.
import assert from "node:assert/strict";
import {test} from "node:test";
import {
    click, clickMenu, emulated, headlessRun, lightRed, menuButton, noLoadTest, openBrowser, pagePoint, promptMark,
    red, saveFile, servePageForTests, waitForColour, waitForFrame, waitForMenu,
} from "./support.mjs";

const served = servePageForTests();
const firstCellFrame = {x: 50, y: 220};
const magnetizationDiagram = 2;

async function tapScreen(page, x, y) {
    const point = await pagePoint(page, x, y);
    await page.touchscreen.tap(point.x, point.y);
}
const tapMenu = (page, n) => tapScreen(page, menuButton(n).x, menuButton(n).y);
const barKey = (page, name) => page.locator("#tasti").getByRole("button", {name, exact: true});

test("a composing keyboard sends each character once: composition, a replaced word, Backspace", async t => {
    const {page, context} = await openBrowser(t, emulated("Pixel 7"));
    await page.goto(served.url);
    await waitForMenu(page);
    await tapMenu(page, saveFile);
    await waitForColour(page, promptMark.x, promptMark.y, [red, lightRed]);
    await barKey(page, "abc: tastiera con le lettere").tap();
    assert.equal(await page.evaluate(() => document.activeElement.id), "testo-nascosto");

    // The keyboard composes "prova" letter by letter, then commits it.
    const devTools = await context.newCDPSession(page);
    for (const text of ["p", "pr", "pro", "prov", "prova"]) {
        await devTools.send("Input.imeSetComposition", {text, selectionStart: text.length, selectionEnd: text.length});
    }
    await devTools.send("Input.insertText", {text: "prova"});
    // Its correction replaces the word; then the phone's Backspace.
    await page.locator("#testo-nascosto").evaluate(field => {
        field.setRangeText("prove", 0, field.value.length, "end");
        field.dispatchEvent(new InputEvent("input", {inputType: "insertReplacementText", data: "prove", bubbles: true}));
    });
    await devTools.send("Input.dispatchKeyEvent", {type: "rawKeyDown", key: "Backspace", code: "Backspace",
                                                   windowsVirtualKeyCode: 8});
    await devTools.send("Input.dispatchKeyEvent", {type: "keyUp", key: "Backspace", code: "Backspace",
                                                   windowsVirtualKeyCode: 8});
    await waitForFrame(page, headlessRun(t, [click(saveFile), "wait 300", "type prova", "key Backspace", "type e",
                                             "key Backspace"]).frame);
});

test("«123» opens the number pad, whose decimal comma types the point; «abc» the letters", async t => {
    const {page} = await openBrowser(t, emulated("iPhone 13"));
    await page.goto(served.url);
    await waitForMenu(page);
    await tapMenu(page, noLoadTest);
    await waitForColour(page, firstCellFrame.x, firstCellFrame.y, [lightRed]);
    const field = page.locator("#testo-nascosto");
    await page.locator("#tasti").getByRole("button", {name: /123/}).tap();
    assert.equal(await page.evaluate(() => document.activeElement.id), "testo-nascosto");
    assert.equal(await field.getAttribute("inputmode"), "decimal");
    await page.keyboard.insertText("0,5");
    await barKey(page, "Invio").tap();
    await waitForFrame(page, headlessRun(t, [click(noLoadTest), "wait 300", "type 0.5", "key Enter"]).frame);
    await barKey(page, "abc: tastiera con le lettere").tap();
    assert.equal(await field.getAttribute("inputmode"), "text");
});

test("a key of the bar held down repeats after half a second, then ten times a second", async t => {
    const {page, context} = await openBrowser(t, emulated("Pixel 7"));
    await page.goto(served.url);
    await waitForMenu(page);
    const diagram = [click(noLoadTest), "wait 300", "key Esc", "wait 300", click(magnetizationDiagram), "wait 300"];
    await tapMenu(page, noLoadTest);
    await waitForColour(page, firstCellFrame.x, firstCellFrame.y, [lightRed]);
    await barKey(page, "ESC").tap();
    await waitForMenu(page);
    await tapMenu(page, magnetizationDiagram);
    await waitForFrame(page, headlessRun(t, diagram).frame);

    await page.evaluate(() => {
        window.pressedAt = [];
        const press = Module.browserPage.pressKey;
        Module.browserPage.pressKey = key => {
            window.pressedAt.push(performance.now());
            return press(key);
        };
    });
    const box = await barKey(page, "Freccia a destra").boundingBox();
    const finger = [{x: box.x + box.width / 2, y: box.y + box.height / 2, id: 1}];
    const devTools = await context.newCDPSession(page);
    await devTools.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: finger});
    await page.waitForTimeout(1250);
    await devTools.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await page.waitForTimeout(300);
    const times = await page.evaluate(() => window.pressedAt);
    const gaps = times.slice(1).map((time, k) => time - times[k]);
    assert.ok(times.length >= 8 && times.length <= 11, `${times.length} presses in 1.25 s`);
    assert.ok(gaps[0] > 450 && gaps[0] < 650, `first repeat after ${gaps[0]} ms`);
    for (const gap of gaps.slice(1)) assert.ok(gap > 70 && gap < 200, `repeat after ${gap} ms`);
    await waitForFrame(page, headlessRun(t, [...diagram, ...times.map(() => "key Right")]).frame);
});

test("Tab and Shift+Tab move the focus out of the screen to the page's controls, never into the program", async t => {
    const {page} = await openBrowser(t);
    await page.goto(served.url);
    await waitForMenu(page);
    await clickMenu(page, saveFile);
    await waitForColour(page, promptMark.x, promptMark.y, [red, lightRed]);
    const focused = () => page.evaluate(() => document.activeElement.id);
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "salva-immagine");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "relazione");
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await focused(), "schermo");
    await page.keyboard.type("1");
    await waitForFrame(page, headlessRun(t, [click(saveFile), "wait 300", "type 1"]).frame);
});
