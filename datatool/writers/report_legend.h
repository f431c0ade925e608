// The page's legend: what every check and warning means, how each figure
// is read (SCR from the fitted curve and from the readings, the unsaturated
// reactance, and why the Behn-Eschenburg xs is not 1/SCR), and the symbols
// of the plots. Italian HTML.
#pragma once

#include <string>

inline constexpr const char* legendAnchor = "legenda";

std::string legendHtml();
