// Start-up in its fixed order, then the menu and the screens it dispatches.
#include "app/program.h"

#include "app/information_screen.h"
#include "app/main_menu.h"
#include "app/mouse_interface.h"
#include "app/screens.h"
#include "platform/cp437.h"

namespace {

constexpr int leaveChoice = 11;

int endWithoutGraphics(Platform& io, int result) {
    io.consoleWriteLine("Errore Grafico: " + io.graphicsErrorText(result));
    io.consoleWriteLine(cp437("(Probabilmente non è presente alcuna scheda grafica !)"));
    io.consoleWriteLine(cp437("Interruzione del programma ..."));
    io.waitConsoleKey();
    return exitNoGraphics;
}

int endWithoutMouse(Platform& io) {
    io.consoleWriteLine(cp437("(Probabilmente non è presente alcun mouse !)"));
    io.consoleWriteLine(cp437("Interruzione del programma ..."));
    io.waitForKey();
    return exitNoMouse;
}

// Each pass serves the choices in increasing order, so a choice greater than
// the one just served runs within the same pass; any other starts a new pass,
// and with it the flag rule.
int dispatchLoop(Lab& lab) {
    showMainMenu(lab, MenuAction::Select);
    for (;;) {
        ComputedResults& results = lab.results;
        if (results.noLoadDone && results.shortCircuitDone) results.impedanceAvailable = true;
        for (int choice = 1; choice < leaveChoice; ++choice) {
            if (lab.menuChoice != choice) continue;
            runScreen(lab, choice);
            showMainMenu(lab, MenuAction::Select);
        }
        if (lab.menuChoice == leaveChoice) {
            lab.io.closeGraphics();
            return exitNormal;
        }
    }
}

}  // namespace

int runAlternator(Lab& lab) {
    Platform& io = lab.io;
    // The mouse is detected first, while the screen is still in text mode.
    const MouseType mouseType = detectMouse(io);
    loadSampleData(lab.data);
    const int graphicsResult = io.openGraphics();
    if (graphicsResult != Platform::graphicsOk) return endWithoutGraphics(io, graphicsResult);
    if (mouseType == MouseType::None) return endWithoutMouse(io);
    setArrowPointer(io);
    // Sample data are present, but until a sheet is evaluated only the menu
    // items that need no results respond.
    lab.results.noLoadDone = false;
    lab.results.shortCircuitDone = false;
    lab.results.impedanceAvailable = false;
    showInformation(lab);
    showMainMenu(lab, MenuAction::Draw);
    return dispatchLoop(lab);
}
