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

// One button in its normal and in its pressed look; both leave the text and
// line settings as they found them.
void drawButton(Graphics& g, int x1, int y1, int x2, int y2, std::string_view text);
void drawPressedButton(Platform& io, int x1, int y1, int x2, int y2, std::string_view text);
