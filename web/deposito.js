// The browser's store of data files, in IndexedDB: one record a file, in the
// layout the page has always kept them in (database "/archivi", object store
// "FILE_DATA" with a "timestamp" index, the file's path as key and
// {timestamp, mode, contents} as value), so that the files kept by earlier
// versions of the page are found. Each operation reads everything, or writes
// or removes exactly one file; they run one at a time in the order asked, so
// that none undoes another's work and none removes a file it was not asked to.
"use strict";

(() => {
    const databaseName = "/archivi";
    const databaseVersion = 21;
    const storeName = "FILE_DATA";
    const fileType = 0o170000;
    const regularFile = 0o100000;

    let database = null;
    const openDatabase = () => database ??= new Promise((resolve, reject) => {
        const request = indexedDB.open(databaseName, databaseVersion);
        request.onupgradeneeded = () => {
            const files = request.result.objectStoreNames.contains(storeName)
                ? request.transaction.objectStore(storeName) : request.result.createObjectStore(storeName);
            if (!files.indexNames.contains("timestamp")) files.createIndex("timestamp", "timestamp", {unique: false});
        };
        request.onsuccess = () => {
            // A newer page in another tab may need the database changed.
            request.result.onversionchange = () => {
                request.result.close();
                database = null;
            };
            resolve(request.result);
        };
        request.onerror = () => reject(request.error);
    }).catch(error => {
        database = null;
        throw error;
    });

    // Runs `work` on the store in one transaction; resolves with what it
    // leaves in `result.value` once the transaction has committed. Writes are
    // committed to disk before that ("strict"), so that a closed browser
    // cannot lose what the page said was kept.
    const transaction = (mode, work) => openDatabase().then(db => new Promise((resolve, reject) => {
        const running = db.transaction(storeName, mode, {durability: mode === "readwrite" ? "strict" : "default"});
        const result = {value: undefined};
        running.oncomplete = () => resolve(result.value);
        running.onerror = () => reject(running.error);
        running.onabort = () => reject(running.error ?? new Error("transaction aborted"));
        work(running.objectStore(storeName), result);
    }));

    let lastOperation = Promise.resolve();
    const inTurn = operation => {
        const turn = lastOperation.then(operation);
        lastOperation = turn.catch(() => {});
        return turn;
    };

    const isPlainName = name => name !== "" && name !== "." && name !== ".." && !name.includes("/");

    alternatorePage.archiveStore = {
        // Whether the store is there at all, without making it (a page that
        // only reads it, as the class report's tab, stores nothing).
        exists: async () => (await indexedDB.databases()).some(found => found.name === databaseName),
        // The regular files of `folder`: [{name, contents, timestamp}].
        readAll: folder => inTurn(() => transaction("readonly", (files, result) => {
            result.value = [];
            files.openCursor().onsuccess = event => {
                const cursor = event.target.result;
                if (!cursor) return;
                const name = String(cursor.key).slice(folder.length + 1);
                const entry = cursor.value;
                // Earlier versions kept the contents as an Int8Array.
                if (String(cursor.key).startsWith(folder + "/") && isPlainName(name) && entry &&
                    (entry.mode & fileType) === regularFile && ArrayBuffer.isView(entry.contents)) {
                    const {buffer, byteOffset, byteLength} = entry.contents;
                    result.value.push({name, contents: new Uint8Array(buffer, byteOffset, byteLength),
                                       timestamp: new Date(entry.timestamp)});
                }
                cursor.continue();
            };
        })),
        put: (folder, name, contents, timestamp, mode) => inTurn(() => transaction("readwrite", files => {
            files.put({timestamp, mode, contents}, folder + "/" + name);
        })),
        remove: (folder, name) => inTurn(() => transaction("readwrite", files => {
            files.delete(folder + "/" + name);
        })),
    };
})();
