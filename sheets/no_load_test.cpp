// The no-load test screen: the sheet editor, the two checks, the fit and the
// result box with the EMF at rated excitation.
#include "sheets/no_load_test.h"

#include "data/format_real.h"
#include "platform/cp437.h"
#include "platform/palette.h"
#include "sheets/check_message.h"
#include "sheets/measurement_tables.h"
#include "sheets/no_load_evaluation.h"
#include "sheets/sheet_checks.h"
#include "sheets/sheet_drawing.h"
#include "sheets/sheet_editor.h"

namespace {

struct Box {
    int x1, y1, x2, y2;
};

// In the free space right of the nameplate values.
constexpr Box resultBox{380, 50, 465, 150};
constexpr int labelX = 382;
constexpr int valueX = 381;
constexpr int currentLabelY = 55;
constexpr int currentValueY = 70;
constexpr int emfLabelY = 100;
constexpr int emfValueY = 115;

void drawResultBox(Graphics& g, double ratedIec, double emf) {
    g.setViewport(sheetArea.x1, sheetArea.y1, sheetArea.x2, sheetArea.y2, Clip::Off);
    g.setFillColour(magenta);
    g.setLineStyle(LineStyle::Solid, Thickness::Normal);
    g.setColour(black);
    g.bar3d(resultBox.x1, resultBox.y1, resultBox.x2, resultBox.y2);
    g.setColour(yellow);
    g.setTextSize(1);
    g.setTextJustify(HJustify::Left, VJustify::Top);
    g.outText(labelX, currentLabelY, "per Iec=");
    g.outText(valueX, currentValueY, formatReal(ratedIec) + "[A]");
    g.outText(labelX, emfLabelY, "si ha EoY=");
    g.outText(valueX, emfValueY, formatReal(emf) + "[V]");
}

}  // namespace

void runNoLoadTest(Lab& lab) {
    Graphics& g = lab.io.graphics();
    lab.results.sheetKind = SheetKind::NoLoad;
    drawEditorHelp(g);
    drawNameplateForm(g, lab.data, SheetKind::NoLoad);
    drawNoLoadTable(g, lab.data.noLoad);
    navigateSheet(lab);

    // Both checks run, so the user learns of both faults at once.
    const bool ordered = noLoadBranchesOrdered(lab.data.noLoad);
    if (!ordered) showCheckMessage(lab.io, unorderedCurrentsMessage);
    const bool coherent = nameplateCoherent(lab.data.noLoad);
    if (!coherent) showCheckMessage(lab.io, incoherentNameplateMessage);
    if (!ordered || !coherent) return;

    const EvaluationOutcome outcome = evaluateNoLoad(lab.data, lab.results);
    if (outcome != EvaluationOutcome::Evaluated) {
        showCheckMessage(lab.io, evaluationFailureMessage(outcome));
        return;
    }
    drawResultBox(g, lab.data.noLoad.nameplate(ratedExcitationCurrent), lab.results.emfAtRatedExcitation);
}
