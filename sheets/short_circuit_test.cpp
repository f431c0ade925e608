// The short-circuit test screen: the sheet editor, the two checks, the fit
// and the result box with the steady short-circuit current and the
// Behn-Eschenburg impedance, or why the impedance was not derived.
#include "sheets/short_circuit_test.h"

#include "data/format_real.h"
#include "platform/cp437.h"
#include "platform/palette.h"
#include "sheets/check_message.h"
#include "sheets/result_box.h"
#include "sheets/sheet_checks.h"
#include "sheets/sheet_editor.h"
#include "sheets/short_circuit_evaluation.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// Under the measurement table, across the sheet.
constexpr PixelRect resultBox{3, 350, 465, 427};
constexpr int textX = 5;
constexpr int currentY = 355;
constexpr std::array<int, 4> impedanceLineY{370, 385, 400, 415};

using ExplanationLines = std::array<std::string_view, 4>;

struct ImpedanceLine {
    std::string_view label;
    std::string_view unit;
};

constexpr std::array<ImpedanceLine, 4> impedanceLines{{
    {"resistenza stat. a Y alla temperatura conv. =", " [Ω]"},
    {"reattanza sincrona a Y alla temperat. conv. =", " [Ω]"},
    {"impedenza sincrona a Y alla temperat. conv. =", " [Ω]"},
    {"angolo di cortocirc. alla temperatura conv. =", " [°]"},
}};

constexpr ExplanationLines notAvailableLines{
    "Non è stata  calcolata l'impedenza sincrona perchè i dati",
    "di  targa per la prova a vuoto  non concordano con quelli",
    "della prova in corto, oppure la prova a vuoto non è stata",
    "ancora fatta.",
};

constexpr ExplanationLines noShortCircuitCurrentLines{
    "Non è stata calcolata l'impedenza sincrona perchè la",
    "corrente di corto circuito permanente è nulla.",
    "",
    "",
};

constexpr ExplanationLines impedanceBelowResistanceLines{
    "Non è stata calcolata l'impedenza sincrona perchè il",
    "rapporto tra la f.e.m. a vuoto e la corrente di corto",
    "circuito permanente è minore della resistenza di fase",
    "statorica riferita a Y.",
};

constexpr ExplanationLines notRepresentableLines{
    "Non è stata calcolata l'impedenza sincrona perchè i",
    "valori di f.e.m., corrente, resistenza e temperatura",
    "non danno un risultato rappresentabile.",
    "",
};

const ExplanationLines& explanationFor(ImpedanceOutcome outcome) {
    switch (outcome) {
        case ImpedanceOutcome::NoShortCircuitCurrent: return noShortCircuitCurrentLines;
        case ImpedanceOutcome::ImpedanceBelowResistance: return impedanceBelowResistanceLines;
        case ImpedanceOutcome::NotRepresentable: return notRepresentableLines;
        default: return notAvailableLines;
    }
}

void drawImpedance(Graphics& g, const ComputedResults& results) {
    const std::array<double, 4> values{results.referenceStatorResistance, results.synchronousReactance,
                                       results.synchronousImpedance, results.shortCircuitAngle};
    for (std::size_t i = 0; i < impedanceLines.size(); ++i) {
        const ImpedanceLine& line = impedanceLines[i];
        g.outText(textX, impedanceLineY[i], cp437(line.label) + formatReal(values[i]) + cp437(line.unit));
    }
}

void drawShortCircuitResults(Graphics& g, const ComputedResults& results, ImpedanceOutcome impedance) {
    drawResultBox(g, resultBox);
    g.outText(textX, currentY,
              std::string("corrente di corto circuito permanente =") +
                  formatReal(results.steadyShortCircuitCurrent) + " [A]");
    if (impedance == ImpedanceOutcome::Computed) {
        drawImpedance(g, results);
        return;
    }
    g.setColour(white);
    const ExplanationLines& lines = explanationFor(impedance);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty()) g.outText(textX, impedanceLineY[i], cp437(lines[i]));
    }
}

}  // namespace

void runShortCircuitTest(Lab& lab) {
    Graphics& g = lab.io.graphics();
    editSheet(lab, SheetKind::ShortCircuit);

    // The nameplate is checked first here, the points second.
    const bool coherent = nameplateCoherent(lab.data.shortCircuit);
    if (!coherent) showCheckMessage(lab.io, incoherentNameplateMessage);
    const bool ordered = shortCircuitCurrentsOrdered(lab.data.shortCircuit);
    if (!ordered) showCheckMessage(lab.io, unorderedCurrentsMessage);
    if (!ordered || !coherent) return;

    const ShortCircuitOutcome outcome = evaluateShortCircuit(lab.data, lab.results);
    if (outcome.line != EvaluationOutcome::Evaluated) {
        showCheckMessage(lab.io, evaluationFailureMessage(outcome.line));
        return;
    }
    drawShortCircuitResults(g, lab.results, outcome.impedance);
}
