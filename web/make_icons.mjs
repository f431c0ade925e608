// Makes the page's icons from one drawing: the screen's blue with a white
// frame and the yellow magnetization curve, as SVG for the browser's tab and
// as PNG files rendered by Chromium for installing. The
// maskable icon keeps its drawing inside the middle 60 %, which every mask
// shape leaves visible. The icons are committed; run this after a change of
// the drawing:
//
//   node web/make_icons.mjs
import {execFileSync} from "node:child_process";
import {writeFileSync} from "node:fs";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";

const folder = dirname(fileURLToPath(import.meta.url));

// The drawing on a 100 x 100 square; `inset` is the share of each side left
// to the background.
const drawing = inset => {
    const size = 100 * (1 - 2 * inset);
    return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<rect width="100" height="100" fill="#0000aa"/>
<g transform="translate(${100 * inset} ${100 * inset}) scale(${size / 100})">
<rect x="9" y="16" width="82" height="68" fill="none" stroke="#ffffff" stroke-width="4"/>
<path d="M17 76 L 38 43 C 44 33, 52 29, 62 27 L 83 24" fill="none" stroke="#ffff55" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>
</g></svg>`;
};

const icons = [
    {file: "icona-180.png", size: 180, inset: 0},
    {file: "icona-192.png", size: 192, inset: 0},
    {file: "icona-512.png", size: 512, inset: 0},
    {file: "icona-adattabile-512.png", size: 512, inset: 0.2},
];

writeFileSync(join(folder, "icona.svg"), drawing(0).replaceAll("\n", "") + "\n");
const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim(),
    args: ["--headless", "--disable-gpu", "--no-first-run"],
});
for (const {file, size, inset} of icons) {
    const page = await browser.newPage({viewport: {width: size, height: size}});
    await page.setContent(`<body style="margin:0"><div style="width:${size}px;height:${size}px">` +
                          drawing(inset).replace("<svg ", `<svg width="${size}" height="${size}" `) + "</div></body>");
    await page.screenshot({path: join(folder, file), clip: {x: 0, y: 0, width: size, height: size}});
    await page.close();
    console.log("made " + file);
}
await browser.close();
