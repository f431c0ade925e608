// alternatore.js: the program on a web page, over the browser host. The data
// files saved on earlier visits are loaded before the program starts.
#include "app/program.h"
#include "data/data_image.h"
#include "platform/browser_host.h"
#include "platform/browser_uploads.h"

#include <emscripten.h>

#include <cstdint>

namespace {

// FNV-1a over the sheets' part of the data image: the values a data file
// keeps of what the user typed.
std::uint64_t sheetsDigest(const Lab& lab) {
    const auto image = packDataImage(lab.data, lab.results);
    if (!image) return 0;
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < fitXOffset; ++i) {
        hash = (hash ^ image->bytes[i]) * 1099511628211ULL;
    }
    return hash;
}

// clang-format off
// The page hands an upload to alt_store_upload through this: the name as a
// NUL-terminated UTF-8 string and the bytes, both copied into the heap.
EM_JS(void, connectUploads, (), {
    alternatorePage.storeUpload = (name, bytes) => {
        const encodedName = new TextEncoder().encode(name);
        const namePointer = _malloc(encodedName.length + 1);
        const bytesPointer = _malloc(Math.max(bytes.length, 1));
        HEAPU8.set(encodedName, namePointer);
        HEAPU8[namePointer + encodedName.length] = 0;
        HEAPU8.set(bytes, bytesPointer);
        _alt_store_upload(namePointer, bytesPointer, bytes.length);
        _free(namePointer);
        _free(bytesPointer);
    };
});

EM_JS(void, reportUpload, (const char* storedName, const char* refusal), {
    alternatorePage.uploadDone(UTF8ToString(storedName), UTF8ToString(refusal));
});
// clang-format on

}  // namespace

// Called by the page with an upload's name and bytes; answers through
// alternatorePage.uploadDone.
extern "C" EMSCRIPTEN_KEEPALIVE void alt_store_upload(const char* name, const char* bytes, int size) {
    const UploadOutcome outcome = storeUpload(".", name, std::string_view(bytes, static_cast<std::size_t>(size)));
    reportUpload(outcome.storedName.c_str(), outcome.refusal.c_str());
}

int main() {
    BrowserHost host;
    host.openArchives();
    connectUploads();
    Platform io(host);
    Lab lab{{}, {}, io};
    host.watchUnsavedData([&lab] { return sheetsDigest(lab); });
    return runAlternator(lab);
}
