// The dispatch table from menu choices to screens.
#include "app/screens.h"

#include "app/information_screen.h"

void runScreen(Lab& lab, int choice) {
    switch (choice) {
        case 8: showInformation(lab); break;
        default: break;  // screens not yet built return at once
    }
}
