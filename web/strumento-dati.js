// The data tool's code for the page's buttons: its module runs in a worker
// (lavoro-dati.js) started on first use, so that the program's first frame
// never waits for it. Each task is a promise of its answer ({page}, {csv},
// {refusal}); a class report tells its progress meanwhile. A task that fails
// ends its worker, and the next one starts another. Also the two
// things every download needs: the file offered, and a name after the time.
"use strict";

window.alternatorePage ??= {};

(() => {
    let worker = null;
    let lastId = 0;
    const running = new Map();  // id -> {resolve, reject, progress}

    const failAll = message => {
        for (const task of running.values()) task.reject(new Error(message));
        running.clear();
        worker?.terminate();
        worker = null;
    };
    const startWorker = () => {
        worker = new Worker("lavoro-dati.js");
        worker.onmessage = ({data: {id, progress, answer, error}}) => {
            const task = running.get(id);
            if (!task) return;
            if (progress !== undefined) {
                task.progress(progress);
                return;
            }
            running.delete(id);
            if (error === undefined) {
                task.resolve(answer);
                return;
            }
            task.reject(new Error(error));
            // A module that failed may be left in any state: the next task
            // starts a fresh one.
            if (running.size === 0) {
                worker.terminate();
                worker = null;
            }
        };
        worker.onerror = event => {
            event.preventDefault();
            failAll("il modulo dei rapporti non si avvia: " + (event.message || "errore"));
        };
    };

    alternatorePage.dataTool = {
        run: (kind, given = {}, progress = () => {}) => new Promise((resolve, reject) => {
            if (!worker) startWorker();
            const id = ++lastId;
            running.set(id, {resolve, reject, progress});
            worker.postMessage({id, kind, ...given});
        }),
    };

    alternatorePage.download = (blob, name) => {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    };

    // "STEM-AAAAMMGG-hhmmss.EXT" at the local time of `date`.
    alternatorePage.timestampedName = (stem, date, extension) => {
        const two = n => String(n).padStart(2, "0");
        return `${stem}-${date.getFullYear()}${two(date.getMonth() + 1)}${two(date.getDate())}-` +
               `${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}.${extension}`;
    };
})();
