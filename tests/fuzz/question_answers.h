// The answers a user tries for a diagram's question, read off the range the
// question shows as the screens' number format shows its bounds.
#pragma once

#include "screen/question.h"

#include <string>
#include <vector>

// In the order a user would try them: the middle of the shown range, its
// ends, then points spread inside it. A bound shown as "≥100K" stands for
// some value at least 100000, so values from there up are tried. A question
// without a range gets its rated answer first, then plain values.
std::vector<double> answersToTry(const QuestionSpec& question);

// The shortest decimal text the program's number syntax reads back as value.
std::string typedNumber(double value);
