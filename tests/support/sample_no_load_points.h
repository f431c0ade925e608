// The 28 points of the sample no-load test in the order the fit takes them:
// the ascending branch, then the descending branch from its highest current.
#pragma once

#include "numeric/least_squares.h"

struct NoLoadFitPoints {
    FitArray excitationCurrent;  // A
    FitArray emf;                // V per phase
    FitArray weight;
};

inline NoLoadFitPoints sampleNoLoadFitPoints() {
    return NoLoadFitPoints{
        {{0,   0.27, 0.345, 0.44,  0.545, 0.645, 0.75, 0.91, 1.01,  1.09, 1.355, 4.16, 6.925, 8.7,
          8.7, 4.65, 3.175, 2.775, 2.36,  1.75,  1.28, 0.96, 0.785, 0.62, 0.455, 0.43, 0.41,  0}},
        {{8.536, 42.44, 53.06, 66.75, 81.29, 94.42, 107.75, 124.8,  134.9,  141.25, 158.6, 227,   257.1, 271.1,
          271.1, 235.8, 213.9, 206.8, 197.2, 180.4, 162.04, 140.05, 124.52, 104.44, 82.7,  79.07, 76.52, 11.048}},
        {{10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 10}},
    };
}
