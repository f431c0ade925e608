// The screen's size and place: the largest 4:3 picture that fits the space
// left by the buttons, beside it in a wide window and beneath it in a tall
// one. A whole number of device pixels per screen pixel keeps every pixel
// the same size, so it is taken when it fills at least 80 % of the width a
// fractional scale would; otherwise the fractional scale, still pixelated.
"use strict";

(() => {
    const screenWidth = 640;
    const screenHeight = 480;
    const wholeScaleShare = 0.8;

    // Device pixels of the picture's width for the room given in CSS pixels.
    alternatorePage.pictureDeviceWidth = (roomWidth, roomHeight, ratio) => {
        const fractional = Math.min(roomWidth * ratio / screenWidth, roomHeight * ratio / screenHeight);
        const whole = Math.floor(fractional);
        if (whole >= 1 && whole >= wholeScaleShare * fractional) return whole * screenWidth;
        // A multiple of 4 keeps the height exactly three quarters of it.
        return Math.max(4, Math.floor(fractional * screenWidth / 4) * 4);
    };

    const layOut = () => {
        const portrait = window.innerHeight > window.innerWidth;
        document.body.classList.toggle("verticale", portrait);
        const area = document.getElementById("area-schermo");
        const keys = document.getElementById("tasti");
        const main = document.querySelector("main");
        const padding = parseFloat(getComputedStyle(main).paddingTop) + parseFloat(getComputedStyle(main).paddingBottom);
        const keysHeight = keys.hidden ? 0 : keys.getBoundingClientRect().height;
        const roomHeight = window.innerHeight - padding - keysHeight;
        const ratio = window.devicePixelRatio || 1;
        const deviceWidth = alternatorePage.pictureDeviceWidth(area.clientWidth, roomHeight, ratio);
        const canvas = alternatorePage.canvas();
        canvas.style.width = deviceWidth / ratio + "px";
        canvas.style.height = deviceWidth * 3 / 4 / ratio + "px";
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
    document.addEventListener("DOMContentLoaded", () => {
        layOut();
        watchRatio();
    });
})();
