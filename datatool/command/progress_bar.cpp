// The bar is drawn with a carriage return, so it stays on one line.
#include "datatool/command/progress_bar.h"

#include <string>

namespace {

// Counts finished steps and, once the quiet period has passed, draws their share of the total on a
// single line that the destructor blanks.
constexpr auto quietPeriod = std::chrono::seconds(1);
constexpr auto redrawPeriod = std::chrono::milliseconds(100);
constexpr std::size_t barWidth = 40;

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, std::size_t total, bool enabled)
    : out_(out), total_(total), enabled_(enabled && total > 0) {}

ProgressBar::~ProgressBar() {
    // The blanks cover 43 characters of frame and bar, plus 21 for the counts.
    if (shown_) out_ << '\r' << std::string(barWidth + 24, ' ') << '\r' << std::flush;
}

void ProgressBar::advance() {
    ++done_;
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < quietPeriod || now - lastDrawn_ < redrawPeriod) return;
    lastDrawn_ = now;
    shown_ = true;
    // Multiplied before dividing: 40 * 3 / 8 gives 15 marks.
    const std::size_t filled = barWidth * done_ / total_;
    out_ << "\r[" << std::string(filled, '#') << std::string(barWidth - filled, ' ') << "] " << done_ << '/' << total_
         << std::flush;
}
