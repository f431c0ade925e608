// The no-load test screen: the sheet editor, the two checks, the fit and the
// result box with the EMF at rated excitation.
#include "sheets/no_load_test.h"

#include "data/format_real.h"
#include "sheets/check_message.h"
#include "model/no_load_evaluation.h"
#include "sheets/result_box.h"
#include "model/sheet_checks.h"
#include "sheets/sheet_editor.h"

namespace {

// In the free space right of the nameplate values.
constexpr PixelRect resultBox{380, 50, 465, 150};
constexpr int labelX = 382;
constexpr int valueX = 381;
constexpr int currentLabelY = 55;
constexpr int currentValueY = 70;
constexpr int emfLabelY = 100;
constexpr int emfValueY = 115;

void drawEmfResult(Graphics& g, double ratedIec, double emf) {
    drawResultBox(g, resultBox);
    g.outText(labelX, currentLabelY, "per Iec=");
    g.outText(valueX, currentValueY, formatReal(ratedIec) + "[A]");
    g.outText(labelX, emfLabelY, "si ha EoY=");
    g.outText(valueX, emfValueY, formatReal(emf) + "[V]");
}

}  // namespace

void runNoLoadTest(Lab& lab) {
    Graphics& g = lab.io.graphics();
    editSheet(lab, SheetKind::NoLoad);

    const NoLoadSheet& sheet = lab.data.noLoad;
    if (!warnOfFailedChecks(lab.io, {{noLoadBranchesOrdered(sheet), unorderedCurrentsMessage},
                                     {nameplateCoherent(sheet), incoherentNameplateMessage}})) {
        return;
    }

    const EvaluationOutcome outcome = evaluateNoLoad(lab.data, lab.results);
    if (outcome != EvaluationOutcome::Evaluated) {
        showCheckMessage(lab.io, evaluationFailureMessage(outcome));
        return;
    }
    drawEmfResult(g, sheet.nameplate(ratedExcitationCurrent), lab.results.emfAtRatedExcitation);
}
