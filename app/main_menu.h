// The column of eleven buttons on the right of the screen through which the
// user picks every screen with the mouse.
#pragma once

#include <string_view>

#include "screen/lab.h"

enum class MenuAction { Draw, Select };

// Draw: paints the menu column. Select: waits for a click on a button that
// responds and stores its number in lab.menuChoice. Both leave the viewport
// on the whole screen with clipping.
void showMainMenu(Lab& lab, MenuAction action);

// Whether menu button `button` responds with the flags as they are.
bool menuButtonResponds(const ComputedResults& results, int button);

// One button in its normal look, which leaves the drawing state as it found
// it, and in its pressed look, held for 150 ms.
void drawButton(Graphics& g, const PixelRect& button, std::string_view text);
void drawPressedButton(Platform& io, const PixelRect& button, std::string_view text);
