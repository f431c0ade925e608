// The picture's name is the timestamped name of its stem.
#include "platform/screenshot_name.h"

#include "platform/timestamped_file.h"

std::string screenPictureName(const std::tm& local, int copy) {
    return timestampedName(screenPictureStem, local, "png", copy);
}
