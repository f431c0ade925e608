// Question text, the numeric prompt and the range-checked answer.
#include "screen/question.h"

#include <cassert>
#include <optional>

#include "data/format_real.h"
#include "data/parse_real.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/palette.h"
#include "screen/blink.h"
#include "screen/typed_entry.h"

namespace {

// The field spans x − 5 .. x + 200 and y − 7 .. y + 7 around the prompt point.
constexpr int fieldLeft = 5;
constexpr int fieldRight = 200;
constexpr int fieldHalfHeight = 7;

std::string readAnswer(Platform& io, int x, int y) {
    Graphics& g = io.graphics();
    const auto clearField = [&] {
        g.clear({x - fieldLeft, y - fieldHalfHeight, x + fieldRight, y + fieldHalfHeight}, cyan);
    };
    clearField();
    // A block in the bottom three rows of the first character cell.
    blinkMark(io, Blink::AtLeastOneCycle, {x, y + 5, x + 7, y + 7});
    clearField();
    // No editing: every key but Enter, Backspace and extended-key bytes
    // included, is part of the answer and is echoed.
    return readTypedEntry(io, {x, y}, [](std::uint8_t key, std::size_t) { return key == enterKey; }).keys;
}

}  // namespace

std::string rangeText(std::string_view label, const AnswerRange& range, std::string_view tail) {
    return cp437(label) + formatReal(range.low) + cp437(" ÷") + formatReal(range.high) + cp437(tail);
}

double readNumber(Platform& io, int x, int y) {
    for (;;) {
        if (const auto number = parseReal(readAnswer(io, x, y))) return *number;
    }
}

double ask(Platform& io, const Question& question, const std::function<bool(double)>& accepted) {
    io.graphics().outText(question.x, question.y, question.text);
    for (;;) {
        const double answer = readNumber(io, question.answerX, question.y);
        if (accepted(answer)) return answer;
    }
}

double ask(Platform& io, const Question& question, const AnswerRange& range) {
    // An empty range would refuse every answer for ever.
    assert(!range.empty());
    std::optional<double> value;
    ask(io, question, [&](double answer) {
        value = range.accept(answer);
        return value.has_value();
    });
    return *value;
}
