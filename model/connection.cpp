// Delta or star from the connection text of the sheet.
#include "model/connection.h"

bool isDeltaConnection(const std::string& statorConnection) {
    return !statorConnection.empty() && (statorConnection.front() == 't' || statorConnection.front() == 'T');
}

double starPhaseResistance(const ShortCircuitSheet& sheet) {
    const double measured = sheet.nameplate(statorPhaseResistance);
    return isDeltaConnection(sheet.statorConnection) ? measured / 3 : measured;
}
