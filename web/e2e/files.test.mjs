// The data files in a real browser: a save kept across a reload, and the two
// buttons that move a file to and from the disk. The file the page saves must
// be byte for byte the one the headless runner saves after the same steps.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {join} from "node:path";
import {test} from "node:test";
import {
    clickMenu, headlessRun, lightRed, magenta, menuButton, openBrowser, red, servePageForTests, waitForColour,
    waitForFrame, waitForMenu,
} from "./support.mjs";

const served = servePageForTests();

const firstCellFrame = {x: 50, y: 220};
const promptMark = {x: 120, y: 472};
const resultBox = {x: 462, y: 145};

const click = n => `click ${menuButton(n).x} ${menuButton(n).y}`;
const noLoadTest = 1;
const loadFile = 9;
const saveFile = 10;

// The weight of the first ascending point becomes 2, the sheet is evaluated
// and saved as ALT1.
const editAndSave = [click(noLoadTest), "wait 300", "key Right", "key Right", "type 2", "key Enter", "key Esc",
                     click(saveFile), "wait 300", "type 1", "key Enter"];
// A data file loaded by the letters after ALT, then the no-load sheet opened.
const loadAndOpen = letters => [click(loadFile), "wait 300", "type " + letters, "key Enter",
                                click(noLoadTest), "wait 300"];

async function typeFileName(page, menuChoice, letters) {
    await clickMenu(page, menuChoice);
    await waitForColour(page, promptMark.x, promptMark.y, [red, lightRed]);
    await page.keyboard.type(letters);
    await page.keyboard.press("Enter");
    await waitForMenu(page);
}

test("a saved file stays in the browser across a reload, loads back, downloads unchanged and can be deleted", async t => {
    const saved = readFileSync(join(headlessRun(t, editAndSave).folder, "ALT1"));
    const loadedSheet = headlessRun(t, loadAndOpen("1"), {ALT1: saved}).frame;
    const sampleSheet = headlessRun(t, [click(noLoadTest), "wait 300"]).frame;
    assert.notDeepEqual(loadedSheet, sampleSheet, "the edit shows on the sheet");

    const {page} = await openBrowser(t);
    await page.goto(served.url);
    const startScreen = headlessRun(t, []).frame;
    await waitForFrame(page, startScreen);
    await clickMenu(page, noLoadTest);
    await waitForColour(page, firstCellFrame.x, firstCellFrame.y, [lightRed]);
    for (const key of ["ArrowRight", "ArrowRight", "2", "Enter", "Escape"]) await page.keyboard.press(key);
    await waitForColour(page, resultBox.x, resultBox.y, [magenta]);
    await waitForMenu(page);
    await typeFileName(page, saveFile, "1");
    await page.locator("#stato").filter({hasText: "Archivio ALT1 salvato nel browser."}).waitFor();

    await page.reload();
    await waitForFrame(page, startScreen);
    await typeFileName(page, loadFile, "1");
    await clickMenu(page, noLoadTest);
    await waitForFrame(page, loadedSheet);

    await page.locator("#elenco-archivi").filter({hasText: /ALT1\s*ScaricaElimina15,1 KiB/}).waitFor();
    const download = page.waitForEvent("download");
    await page.getByRole("button", {name: "Scarica ALT1", exact: true}).click();
    assert.equal((await download).suggestedFilename(), "ALT1");
    assert.deepEqual(readFileSync(await (await download).path()), saved);

    // Deleted after a question, and gone from the store for good.
    page.once("dialog", dialog => dialog.accept());
    await page.getByRole("button", {name: "Elimina ALT1", exact: true}).click();
    await page.locator("#stato").filter({hasText: "Archivio ALT1 eliminato dal browser."}).waitFor();
    await page.reload();
    await waitForFrame(page, startScreen);
    await page.locator("#elenco-archivi").filter({hasText: "Nessun archivio salvato in questo browser."}).waitFor();
});

test("an uploaded file is found by \"carica file dati\" under its name", async t => {
    const saved = readFileSync(join(headlessRun(t, editAndSave).folder, "ALT1"));
    const {page} = await openBrowser(t);
    await page.goto(served.url);
    await waitForFrame(page, headlessRun(t, []).frame);

    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", {name: "Carica archivio…", exact: true}).click();
    await (await chooser).setFiles({name: "alt7", mimeType: "application/octet-stream", buffer: saved});
    await page.locator("#stato").filter({hasText: "Archivio ALT7 caricato"}).waitFor();

    await typeFileName(page, loadFile, "7");
    await clickMenu(page, noLoadTest);
    await waitForFrame(page, headlessRun(t, loadAndOpen("7"), {ALT7: saved}).frame);
});
