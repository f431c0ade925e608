// The program's data kept in the browser: the store of data files
// (alternatorePage.archiveStore, web/deposito.js) and the working copy of the
// sheets with its offer (alternatorePage.session, web/sessione.js), reached
// through the EM_JS functions below.
#include "platform/browser_keeping.h"

#include <emscripten.h>

#include <utility>

namespace {

// Answered to a restore that waited for the menu when the sheets changed first.
constexpr int restoreGivenUp = 3;

// clang-format off
EM_ASYNC_JS(void, copyStoredFiles, (), {
    const page = Module.browserPage;
    const dir = page.archiveDir;
    FS.mkdir(dir);
    FS.chdir(dir);
    // The page's list of stored files reads and deletes them through this.
    page.fs = FS;
    try {
        for (const file of await alternatorePage.archiveStore.readAll(dir)) {
            const path = dir + "/" + file.name;
            FS.writeFile(path, file.contents);
            FS.utime(path, file.timestamp.getTime(), file.timestamp.getTime());
        }
    } catch (error) {
        console.log("archivi: " + error);
        page.say("Gli archivi salvati in questo browser non sono leggibili.");
    }
    page.archivesLoaded = true;
    page.archivesChanged();
});

// The file as it is now in the current directory goes to the store, after
// the store operations asked before it; the status line, or the page's answer
// to the upload of that name, says what became of it once it is done.
EM_JS(void, storeFile, (const char* utf8Name, const char* utf8UploadName), {
    const page = Module.browserPage;
    const name = UTF8ToString(utf8Name);
    const uploadName = utf8UploadName ? UTF8ToString(utf8UploadName) : null;
    const path = page.archiveDir + "/" + name;
    const stored = (() => {
        try {
            const stat = FS.stat(path);
            return alternatorePage.archiveStore.put(page.archiveDir, name, FS.readFile(path), stat.mtime, stat.mode);
        } catch (error) {
            return Promise.reject(error);
        }
    })().then(() => true, error => {
        console.log("archivi: " + error);
        return false;
    });
    stored.then(kept => {
        page.archivesChanged();
        if (uploadName !== null) {
            alternatorePage.uploadDone(uploadName, kept ? name : "",
                                       kept ? "" : "non è stato possibile conservarlo nel browser");
        } else {
            page.say(kept ? "Archivio " + name + " salvato nel browser."
                          : "Non è stato possibile conservare l'archivio " + name + " nel browser.");
        }
    });
});

// The working copy: its size (-1 when there is none), then its bytes.
EM_JS(int, workingCopySize, (), {
    const copy = alternatorePage.session.stored();
    return copy ? copy.length : -1;
});

EM_JS(void, takeWorkingCopy, (std::uint8_t* bytes, int size), {
    HEAPU8.set(alternatorePage.session.stored().subarray(0, size), bytes);
});

// `differ`: whether the sheets differ from those the run started with, so that
// the page can make room for its offer before the next run has looked.
EM_JS(void, writeWorkingCopy, (const std::uint8_t* bytes, int size, int differ), {
    alternatorePage.session.keep(HEAPU8.slice(bytes, bytes + size), differ !== 0);
});

EM_JS(void, discardWorkingCopy, (), { alternatorePage.session.discard(); });

EM_JS(void, showOffer, (int shown), {
    if (shown) alternatorePage.session.offer(); else alternatorePage.session.withdraw();
});

// The page's words for a RestoreOutcome, or for a request given up.
EM_JS(void, answerRestore, (int outcome), { alternatorePage.session.restoreAnswered(outcome); });

EM_JS(void, showSheetsUnsaved, (int unsaved), { Module.browserPage.dataChanged = unsaved !== 0; });
// clang-format on

std::optional<SheetBytes> storedWorkingCopy() {
    const int size = workingCopySize();
    if (size < 0) return std::nullopt;
    SheetBytes bytes(static_cast<std::size_t>(size));
    takeWorkingCopy(bytes.data(), size);
    return bytes;
}

}  // namespace

void BrowserKeeping::openStore() { copyStoredFiles(); }

void BrowserKeeping::keepSheets(SheetAccess access) {
    sheets_ = std::move(access);
    firstWaitDue_ = true;
    sheetsChanged_ = false;
    sheetsOnFile_ = false;
    restorePending_ = false;
    onFile_.reset();
    showSheetsUnsaved(0);
}

void BrowserKeeping::programEnded() {
    atWait();
    sheets_ = {};
    restorePending_ = false;
    showOffer(0);
    // The sheets typed are in the working copy: leaving loses nothing now.
    showSheetsUnsaved(0);
}

void BrowserKeeping::dataChanged(DataChange change, std::string_view fileName) {
    switch (change) {
        case DataChange::SheetsChanged: sheetsChanged_ = true; break;
        case DataChange::FileLoaded:
            sheetsChanged_ = true;
            sheetsOnFile_ = true;
            break;
        case DataChange::FileWritten:
            sheetsOnFile_ = true;
            storeFile(std::string(fileName).c_str(), nullptr);
            break;
    }
}

void BrowserKeeping::keepUpload(const std::string& fileName, const std::string& uploadName) {
    storeFile(fileName.c_str(), uploadName.c_str());
}

void BrowserKeeping::restoreRequested() {
    restorePending_ = true;
    // Answered at once; the request then stays until the program can take it.
    if (tryRestore() == RestoreOutcome::NotNow) answerRestore(static_cast<int>(RestoreOutcome::NotNow));
}

void BrowserKeeping::atWait() {
    if (!sheets_.current) return;
    if (firstWaitDue_) {
        firstWaitDue_ = false;
        lookForEarlierSheets();
    }
    if (sheetsChanged_ || sheetsOnFile_) keepChangedSheets();
    if (restorePending_) tryRestore();
}

// At the first wait the program holds the sheets it starts with; a working
// copy of other sheets is what an earlier run left.
void BrowserKeeping::lookForEarlierSheets() {
    startSheets_ = sheets_.current();
    onFile_ = startSheets_;
    const std::optional<SheetBytes> earlier = storedWorkingCopy();
    showOffer(earlier && *earlier != startSheets_ ? 1 : 0);
}

void BrowserKeeping::keepChangedSheets() {
    const SheetBytes now = sheets_.current();
    if (sheetsOnFile_) onFile_ = now;
    if (sheetsChanged_) {
        // The working copy now holds this run's sheets: an earlier one is
        // no longer there to offer.
        writeWorkingCopy(now.data(), static_cast<int>(now.size()), now != startSheets_ ? 1 : 0);
        showOffer(0);
        if (restorePending_) answerRestore(restoreGivenUp);
        restorePending_ = false;
    }
    sheetsChanged_ = false;
    sheetsOnFile_ = false;
    showSheetsUnsaved(onFile_ && now != *onFile_ ? 1 : 0);
}

std::optional<RestoreOutcome> BrowserKeeping::tryRestore() {
    const std::optional<SheetBytes> earlier = storedWorkingCopy();
    if (!earlier || !sheets_.restore) {
        restorePending_ = false;
        showOffer(0);
        return std::nullopt;
    }
    const RestoreOutcome outcome = sheets_.restore(*earlier);
    if (outcome == RestoreOutcome::NotNow) return outcome;
    restorePending_ = false;
    showOffer(0);
    if (outcome == RestoreOutcome::Restored) {
        sheetsChanged_ = true;
    } else {
        discardWorkingCopy();
    }
    answerRestore(static_cast<int>(outcome));
    return outcome;
}
