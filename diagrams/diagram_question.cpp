// Question text and the range-checked answer of the diagrams.
#include "diagrams/diagram_question.h"

#include "data/format_real.h"
#include "platform/cp437.h"

std::string rangeText(std::string_view label, double low, double high, std::string_view tail) {
    return cp437(label) + formatReal(low) + cp437(" ÷") + formatReal(high) + cp437(tail);
}

double ask(DiagramView& view, const Question& question, const std::function<bool(double)>& accepted) {
    view.graphics().outText(question.x, question.y, question.text);
    for (;;) {
        const double answer = view.readNumber(question.answerX, question.y);
        if (accepted(answer)) return answer;
    }
}
