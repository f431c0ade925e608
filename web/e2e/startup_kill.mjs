// The start-up kill trials: the page opened on a browser whose store holds
// data files, and its tab closed a few milliseconds after the navigation began
// (or after the program began to start), again and again; after every closing
// the next load must find every file, byte for byte. Shared by the end-to-end
// test and by web/bench.mjs.
import {storedFiles} from "./support.mjs";

const pause = ms => new Promise(done => setTimeout(done, ms));

// Chromium now and then refuses a new tab just after one was closed in the
// middle of its start; it takes one a moment later.
async function newTab(context) {
    for (let attempt = 1; ; ++attempt) {
        try {
            return await context.newPage();
        } catch (error) {
            if (attempt === 10) throw error;
            await pause(100);
        }
    }
}

// A tab opened right at the page's address (a blank tab navigated there may
// ignore a close while it changes process), and closed as its window's close
// button does; resolves once it is gone.
async function openAndCloseTab(context, devTools, url, {delayMs, fromProgramStart}) {
    const opened = context.waitForEvent("page");
    const {targetId} = await devTools.send("Target.createTarget", {url});
    if (fromProgramStart) {
        const page = await opened;
        await page.waitForFunction(() => window.Module?.browserPage, null, {polling: 1}).catch(() => {});
    }
    await pause(delayMs);
    await devTools.send("Target.closeTarget", {targetId});
    for (;;) {
        const {targetInfos} = await devTools.send("Target.getTargets");
        if (!targetInfos.some(target => target.targetId === targetId)) return;
        await pause(20);
    }
}

// Resolves with {kept, trials, lost}: the trials after which every file was
// found unchanged, all trials, and what was missing or changed after the others.
export async function startupKillTrials(context, url, files, {delaysMs, rounds, fromProgramStart}) {
    const devTools = await context.browser().newBrowserCDPSession();
    let kept = 0;
    let trials = 0;
    const lost = [];
    for (let round = 0; round < rounds; ++round) {
        for (const delayMs of delaysMs) {
            await openAndCloseTab(context, devTools, url, {delayMs, fromProgramStart});
            const check = await newTab(context);
            await check.goto(url);
            const found = await storedFiles(check);
            await check.close();
            ++trials;
            const missing = [...files].filter(([name, bytes]) => !found.get(name)?.equals(bytes)).map(([name]) => name);
            if (missing.length === 0) ++kept;
            else lost.push({delayMs, round, missing});
        }
    }
    await devTools.detach();
    return {kept, trials, lost};
}
