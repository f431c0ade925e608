// The whole program run through both tests into the external characteristics.
#include "support/diagram_screen.h"

#include "support/harness.h"

Graphics::Pixels externalCharacteristicsScreen() {
    Harness run(
        "click 555 55\nwait 300\nkey Esc\nwait 300\n"   // no-load test, evaluated on leaving
        "click 555 125\nwait 300\nkey Esc\nwait 300\n"  // short-circuit test
        "click 555 195\nwait 300\n"                     // external characteristics
        "type 5\nkey Enter\ntype 30\nkey Enter\ntype 20\nkey Enter\n");
    run.runProgram();
    return run.io.graphics().pixels();
}
