// Keys for a touch screen: a bar under the screen with ESC, Invio and the
// arrows, and a key that opens the system keyboard through a hidden text
// field whose characters go to the program as typed keys. Both go through
// the program's own key table (Module.browserPage.pressKey), so they give
// exactly the bytes of the physical keys.
"use strict";

(() => {
    const hasTouch = () => navigator.maxTouchPoints > 0 || matchMedia("(any-pointer: coarse)").matches;
    const press = key => {
        const program = alternatorePage.program();
        if (program) {
            program.resumeAudio();
            program.pressKey(key);
        }
    };

    document.addEventListener("DOMContentLoaded", () => {
        const bar = document.getElementById("tasti");
        const field = document.getElementById("testo-nascosto");
        bar.hidden = !hasTouch();
        alternatorePage.layOut();

        // The bar's keys leave the focus where it was, so the system keyboard
        // stays open while the arrows move between cells.
        bar.addEventListener("mousedown", event => event.preventDefault());
        for (const button of bar.querySelectorAll("[data-tasto]")) {
            button.addEventListener("click", () => press(button.dataset.tasto));
        }
        document.getElementById("apri-tastiera").addEventListener("click", () => field.focus());

        field.addEventListener("input", () => {
            for (const character of Array.from(field.value)) press(character);
            field.value = "";
        });
        // Keys without a character (Invio, cancella, the arrows) come as key
        // events only; characters come through the input event above.
        field.addEventListener("keydown", event => {
            if (Array.from(event.key).length === 1 || event.key === "Unidentified" || event.key === "Process") return;
            const program = alternatorePage.program();
            if (program && program.pressKey(event.key)) event.preventDefault();
        });
    });
})();
