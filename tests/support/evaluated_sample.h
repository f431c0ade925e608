// The results that the no-load and short-circuit evaluations leave for the
// sample data, worked out here from the fits, for the tests of the diagrams
// that need the synchronous impedance; and small helpers for their scripts.
#pragma once

#include <string>

#include "app/lab.h"
#include "platform/headless_host.h"

// Fills lab.results as both test screens would for the sample data in
// lab.data: the two fits, the 101 excitation currents and EMFs of the
// characteristic table, the impedance values and all three flags.
void evaluateSampleTests(Lab& lab);

// The shortest decimal text that reads back as exactly x, for typing a bound.
std::string exactText(double x);

// How many answers were typed into the field at (x, y): each answer echoes
// its first character there.
int answersAt(const HeadlessHost& host, int x, int y);
