// The page on phones, tablets and laptops: the screen's size and place,
// touch with the key bar and the system keyboard's field, the focus hint, the
// question before leaving unsaved sheets, refused uploads, the picture of the
// screen and the page opening without a network.
import assert from "node:assert/strict";
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {test} from "node:test";
import {
    clickMenu, headlessRun, lightRed, magenta, red, menuButton, openBrowser, pagePoint, readPngIndices,
    servePageForTests, waitForColour, waitForFrame, waitForMenu,
} from "./support.mjs";
import {servePage} from "../serve.mjs";

const served = servePageForTests();
const firstCellFrame = {x: 50, y: 220};
const resultBox = {x: 462, y: 145};
const click = n => `click ${menuButton(n).x} ${menuButton(n).y}`;

// wholeScale: the device pixels a screen pixel takes, when a whole number of
// them fills at least 80 % of the width a fractional scale would.
const devices = [
    {name: "phone portrait", viewport: {width: 390, height: 844}, deviceScaleFactor: 3, touch: true},
    {name: "phone landscape", viewport: {width: 844, height: 390}, deviceScaleFactor: 3, touch: true},
    {name: "tablet", viewport: {width: 1024, height: 768}, deviceScaleFactor: 2, touch: true, wholeScale: 2},
    {name: "small window", viewport: {width: 800, height: 600}, deviceScaleFactor: 1, touch: false},
    {name: "laptop", viewport: {width: 1366, height: 768}, deviceScaleFactor: 1, touch: false},
    {name: "full HD monitor", viewport: {width: 1920, height: 1080}, deviceScaleFactor: 1, touch: false, wholeScale: 2},
    {name: "large monitor", viewport: {width: 2560, height: 1440}, deviceScaleFactor: 1, touch: false},
];

for (const device of devices) {
    test(`${device.name}: the whole screen in 4:3, as large as fits, the buttons beside or beneath`, async t => {
        const {page} = await openBrowser(t, {viewport: device.viewport, deviceScaleFactor: device.deviceScaleFactor,
                                             hasTouch: device.touch, isMobile: device.touch});
        await page.goto(served.url);
        await waitForMenu(page);
        const screen = await page.locator("#schermo").boundingBox();
        const buttons = await page.locator("#carica").boundingBox();
        const bar = await page.locator("#tasti").isVisible();
        const {width, height} = device.viewport;
        // Half a CSS pixel of rounding at most.
        assert.ok(screen.x >= -0.5 && screen.y >= -0.5 && screen.x + screen.width <= width + 0.01 &&
                  screen.y + screen.height <= height + 0.01, JSON.stringify(screen));
        assert.ok(Math.abs(screen.width * 3 - screen.height * 4) < 0.1);
        assert.equal(bar, device.touch);
        // Nearly all the room the layout leaves goes to the screen.
        const portrait = height > width;
        const room = portrait ? width : width - buttons.width;
        assert.ok(screen.width > 0.78 * Math.min(room, (height - (bar ? 60 : 0)) * 4 / 3), JSON.stringify(screen));
        if (portrait) assert.ok(buttons.y >= screen.y + screen.height);
        else assert.ok(buttons.x >= screen.x + screen.width);
        const devicePixels = screen.width * device.deviceScaleFactor / 640;
        if (device.wholeScale) assert.equal(devicePixels, device.wholeScale);
        else assert.ok(!Number.isInteger(devicePixels), `fractional, not ${devicePixels}`);
    });
}

const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

async function tapScreen(page, x, y) {
    const point = await pagePoint(page, x, y);
    await page.touchscreen.tap(point.x, point.y);
}

test("by touch: a tap on each menu button does what a click does", async t => {
    const {page} = await openBrowser(t, phone);
    // "uscita al DOS" (11) ends the program, which the runner cannot compare.
    for (let n = 1; n <= 10; ++n) {
        await page.goto(served.url);
        await waitForMenu(page);
        await tapScreen(page, menuButton(n).x, menuButton(n).y);
        await waitForFrame(page, headlessRun(t, [click(n), "wait 300"]).frame);
    }
});

test("by touch: the key bar moves and confirms, the phone keyboard types into a cell", async t => {
    const {page} = await openBrowser(t, phone);
    await page.goto(served.url);
    await waitForMenu(page);
    const tap = (x, y) => tapScreen(page, x, y);
    await tap(menuButton(1).x, menuButton(1).y);
    await waitForColour(page, firstCellFrame.x, firstCellFrame.y, [lightRed]);
    const barKey = name => page.locator("#tasti").getByRole("button", {name, exact: true}).tap();
    await barKey("Freccia a destra");
    await barKey("Freccia a destra");
    await barKey("Tastiera");
    assert.equal(await page.evaluate(() => document.activeElement.id), "testo-nascosto");
    await page.keyboard.type("2");
    await barKey("Invio");
    await barKey("ESC");
    await waitForFrame(page, headlessRun(t, [click(1), "wait 300", "key Right", "key Right", "type 2",
                                             "key Enter", "key Esc"]).frame);
    await waitForMenu(page);
    await tap(menuButton(3).x, menuButton(3).y);
    await waitForFrame(page, headlessRun(t, [click(1), "wait 300", "key Right", "key Right", "type 2", "key Enter",
                                             "key Esc", click(3), "wait 300"]).frame);
});

test("the focus hint shows while keys would not reach the program and goes with a click", async t => {
    const {page} = await openBrowser(t);
    await page.goto(served.url);
    await waitForMenu(page);
    const hint = page.getByText("clic sullo schermo per usare la tastiera");
    assert.equal(await hint.isVisible(), false);
    await page.locator("aside h1").click();
    await hint.waitFor({state: "visible"});
    await page.locator("#schermo").click({position: {x: 10, y: 400}});
    await hint.waitFor({state: "hidden"});
});

test("leaving asks first after an edit, also after a load that found no file, but not before it nor after a save", async t => {
    const {page} = await openBrowser(t);
    await page.goto(served.url);
    await waitForMenu(page);
    const changed = () => page.evaluate(() => Module.browserPage.dataChanged);
    assert.equal(await changed(), false);
    await clickMenu(page, 1);
    await waitForColour(page, firstCellFrame.x, firstCellFrame.y, [lightRed]);
    for (const key of ["ArrowRight", "ArrowRight", "2", "Enter", "Escape"]) await page.keyboard.press(key);
    await waitForColour(page, resultBox.x, resultBox.y, [magenta]);
    await waitForMenu(page);
    await page.waitForFunction(() => Module.browserPage.dataChanged);
    const asked = page.waitForEvent("dialog");
    await page.close({runBeforeUnload: true});
    const dialog = await asked;
    assert.equal(dialog.type(), "beforeunload");
    await dialog.dismiss();

    // A load that finds no file keeps the edit unsaved.
    await clickMenu(page, 9);
    await waitForColour(page, 120, 472, [red, lightRed]);
    await page.keyboard.type("9");
    await page.keyboard.press("Enter");
    await page.waitForTimeout(500);
    await page.keyboard.press("Enter");
    await waitForMenu(page);
    assert.equal(await changed(), true);

    // The page stays; once saved, the sheets are kept and nothing is asked.
    await clickMenu(page, 10);
    await waitForColour(page, 120, 472, [red, lightRed]);
    await page.keyboard.type("1");
    await page.keyboard.press("Enter");
    await page.locator("#stato").filter({hasText: "Archivio ALT1 salvato nel browser."}).waitFor();
    await page.waitForFunction(() => !Module.browserPage.dataChanged);
});

test("an upload that is no data file is refused with the reason and nothing is stored", async t => {
    const {page} = await openBrowser(t);
    await page.goto(served.url);
    await waitForMenu(page);
    for (const [name, bytes, reason] of [["appunti.txt", "non un archivio", /almeno 128/],
                                          ["misure.csv", "a,b\n1,2\n", /misure\.csv:/]]) {
        const chooser = page.waitForEvent("filechooser");
        await page.getByRole("button", {name: "Carica archivio…", exact: true}).click();
        await (await chooser).setFiles({name, mimeType: "text/plain", buffer: Buffer.from(bytes)});
        await page.locator("#stato").filter({hasText: "«" + name + "» non è stato caricato"}).waitFor();
        assert.match(await page.locator("#stato").textContent(), reason);
        assert.equal(await page.locator("#elenco-archivi").textContent(), "Nessun archivio salvato in questo browser.");
    }
});

test("F12 and \"Salva immagine\" download the picture the runner's snap2x writes", async t => {
    const steps = [click(1), "wait 300"];
    const run = headlessRun(t, [...steps, "snap2x picture"]);
    const expected = readPngIndices(readFileSync(join(run.folder, "out", "picture.png")));
    const {page} = await openBrowser(t);
    await page.goto(served.url);
    await waitForMenu(page);
    await clickMenu(page, 1);
    await waitForFrame(page, headlessRun(t, steps).frame);
    for (const save of [() => page.keyboard.press("F12"),
                        () => page.getByRole("button", {name: "Salva immagine", exact: true}).click()]) {
        const download = page.waitForEvent("download");
        await save();
        assert.match((await download).suggestedFilename(), /^alternatore-\d{8}-\d{6}\.png$/);
        const picture = readPngIndices(readFileSync(await (await download).path()));
        assert.equal(picture.width, 1280);
        assert.equal(picture.height, 960);
        assert.deepEqual(picture.indices, expected.indices);
    }
    await waitForFrame(page, headlessRun(t, steps).frame);
});

test("the page is installable, opens with the network cut after the first visit, and a new version replaces the stored one", async t => {
    const folder = mkdtempSync(join(tmpdir(), "alt-page-"));
    t.after(() => rmSync(folder, {recursive: true, force: true}));
    cpSync(process.env.ALT_PAGE, folder, {recursive: true});
    const own = await servePage(folder);
    const {page, context} = await openBrowser(t);
    await page.goto(own.url);
    await waitForMenu(page);
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null);
    const devTools = await context.newCDPSession(page);
    assert.deepEqual((await devTools.send("Page.getInstallabilityErrors")).installabilityErrors, [], "installable");

    const index = join(folder, "index.html");
    writeFileSync(index, readFileSync(index, "utf8").replace("<title>Alternatore trifase</title>",
                                                             "<title>Alternatore trifase 2</title>"));
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.equal(await page.title(), "Alternatore trifase 2");

    await context.setOffline(true);
    own.server.closeAllConnections();
    await new Promise(done => own.server.close(done));
    await page.reload();
    await waitForFrame(page, headlessRun(t, []).frame);
    assert.equal(await page.title(), "Alternatore trifase 2");
});
