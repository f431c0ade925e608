// Menu choices 9 and 10: a file name asked for in the message strip, then
// both test sheets loaded from or saved to that data file.
#pragma once

#include "screen/lab.h"

// Both leave the prompt, the typed name or the last error picture in the
// message strip, with the strip as the viewport (clipping on). An error
// picture stays until a key is pending and leaves that key unread.

// Replaces both sheets with the records of the file; flags and results stay
// as they were (only the start of the fit work arrays is overwritten).
void loadDataFile(Lab& lab);
// Writes both sheets; an existing file of that name is replaced only by a
// complete new one.
void saveDataFile(Lab& lab);
