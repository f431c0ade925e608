// alternatore.js: the program on a web page, over the browser host. The data
// files saved on earlier visits are loaded before the program starts.
#include "app/program.h"
#include "data/data_image.h"
#include "platform/browser_host.h"
#include "platform/browser_uploads.h"

#include <emscripten.h>

#include <cstdint>
#include <string_view>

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
EM_JS(void, reportUpload, (const char* storedName, const char* refusal), {
    alternatorePage.uploadDone(UTF8ToString(storedName), UTF8ToString(refusal));
});
// clang-format on

}  // namespace

int main() {
    BrowserHost host;
    host.openArchives();
    Platform io(host);
    Lab lab{{}, {}, io};
    host.watchUnsavedData([&lab] { return sheetsDigest(lab); });
    host.acceptUploads([](std::string_view name, std::string_view bytes) {
        const UploadOutcome outcome = storeUpload(".", name, bytes);
        reportUpload(outcome.storedName.c_str(), outcome.refusal.c_str());
    });
    return runAlternator(lab);
}
