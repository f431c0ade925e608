// Figures of the web page: the size of its files raw and gzipped, the time
// from navigation to the first frame on localhost (a first visit with and
// without the service worker, and a later visit), and the CPU the page uses
// while the menu waits.
//
//   node web/bench.mjs OUT       (OUT: the folder web/build.sh made)
import {execFileSync} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {gzipSync} from "node:zlib";
import {chromium} from "playwright-core";
import {servePage} from "./serve.mjs";

const folder = process.argv[2];
if (!folder) {
    console.error("usage: node web/bench.mjs OUT");
    process.exit(2);
}
const firstFrameRuns = 15;
const idleSeconds = 10;

const kib = bytes => (bytes / 1024).toFixed(1) + " KiB";
for (const name of ["index.html", "pagina.js", "impaginazione.js", "tasti.js", "immagine.js", "archivi.js", "sw.js",
                    "manifest.webmanifest", "icona.svg", "alternatore.js", "alternatore.wasm"]) {
    const bytes = readFileSync(join(folder, name));
    console.log(`size ${name}: ${kib(bytes.length)} raw, ${kib(gzipSync(bytes, {level: 9}).length)} gzip`);
}

const {server, url} = await servePage(folder);
const browserOptions = {
    executablePath: process.env.CHROMIUM ?? execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim(),
    headless: true,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
    viewport: {width: 1700, height: 1100},
};
// The first putImageData is the program's first frame; its time counts from navigation start.
const timeFirstFrame = () => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        window.firstFrameMs ??= performance.now();
        return put.apply(this, args);
    };
};
const firstFrame = async page => (await page.waitForFunction(() => window.firstFrameMs)).jsonValue();
const summary = times => {
    times.sort((a, b) => a - b);
    return `median ${times[times.length >> 1].toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, ` +
           `slowest ${times[times.length - 1].toFixed(0)} ms (${times.length} loads)`;
};

// A first visit is a fresh profile each time, its service worker allowed or
// blocked; the two kinds alternate, so that a change in the machine's load
// touches both alike.
const firstVisits = {allow: [], block: []};
for (let run = 0; run < firstFrameRuns; ++run) {
    for (const serviceWorkers of ["allow", "block"]) {
        const fresh = mkdtempSync(join(tmpdir(), "alt-bench-"));
        const context = await chromium.launchPersistentContext(fresh, {...browserOptions, serviceWorkers});
        await context.addInitScript(timeFirstFrame);
        const page = context.pages()[0] ?? (await context.newPage());
        await page.goto(url);
        firstVisits[serviceWorkers].push(await firstFrame(page));
        await context.close();
        rmSync(fresh, {recursive: true, force: true});
    }
}
console.log("first frame, first visit, service worker on: " + summary(firstVisits.allow));
console.log("first frame, first visit, service worker blocked: " + summary(firstVisits.block));

const profile = mkdtempSync(join(tmpdir(), "alt-bench-"));
const context = await chromium.launchPersistentContext(profile, browserOptions);
await context.addInitScript(timeFirstFrame);
const page = context.pages()[0] ?? (await context.newPage());
await page.goto(url);
await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null);
const times = [];
for (let run = 0; run < firstFrameRuns; ++run) {
    await page.goto(url + "?run=" + run);
    times.push(await firstFrame(page));
}
console.log("first frame, later visits (through the service worker): " + summary(times));

// CPU time of the page's renderer process while the menu waits for the mouse.
await page.waitForTimeout(1000);
const browserSession = await context.browser()?.newBrowserCDPSession() ?? await context.newCDPSession(page);
const rendererCpuSeconds = async () => {
    const {processInfo} = await browserSession.send("SystemInfo.getProcessInfo");
    return processInfo.filter(process => process.type === "renderer").reduce((sum, process) => sum + process.cpuTime, 0);
};
const pageSession = await context.newCDPSession(page);
await pageSession.send("Performance.enable");
const taskSeconds = async () => {
    const {metrics} = await pageSession.send("Performance.getMetrics");
    return metrics.find(metric => metric.name === "TaskDuration").value;
};
const [cpuBefore, taskBefore, wallBefore] = [await rendererCpuSeconds(), await taskSeconds(), performance.now()];
await page.waitForTimeout(idleSeconds * 1000);
const [cpuAfter, taskAfter, wallAfter] = [await rendererCpuSeconds(), await taskSeconds(), performance.now()];
const wallSeconds = (wallAfter - wallBefore) / 1000;
console.log(`menu waiting, ${idleSeconds} s: renderer process ${(100 * (cpuAfter - cpuBefore) / wallSeconds).toFixed(2)} % ` +
            `of a core, main-thread tasks ${(100 * (taskAfter - taskBefore) / wallSeconds).toFixed(2)} %`);

await context.close();
server.close();
rmSync(profile, {recursive: true, force: true});
