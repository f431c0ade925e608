// The answers a session's diagrams last accepted, as plain numbers that go
// from the page's program to the data tool's module, which draws the lab
// report: for each diagram that asks, in the menu's order, how many answers
// it holds, then the answers.
#pragma once

#include "screen/session_answers.h"

#include <span>
#include <vector>

std::vector<double> answerLists(const SessionAnswers& answers);

// Lists that do not fit the menu's diagrams stop where they stop fitting.
SessionAnswers answersFromLists(std::span<const double> lists);
