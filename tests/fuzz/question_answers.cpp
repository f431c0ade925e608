// Reading a question's shown range back into numbers, with the program's
// own number syntax, and the answers to try inside it.
#include "fuzz/question_answers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "data/parse_real.h"
#include "platform/cp437.h"

namespace {

constexpr double largeShown = 100000;  // "≥100K"
constexpr char atLeastSign = '\xF2';
constexpr char divisionSign = '\xF6';

struct ShownBound {
    double value;
    bool atLeast;  // shown as "≥100K": the value is only a lower limit
};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<ShownBound> shownBound(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == atLeastSign) return ShownBound{largeShown, true};
    if (const auto value = parseReal(text)) return ShownBound{*value, false};
    return std::nullopt;
}

struct ShownRange {
    ShownBound low, high;
};

std::optional<ShownRange> shownRange(std::string_view question) {
    const auto open = question.find('(');
    const auto division = question.find(divisionSign, open);
    if (open == std::string_view::npos || division == std::string_view::npos) return std::nullopt;
    auto end = question.find_first_of("[)", division);
    if (end == std::string_view::npos) end = question.size();
    const auto low = shownBound(question.substr(open + 1, division - open - 1));
    const auto high = shownBound(question.substr(division + 1, end - division - 1));
    if (!low || !high) return std::nullopt;
    return ShownRange{*low, *high};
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

bool isQuestion(std::string_view cp437Text) { return cp437Text.size() > 1 && cp437Text.back() == '='; }

std::vector<double> answersToTry(std::string_view cp437Question, double withoutRange) {
    std::vector<double> answers;
    const std::optional<ShownRange> range = shownRange(cp437Question);
    if (!range) {
        if (std::isfinite(withoutRange) && withoutRange > 0) answers.push_back(withoutRange);
        for (const double plain : {1.0, 100.0, 0.01}) answers.push_back(plain);
        return answers;
    }
    const auto [low, high] = *range;
    if (low.atLeast) {
        addDoublings(answers, largeShown);
    } else if (high.atLeast) {
        answers.push_back(low.value);
        if (low.value < largeShown) answers.push_back((low.value + largeShown) / 2);
        addDoublings(answers, std::max(low.value, largeShown));
    } else {
        const double width = high.value - low.value;
        answers.push_back(low.value + width / 2);
        answers.push_back(low.value);
        answers.push_back(high.value);
        if (width > 0) {
            for (const double fraction : {0.25, 0.75, 0.01, 0.99}) answers.push_back(low.value + fraction * width);
        }
    }
    return answers;
}

std::string typedNumber(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
