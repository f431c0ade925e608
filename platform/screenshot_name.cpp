#include "platform/screenshot_name.h"

#include <array>
#include <cstdio>

std::string screenPictureName(const std::tm& local, int copy) {
    std::array<char, 64> name{};
    std::snprintf(name.data(), name.size(), "alternatore-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string result = name.data();
    if (copy > 1) result += "-" + std::to_string(copy);
    return result + ".png";
}
