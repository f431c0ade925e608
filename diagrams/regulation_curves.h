// Regulation curves: the phase EMF the alternator has to generate to hold a
// chosen line voltage at a chosen load angle, against the load current, with
// the synchronous reactance of rated excitation. Menu choice 6.
#pragma once

#include "app/lab.h"
#include "diagrams/answer_range.h"
#include "diagrams/diagram_view.h"

// The line voltages the first question accepts: 0.5 to 1.2 times the rated
// line voltage Vn (V), empty for a negative Vn.
AnswerRange voltageRange(double ratedVoltage);

// The EMF E = |V + (R + jX) · I| for a current I lagging the phase voltage V
// by loadAngle (rad; negative: leading), at the currents i · 1.25 · In / 100.
// Entry i = 0..100 of the table is cursor point i + 1, at (I, E); entry 80,
// cursor point 81, is the rated current.
CursorCurve regulationCurve(double phaseVoltage, double loadAngle, double resistance,
                            double reactance, double ratedCurrent);

// Asks the line voltage and the load angle, draws the curve with its rated
// point and runs the cursor until ESC; a notice instead when no line voltage
// can be accepted. Without impedance values (all zero) the curve is the flat
// E = V that the formulas give.
void showRegulationCurves(Lab& lab);
