// Acceptance of the typed answers against the range a question shows.
#include "screen/answer_range.h"

#include "data/format_real.h"

#include <cmath>

namespace {

// Whether the answer reads as the bound in the digits the question shows.
bool showsAs(double answer, double bound) { return std::fabs(answer - bound) < 0.5 * shownDigitUnit(bound); }

}  // namespace

bool AnswerRange::empty() const {
    return !std::isfinite(low) || !std::isfinite(high) || !(low <= high) || !(low <= ceiling);
}

std::optional<double> AnswerRange::accept(double answer) const {
    if (empty()) return std::nullopt;
    double value = answer;
    if (showsAs(answer, low)) {
        value = low;
    } else if (showsAs(answer, high)) {
        value = high;
    }
    if (!(value >= low && value <= high && value <= ceiling)) return std::nullopt;
    return value;
}
