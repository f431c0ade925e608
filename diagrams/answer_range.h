// The answers a diagram question accepts: the closed range that the question
// shows, and where the screen needs one, an upper limit that it does not show.
#pragma once

#include <limits>
#include <optional>

struct AnswerRange {
    double low;   // shown, accepted
    double high;  // shown, accepted
    // Accepted up to this value only; not shown in the question.
    double ceiling = std::numeric_limits<double>::infinity();

    // No answer can pass: a bound that is not finite, low above high, or low
    // above the ceiling. The question is then not asked at all.
    bool empty() const;

    // The value to use for a typed answer, or none when it is refused. An
    // answer that equals a bound to the precision in which the question
    // shows that bound (half a unit of its last formatReal digit) is taken
    // as that bound, so the number read off the screen is always accepted.
    std::optional<double> accept(double answer) const;
};
