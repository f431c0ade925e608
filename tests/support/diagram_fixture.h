// What the tests of the diagrams that need the synchronous impedance share:
// the sample data after both test evaluations, and helpers for their scripts.
#pragma once

#include <string>

#include "screen/lab.h"
#include "support/harness.h"

// Evaluates the no-load test and then the short-circuit test of lab.data, as
// leaving the two test screens with ESC does: fits, characteristic table,
// impedance values and all three flags.
void evaluateSampleTests(Lab& lab);

// The shortest decimal text that reads back as exactly x, for typing a bound.
std::string exactText(double x);

// Script lines: one typed answer with its Enter, and a key pressed n times.
std::string typedAnswer(const std::string& text);
std::string pressed(const std::string& key, int times);

// How many answers were typed into the field at (x, y): each answer echoes
// its first character there.
int answersAt(const HeadlessHost& host, int x, int y);

// The last text drawn that starts with the UTF-8 prefix, as UTF-8; empty when
// there is none.
std::string lastText(const Harness& h, std::string_view prefix);

// Whether any text drawn holds the mark of a value that is not finite.
bool showsNonFiniteValue(const Harness& h);
