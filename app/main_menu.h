// The column of buttons on the right of the screen, one for each entry of
// the menu table, through which the user picks every screen with the mouse.
#pragma once

#include "screen/lab.h"

#include <string_view>

// Paints the menu column; leaves the viewport on the whole screen with
// clipping.
void drawMainMenu(Graphics& g);

// Waits for a click on a button that responds and returns its number, the
// menu choice (1 for the top button); leaves the viewport on the whole screen
// with clipping.
int chooseFromMainMenu(Lab& lab);

// Whether menu button `button` responds with the flags as they are.
bool menuButtonResponds(const ComputedResults& results, int button);

// One button in its normal look, which leaves the drawing state as it found
// it, and in its pressed look, held for 150 ms.
void drawButton(Graphics& g, const PixelRect& button, std::string_view text);
void drawPressedButton(Platform& io, const PixelRect& button, std::string_view text);
