// Credits and notes on the model and on taking the measurements, drawn in
// the work area at start-up and for the "informazioni" choice.
#pragma once

#include "screen/lab.h"

// Draws and returns at once, leaving the work-area viewport without
// clipping, size-1 left/top text and the colour black.
void showInformation(Lab& lab);
