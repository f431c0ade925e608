// A picture of the screen saved as a new timestamped PNG file.
#include "platform/screenshot.h"

#include "platform/screenshot_name.h"
#include "platform/timestamped_file.h"

#include <optional>

SavedFile saveScreenPicture(const std::filesystem::path& folder, const std::uint8_t* frame, const std::tm& local) {
    const std::optional<std::string> png = encodeFramePng(frame, screenPicturePng);
    if (!png) return {{}, "compressione non riuscita"};
    return saveTimestampedFile(folder, screenPictureStem, "png", *png, local);
}
