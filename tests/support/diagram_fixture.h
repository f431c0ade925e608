// What the tests of the diagrams share: the sample data after the test
// evaluations, a diagram run on it, and helpers for their scripts.
#pragma once

#include "screen/lab.h"
#include "support/harness.h"

#include <string>

// The test of one sheet of lab.data, as leaving its screen with ESC runs it:
// its fit, table or line and flags, and with both the impedance values.
void evaluateSampleNoLoad(Lab& lab);
void evaluateSampleShortCircuit(Lab& lab);
// The no-load test, then the short-circuit test.
void evaluateSampleTests(Lab& lab);

// A diagram screen run on the sample machine after both test evaluations,
// with the keys of a script and then ESC.
struct SampleDiagramRun {
    Harness h;
    void (*screen)(Lab&);

    SampleDiagramRun(void (*diagram)(Lab&), const std::string& script);
    bool run() { return h.runScreen(screen); }
    ShortCircuitSheet& sheet() { return h.lab.data.shortCircuit; }
    double plate(int row) const { return h.lab.data.shortCircuit.nameplate(row); }
    // The last text drawn that starts with the label, as UTF-8.
    std::string readout(const char* label) const;
};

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
