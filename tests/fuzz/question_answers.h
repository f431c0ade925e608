// The answers a user tries for a diagram's question, read off the range the
// question shows, "label ( lo ÷ hi [unit]) =", as the program drew it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A question is the one text of its row that ends with "=".
bool isQuestion(std::string_view cp437Text);

// In the order a user would try them: the middle of the shown range, its
// ends, then points spread inside it. A bound shown as "≥100K" stands for
// some value at least 100000, so values from there up are tried. A question
// without a readable range gets `withoutRange` first, then plain values.
std::vector<double> answersToTry(std::string_view cp437Question, double withoutRange);

// The shortest decimal text the program's number syntax reads back as value.
std::string typedNumber(double value);
