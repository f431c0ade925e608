// The magenta box in which a test screen shows its results.
#pragma once

#include "platform/graphics.h"

// Draws the box (corners in sheet-area pixels) outlined in black and leaves
// the drawing state ready for its yellow, size 1, left/top texts.
void drawResultBox(Graphics& g, PixelRect box);
