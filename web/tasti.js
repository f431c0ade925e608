// Keys for a touch screen: a bar with ESC, Invio and the arrows, whose keys
// repeat while held as a PC's keys do, and two keys that open the system
// keyboard, with digits, point and minus («123») or with letters («abc»),
// through a hidden text field. Everything goes through the program's own key
// table (Module.browserPage.pressKey), so it gives exactly the bytes of the
// physical keys.
"use strict";

(() => {
    // A held key repeats after half a second, then about ten times a second;
    // the program's keyboard buffer takes what it has room for.
    const firstRepeatMs = 500;
    const repeatMs = 100;

    const press = key => {
        const program = alternatorePage.program();
        if (!program) return;
        program.unlockAudio();
        program.pressKey(key);
    };

    const makeHoldable = (button, key) => {
        let timer = 0;
        const stop = () => clearTimeout(timer);
        const repeat = () => {
            press(key);
            timer = setTimeout(repeat, repeatMs);
        };
        button.addEventListener("pointerdown", event => {
            // The focus stays where it was, so the system keyboard stays open
            // while the arrows move between cells.
            event.preventDefault();
            button.setPointerCapture(event.pointerId);
            stop();
            press(key);
            timer = setTimeout(repeat, firstRepeatMs);
        });
        for (const end of ["pointerup", "pointercancel", "lostpointercapture"]) button.addEventListener(end, stop);
        button.addEventListener("contextmenu", event => event.preventDefault());
        // Enter or Space on the focused button clicks it without a pointer.
        button.addEventListener("click", event => {
            if (event.detail === 0) press(key);
        });
    };

    // The system keyboard's field. Its text is what the keyboard believes it
    // has typed, and the program has been given the same: each change of it
    // (a character more or less, a composed word updated, replaced or
    // corrected) reaches the program as the keys that make that change, new
    // characters typed and removed ones as Backspace, so every character
    // arrives once. The field is emptied only where a line of typing ends.
    const connectField = field => {
        let given = "";
        let composing = false;
        const numeric = () => field.inputMode === "decimal";
        const forget = () => {
            if (composing) return;
            field.value = "";
            given = "";
        };
        const follow = () => {
            const before = Array.from(given);
            const now = Array.from(field.value);
            let same = 0;
            while (same < before.length && same < now.length && before[same] === now[same]) ++same;
            for (let k = same; k < before.length; ++k) press("Backspace");
            // A phone's number pad may offer only the decimal comma.
            for (const character of now.slice(same)) press(numeric() && character === "," ? "." : character);
            given = field.value;
        };
        field.addEventListener("compositionstart", () => { composing = true; });
        field.addEventListener("compositionend", () => {
            composing = false;
            follow();
        });
        field.addEventListener("input", follow);
        // Keys without a character (Invio, cancella, the arrows) come as key
        // events only; characters, and the keys a composing keyboard does
        // not name, come through the input event above.
        field.addEventListener("keydown", event => {
            if (Array.from(event.key).length === 1 || event.key === "Unidentified" || event.key === "Process") return;
            const program = alternatorePage.program();
            if (!program || !program.pressKey(event.key)) return;
            event.preventDefault();
            if (event.key === "Enter") forget();
        });
        field.addEventListener("blur", () => {
            composing = false;
            forget();
        });
        return forget;
    };

    document.addEventListener("DOMContentLoaded", () => {
        const bar = document.getElementById("tasti");
        const field = document.getElementById("testo-nascosto");
        const lineEnded = connectField(field);
        for (const button of bar.querySelectorAll("[data-tasto]")) {
            makeHoldable(button, button.dataset.tasto);
            button.addEventListener("pointerdown", lineEnded);
        }
        for (const button of bar.querySelectorAll("[data-tastiera]")) {
            button.addEventListener("click", () => {
                // A keyboard already open changes its keys on a new focus.
                field.blur();
                field.inputMode = button.dataset.tastiera;
                field.focus();
            });
        }
    });
})();
