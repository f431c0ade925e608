// The dispatch table from menu choices to screens.
#include "app/screens.h"

#include "app/data_file_screen.h"
#include "app/information_screen.h"
#include "diagrams/external_characteristics.h"
#include "diagrams/regulation_curves.h"
#include "diagrams/v_curves.h"

void runScreen(Lab& lab, int choice) {
    switch (choice) {
        case 5: showExternalCharacteristics(lab); break;
        case 6: showRegulationCurves(lab); break;
        case 7: showVCurves(lab); break;
        case 8: showInformation(lab); break;
        case 9: loadDataFile(lab); break;
        case 10: saveDataFile(lab); break;
        default: break;  // screens not yet built return at once
    }
}
