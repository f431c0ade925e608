// A picture of the screen saved as a new timestamped PNG file.
#include "platform/screenshot.h"

#include "platform/screenshot_name.h"
#include "platform/timestamped_file.h"

SavedFile saveScreenPicture(const std::filesystem::path& folder, const std::uint8_t* frame, const std::tm& local) {
    return saveTimestampedFile(folder, screenPictureStem, "png", encodeFramePng(frame, screenPicturePng), local);
}
