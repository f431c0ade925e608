// A test's plot as inline SVG for the page: the plotted area with its grid,
// ticks and axis titles, the fitted curve (and, dashed, the fit without the
// readings off the curve) cut to the area, and a mark for every reading,
// with its weight, hollow where it is out of the fit, red and named where
// it is off the curve, and an arrow at the edge where it lies beyond it.
#pragma once

#include "datatool/evaluation/test_plots.h"

#include <string>
#include <string_view>

// `id` names the plot's clipping path; unique in the page.
std::string plotSvg(const TestPlot& plot, std::string_view id);
