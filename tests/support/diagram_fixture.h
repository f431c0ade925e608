// What the tests of the diagrams that need the synchronous impedance share:
// the results that the no-load and short-circuit evaluations leave for the
// sample data, worked out here from the fits, and helpers for their scripts.
#pragma once

#include <string>

#include "app/lab.h"
#include "support/harness.h"

// Fills lab.results as both test screens would for the sample data in
// lab.data: the two fits, the 101 excitation currents and EMFs of the
// characteristic table, the impedance values and all three flags.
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
