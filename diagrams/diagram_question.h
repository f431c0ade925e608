// The questions a diagram asks before it draws: the question text, the answer
// read with readNumber, and the check that asks again in the same field.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "diagrams/answer_range.h"
#include "diagrams/diagram_view.h"

// label + formatReal(low) + " ÷" + formatReal(high) + tail, the text of a
// question that shows its range; UTF-8 in, code page 437 out.
std::string rangeText(std::string_view label, const AnswerRange& range, std::string_view tail);

struct Question {
    int x, y;          // the question text, left/top
    std::string text;  // code page 437
    int answerX;       // the answer field, on the same row
};

// Draws the question in the colour in force and reads answers until
// `accepted` takes one: a refused number is asked again in the same field,
// without a message, and the question stays on the screen.
double ask(DiagramView& view, const Question& question, const std::function<bool(double)>& accepted);

// The same for a question with a range that is not empty: the answer the
// range accepts, a bound where the answer reads as that bound.
double ask(DiagramView& view, const Question& question, const AnswerRange& range);
