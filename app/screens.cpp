// The dispatch table from menu choices to screens.
#include "app/screens.h"

#include "app/data_file_screen.h"
#include "app/information_screen.h"
#include "diagrams/external_characteristics.h"
#include "diagrams/magnetization_diagram.h"
#include "diagrams/regulation_curves.h"
#include "diagrams/short_circuit_diagram.h"
#include "diagrams/v_curves.h"
#include "sheets/no_load_test.h"
#include "sheets/short_circuit_test.h"

void runScreen(Lab& lab, int choice) {
    switch (choice) {
        case 1: runNoLoadTest(lab); break;
        case 2: showMagnetizationCurve(lab); break;
        case 3: runShortCircuitTest(lab); break;
        case 4: showShortCircuitDiagram(lab); break;
        case 5: showExternalCharacteristics(lab); break;
        case 6: showRegulationCurves(lab); break;
        case 7: showVCurves(lab); break;
        case 8: showInformation(lab); break;
        case 9: loadDataFile(lab); break;
        case 10: saveDataFile(lab); break;
        default: break;
    }
}
