// The screen's size and place. Of the two arrangements, the page's buttons
// beside the screen or beneath it, the one that gives the larger screen is
// taken (beside when both give the same). The screen is the largest 4:3
// picture that fits, at a whole number of device pixels per screen pixel when
// one fits and fills at least 80 % of the fractional scale's width, so that
// every pixel has the same size; otherwise at the fractional scale, drawn
// "sharp bilinear": each pixel made a whole number of pixels larger, then the
// whole smoothly scaled down, so that every one of the 480 rows and 640
// columns stays visible (a nearest-neighbour scale below 1 drops some). On a
// touch screen the key bar goes under the screen, or beside it in landscape
// so that the screen takes the whole height.
"use strict";

(() => {
    const {width: screenWidth, height: screenHeight} = alternatoreContract.screen;
    const wholeScaleShare = 0.8;
    // The sharp picture is made at most this many times the screen's size.
    const largestPrescale = 4;

    const element = id => document.getElementById(id);

    // Device pixels a screen pixel takes in a room of CSS pixels.
    const scaleFor = (roomWidth, roomHeight, ratio) => {
        const fractional = Math.min(roomWidth * ratio / screenWidth, roomHeight * ratio / screenHeight);
        const whole = Math.floor(fractional);
        if (whole >= 1 && whole >= wholeScaleShare * fractional) return whole;
        // A width of a multiple of 4 device pixels keeps the height exactly
        // three quarters of it.
        return Math.max(4, Math.floor(fractional * screenWidth / 4) * 4) / screenWidth;
    };

    let screenScale = 1;
    let zoom = 1;

    // The sharp picture for the scale shown now (the zoom included), or the
    // canvas itself, pixelated, at a whole scale.
    const sharpen = () => {
        const shown = screenScale * zoom;
        const sharp = element("schermo-nitido");
        const wasHidden = sharp.hidden;
        sharp.hidden = Number.isInteger(shown);
        if (sharp.hidden) return;
        const prescale = Math.min(Math.ceil(shown), largestPrescale);
        if (wasHidden || sharp.width !== screenWidth * prescale) {
            sharp.width = screenWidth * prescale;
            sharp.height = screenHeight * prescale;
            alternatorePage.frameDrawn(0, 0, screenWidth, screenHeight);
        }
        // Beyond the largest prescale the picture is enlarged, whole pixels still.
        sharp.style.imageRendering = shown <= prescale ? "auto" : "pixelated";
    };

    // The program tells of every rectangle it draws on its canvas.
    alternatorePage.frameDrawn = (x, y, width, height) => {
        const sharp = element("schermo-nitido");
        if (sharp.hidden) return;
        const prescale = sharp.width / screenWidth;
        const context = sharp.getContext("2d");
        context.imageSmoothingEnabled = false;
        context.drawImage(alternatorePage.canvas(), x, y, width, height,
                          x * prescale, y * prescale, width * prescale, height * prescale);
    };

    alternatorePage.zoomChanged = scale => {
        zoom = scale;
        sharpen();
    };

    const em = () => parseFloat(getComputedStyle(document.body).fontSize);

    // The room the screen has in one arrangement, in CSS pixels.
    const roomFor = (buttonsBeneath, keysBeside) => {
        document.body.classList.toggle("sotto", buttonsBeneath);
        const area = element("area-schermo").getBoundingClientRect();
        const keys = alternatorePage.touchScreen() ? element("tasti").getBoundingClientRect() : {width: 0, height: 0};
        const gap = parseFloat(getComputedStyle(element("area-schermo")).rowGap) || 0;
        const padding = em();  // the main box's padding, above and below
        return {
            width: area.width - (keysBeside ? keys.width + gap : 0),
            height: window.innerHeight - padding - (keys.height > 0 && !keysBeside ? keys.height + gap : 0),
        };
    };

    const layOut = () => {
        const ratio = window.devicePixelRatio || 1;
        const keysBeside = alternatorePage.touchScreen() && window.innerWidth > window.innerHeight;
        document.body.classList.toggle("tasti-accanto", keysBeside);
        const [beside, beneath] = [false, true].map(buttonsBeneath => {
            const room = roomFor(buttonsBeneath, keysBeside);
            return {buttonsBeneath, scale: scaleFor(room.width, room.height, ratio)};
        });
        const chosen = beneath.scale > beside.scale ? beneath : beside;
        document.body.classList.toggle("sotto", chosen.buttonsBeneath);
        screenScale = chosen.scale;
        const frame = element("cornice");
        const width = screenWidth * screenScale / ratio + "px";
        // A zoom stays while the screen keeps its size (a phone's address bar
        // coming and going resizes the window, not the screen).
        if (frame.style.width !== width) alternatorePage.resetZoom?.();
        frame.style.width = width;
        frame.style.height = screenHeight * screenScale / ratio + "px";
        sharpen();
        document.body.classList.add("impaginata");
    };
    alternatorePage.layOut = layOut;

    // A change of zoom or screen changes the device pixel ratio without a resize.
    const watchRatio = () => {
        matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener("change", () => {
            layOut();
            watchRatio();
        }, {once: true});
    };
    window.addEventListener("resize", layOut);
    window.addEventListener("orientationchange", layOut);
    // The screen's box is settled before the page is first painted.
    layOut();
    watchRatio();
})();
