// What a user reads off a question's bounds, and the answers to try inside
// them.
#include "fuzz/question_answers.h"

#include "data/format_real.h"
#include "data/parse_real.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr double largeShown = 100000;  // "≥100K"
constexpr char atLeastSign = '\xF2';

struct ShownBound {
    double value;
    bool atLeast;  // shown as "≥100K": the value is only a lower limit
};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A bound the question writes out is read as written; one in the screens'
// number format, as that format shows it: rounded to its digits, or only a
// lower limit from 100000 up.
std::optional<ShownBound> shownBound(const QuestionSpec& question, double bound) {
    if (question.bounds == BoundRule::Exact) return ShownBound{bound, false};
    const std::string shown = formatReal(bound);
    if (shown.find(atLeastSign) != std::string::npos) return ShownBound{largeShown, true};
    if (const auto value = parseReal(trimmed(shown))) return ShownBound{*value, false};
    return std::nullopt;
}

// A range is a data value, or the product of two, times a factor of the
// diagram; the 6-byte real stays below 2^127, so the product below 2^254.
constexpr double largestRangeValue = 0x1p254;

// From `from` up to the largest range value, doubling: every range a
// question shows is at least a factor of two wide.
void addDoublings(std::vector<double>& answers, double from) {
    for (double value = from; value <= largestRangeValue; value *= 2) answers.push_back(value);
}

}  // namespace

std::vector<double> answersToTry(const QuestionSpec& question) {
    std::vector<double> answers;
    const std::optional<ShownBound> low = question.range ? shownBound(question, question.range->low) : std::nullopt;
    const std::optional<ShownBound> high = question.range ? shownBound(question, question.range->high) : std::nullopt;
    if (!low || !high) {
        const double rated = question.ratedAnswer.value_or(0);
        if (std::isfinite(rated) && rated > 0) answers.push_back(rated);
        for (const double plain : {1.0, 100.0, 0.01}) answers.push_back(plain);
        return answers;
    }
    if (low->atLeast) {
        addDoublings(answers, largeShown);
    } else if (high->atLeast) {
        answers.push_back(low->value);
        if (low->value < largeShown) answers.push_back((low->value + largeShown) / 2);
        addDoublings(answers, std::max(low->value, largeShown));
    } else {
        const double width = high->value - low->value;
        answers.push_back(low->value + width / 2);
        answers.push_back(low->value);
        answers.push_back(high->value);
        if (width > 0) {
            for (const double fraction : {0.25, 0.75, 0.01, 0.99}) answers.push_back(low->value + fraction * width);
        }
    }
    return answers;
}

std::string typedNumber(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
