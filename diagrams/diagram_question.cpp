// Question text and the range-checked answer of the diagrams.
#include "diagrams/diagram_question.h"

#include <cassert>
#include <optional>

#include "data/format_real.h"
#include "platform/cp437.h"

// Label, sign and tail are converted one by one because formatReal's text is already code page 437
// and must not pass through cp437 again.
std::string rangeText(std::string_view label, const AnswerRange& range, std::string_view tail) {
    return cp437(label) + formatReal(range.low) + cp437(" ÷") + formatReal(range.high) + cp437(tail);
}

double ask(DiagramView& view, const Question& question, const std::function<bool(double)>& accepted) {
    view.graphics().outText(question.x, question.y, question.text);
    for (;;) {
        const double answer = view.readNumber(question.answerX, question.y);
        if (accepted(answer)) return answer;
    }
}

double ask(DiagramView& view, const Question& question, const AnswerRange& range) {
    // An empty range would refuse every answer for ever.
    assert(!range.empty());
    // The range may hand back a bound instead of the typed number, so its result is kept here and
    // the inner call's return value is ignored.
    std::optional<double> value;
    ask(view, question, [&](double answer) {
        value = range.accept(answer);
        return value.has_value();
    });
    // The inner ask returns only after the lambda has seen a value, so this dereference has one.
    return *value;
}
