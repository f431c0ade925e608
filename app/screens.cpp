// The dispatch table from menu choices to screens.
#include "app/screens.h"

#include "app/information_screen.h"
#include "sheets/no_load_test.h"
#include "sheets/short_circuit_test.h"

void runScreen(Lab& lab, int choice) {
    switch (choice) {
        case 1: runNoLoadTest(lab); break;
        case 3: runShortCircuitTest(lab); break;
        case 8: showInformation(lab); break;
        default: break;  // screens not yet built return at once
    }
}
