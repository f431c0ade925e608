#include "platform/screenshot.h"

#include "platform/screenshot_name.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// More pictures than this in one second means something else is wrong.
constexpr int mostCopiesPerSecond = 999;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

SavedPicture saveScreenPicture(const std::filesystem::path& folder, const std::uint8_t* frame,
                               const std::tm& local) {
    const std::optional<std::string> png = encodeFramePng(frame, screenPicturePng);
    if (!png) return {{}, "compressione non riuscita"};
    for (int copy = 1; copy <= mostCopiesPerSecond; ++copy) {
        const std::string name = screenPictureName(local, copy);
        const std::filesystem::path path = folder / name;
        // "x": the file is created here or not at all, so that a file of the
        // same name, even one made a moment ago by someone else, stays as it is.
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wbx"));
        if (!file) {
            if (errno == EEXIST) continue;
            return {{}, std::strerror(errno)};
        }
        const bool written = std::fwrite(png->data(), 1, png->size(), file.get()) == png->size();
        const bool closed = std::fclose(file.release()) == 0;
        if (written && closed) return {name, {}};
        const std::string error = std::strerror(errno);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return {{}, error};
    }
    return {{}, "troppe immagini nello stesso secondo"};
}
