#include "platform/screenshot_name.h"

#include <array>
#include <cstdio>

std::string screenPictureName(const std::tm& local, int copy) {
    // The year is clamped so that the name always has its fixed shape,
    // whatever a broken clock reports.
    const int year = local.tm_year + 1900;
    std::array<char, 64> name{};
    std::snprintf(name.data(), name.size(), "alternatore-%04d%02d%02d-%02d%02d%02d", year < 0 ? 0 : year % 10000,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string result = name.data();
    if (copy > 1) result += "-" + std::to_string(copy);
    return result + ".png";
}
