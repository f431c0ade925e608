// Placement of the axis names of the operating diagrams.
#include "diagrams/axis_names.h"

#include "platform/cp437.h"

void drawAxisNames(DiagramView& view, const AxisNames& names) {
    Graphics& g = view.graphics();
    const int x0 = view.plotX(0);
    const int y0 = view.plotY(0);
    const int xa = view.plotX(0.95 * view.world().xmax);
    const int ya = view.plotY(0.95 * view.world().ymax);
    g.setColour(black);
    g.outText(xa + names.abscissaShift, y0 + 3, cp437(names.abscissa));
    g.outText(xa - 2, y0 + 13, cp437(names.abscissaUnit));
    g.outText(x0 - 25, ya - 12, cp437(names.ordinate));
    g.outText(x0 - 25, ya - 2, cp437(names.ordinateUnit));
}
