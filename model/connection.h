// The connection rules of the stator: delta or star, and the resistance of a
// phase of the star equivalent.
#pragma once

#include "data/machine_data.h"

#include <string>

// Delta when the connection text begins with "t" or "T", star otherwise.
bool isDeltaConnection(const std::string& statorConnection);

// The measured phase resistance (Ω) referred to the star connection: a third
// of it for a delta winding.
double starPhaseResistance(const ShortCircuitSheet& sheet);
