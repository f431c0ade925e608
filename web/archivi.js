// The browser's store of data files: listed under the buttons with size and
// date, each with its download and delete; "Carica archivio…" brings a file
// from the disk, checked by the program (a data file, or a .csv of the two
// sheets turned into one) before anything is stored.
"use strict";

(() => {
    const sizeText = bytes => bytes < 1024 ? bytes + " byte" : (bytes / 1024).toFixed(1).replace(".", ",") + " KiB";
    const dateText = date => date.toLocaleString("it-IT", {dateStyle: "short", timeStyle: "short"});

    // Reads or deletes in the store without counting as the program's own use
    // of a data file.
    const byThePage = work => {
        const program = alternatorePage.program();
        program.pageCopying = true;
        try {
            return work(program.fs, program.archiveDir);
        } finally {
            program.pageCopying = false;
        }
    };

    const store = (program, done) => {
        program.storing = program.storing.then(() => new Promise(finished => program.fs.syncfs(false, error => {
            done(error);
            document.dispatchEvent(new Event("archivi-cambiati"));
            finished(!error);
        })));
    };

    const button = (text, label, action) => {
        const element = document.createElement("button");
        element.type = "button";
        element.textContent = text;
        element.setAttribute("aria-label", label);
        element.addEventListener("click", action);
        return element;
    };

    const showList = () => {
        const program = alternatorePage.program();
        const list = document.getElementById("elenco-archivi");
        if (!program || !program.fs) return;
        const files = byThePage((fs, dir) => fs.readdir(dir)
            .filter(name => !name.startsWith("."))
            .map(name => ({name, stat: fs.stat(dir + "/" + name)}))
            .filter(file => fs.isFile(file.stat.mode)))
            .sort((a, b) => a.name.localeCompare(b.name));
        list.replaceChildren();
        for (const {name, stat} of files) {
            const item = document.createElement("li");
            const title = Object.assign(document.createElement("span"), {className: "nome", textContent: name});
            const details = Object.assign(document.createElement("span"), {
                className: "dettagli", textContent: sizeText(stat.size) + ", " + dateText(new Date(stat.mtime)),
            });
            item.append(title, button("Scarica", "Scarica " + name, () => {
                const bytes = byThePage((fs, dir) => fs.readFile(dir + "/" + name));
                alternatorePage.download(new Blob([bytes], {type: "application/octet-stream"}), name);
            }), button("Elimina", "Elimina " + name, () => {
                if (!confirm("Eliminare l'archivio " + name + " da questo browser?")) return;
                byThePage((fs, dir) => fs.unlink(dir + "/" + name));
                store(program, error => alternatorePage.say(error
                    ? "Non è stato possibile eliminare l'archivio " + name + " dal browser."
                    : "Archivio " + name + " eliminato dal browser."));
            }), details);
            list.append(item);
        }
        if (files.length === 0) {
            list.append(Object.assign(document.createElement("li"), {textContent: "Nessun archivio salvato in questo browser."}));
        }
    };
    document.addEventListener("archivi-cambiati", showList);

    // The program checks and stores an upload while it waits, then answers here.
    alternatorePage.uploadDone = (storedName, refusal) => {
        const program = alternatorePage.program();
        const uploadName = program.uploadName;
        if (refusal) {
            alternatorePage.say("«" + uploadName + "» non è stato caricato: " + refusal + ".");
            return;
        }
        program.storing.then(stored => {
            if (stored) alternatorePage.say("Archivio " + storedName + " caricato: in «carica file dati» scrivi " +
                                            storedName.slice(3) + " e premi Invio.");
        });
    };

    document.addEventListener("DOMContentLoaded", () => {
        const fileInput = document.getElementById("scegli-archivio");
        document.getElementById("carica").addEventListener("click", () => fileInput.click());
        fileInput.addEventListener("change", async () => {
            const file = fileInput.files[0];
            fileInput.value = "";
            alternatorePage.canvas().focus();
            const program = alternatorePage.program();
            if (!file || !program) return;
            const bytes = new Uint8Array(await file.arrayBuffer());
            program.uploadName = file.name;
            program.pendingUpload = {name: new TextEncoder().encode(file.name), bytes};
            program.events.push([6, 0, 0]);
        });
    });
})();
