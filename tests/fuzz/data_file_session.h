// A user's whole pass over one data file, whatever its bytes: the sample
// sheets evaluated, the file loaded through the load screen, both test
// sheets evaluated again, and every diagram the menu then offers opened,
// its questions answered from the ranges they show and its cursor walked to
// both ends. Run in a scratch directory: the file is written there.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What went wrong, one UTF-8 line each: a screen that did not return, a
// question that accepted none of the answers tried, a non-finite text.
std::vector<std::string> exploreDataFile(std::span<const std::uint8_t> bytes);
