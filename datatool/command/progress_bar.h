// A progress bar on a terminal for runs that take a while: nothing for the
// first second, then a bar redrawn in place at most ten times a second, and
// the line wiped at the end.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>

class ProgressBar {
public:
    // `enabled` false (not a terminal): the bar never shows.
    ProgressBar(std::ostream& out, std::size_t total, bool enabled);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void advance();

private:
    using Clock = std::chrono::steady_clock;

    std::ostream& out_;
    std::size_t total_;
    std::size_t done_ = 0;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDrawn_{};
};
