// Evaluation of a data file in the order of the screens: the no-load test
// first (its EMF is what the short-circuit test turns into an impedance),
// each with its checks before its fit.
#include "datatool/evaluation/machine_report.h"

#include "model/per_unit.h"
#include "model/plausibility_checks.h"
#include "model/sheet_checks.h"
#include "model/short_circuit_ratio.h"
#include "platform/cp437.h"
#include "sheets/no_load_test.h"
#include "sheets/short_circuit_test.h"

#include <algorithm>
#include <array>

namespace {

struct WarningInfo {
    Warning warning;
    std::string_view code;
    std::string_view text;
};

// In the order of the enumeration, which is the order they are reported in.
constexpr std::array<WarningInfo, warningCount> warningInfos{{
    {Warning::NameplatesDiffer, "nameplates-differ",
     "i dati di targa delle due prove non concordano: l'impedenza sincrona non è calcolata"},
    {Warning::ConnectionsDiffer, "connections-differ",
     "il collegamento delle fasi statoriche è scritto diverso nelle due prove"},
    {Warning::Extrapolated, "extrapolated",
     "la corrente di eccitazione nominale supera la massima misurata sul ramo crescente: la f.e.m. è estrapolata"},
    {Warning::NotIncreasing, "not-increasing",
     "la curva di magnetizzazione interpolata decresce tra 0 e la massima corrente misurata"},
    {Warning::ScrUndefined, "scr-undefined",
     "rapporto di cortocircuito non definito: la curva non raggiunge la tensione nominale di fase entro la "
     "massima corrente misurata, o la retta di cortocircuito non cresce"},
    {Warning::HighResistance, "high-resistance",
     "la resistenza statorica alla temperatura convenzionale supera il 20 % della reattanza sincrona"},
    {Warning::BranchUnweighted, "branch-unweighted",
     "un ramo della prova a vuoto o la tabella di cortocircuito ha tutti i pesi nulli"},
    {Warning::ImpedanceUndefined, "impedance-undefined",
     "impedenza sincrona non definita: corrente di cortocircuito permanente nulla, f.e.m./Icc minore della "
     "resistenza di fase, o un risultato non rappresentabile"},
    {Warning::NegativeCurrent, "negative-current",
     "la corrente di cortocircuito permanente è negativa: le correnti misurate decrescono con l'eccitazione"},
    {Warning::SpeedFrequencyMismatch, "speed-frequency",
     "velocità e frequenza nominali non danno un numero intero di coppie polari (60·f/n)"},
}};

const WarningInfo& infoOf(Warning warning) { return warningInfos[static_cast<std::size_t>(warning)]; }

std::vector<std::string> screenLines(const TestScreenResult& result) {
    std::vector<std::string> lines;
    for (const CheckMessage& warning : result.warnings) {
        lines.insert(lines.end(), {std::string(checkMessageHeading), std::string(warning.firstLine),
                                   std::string(warning.secondLine)});
    }
    if (result.warnings.empty()) {
        for (const ResultLine& line : result.lines) lines.push_back(cp437ToUtf8(line.text));
    }
    return lines;
}

void reportNoLoad(const MachineData& data, const NoLoadTestOutcome& test, MachineReport& report) {
    report.noLoadChecks = checkCodeOf(test);
    if (report.noLoadChecks != CheckCode::Ok) return;
    const ComputedResults& r = test.results;
    report.emf = r.emfAtRatedExcitation;
    if (ratedExcitationExtrapolated(data.noLoad)) report.warnings.push_back(Warning::Extrapolated);
    const double largestIec = data.noLoad.point(NoLoadSheet::points, NoLoadSheet::ascendingIec);
    if (magnetizationFalls(r.magnetizationCoefficients, r.magnetizationDegree, largestIec)) {
        report.warnings.push_back(Warning::NotIncreasing);
    }
}

void reportShortCircuit(const ShortCircuitTestOutcome& test, MachineReport& report) {
    report.shortCircuitChecks = checkCodeOf(test);
    if (report.shortCircuitChecks != CheckCode::Ok) return;
    report.impedance = test.impedance;
    const ComputedResults& r = test.results;
    report.steadyCurrent = r.steadyShortCircuitCurrent;
    // The impedance holds with either sign, but a short-circuit current that
    // falls as the excitation rises is a measurement or typing fault.
    if (r.steadyShortCircuitCurrent < 0) report.warnings.push_back(Warning::NegativeCurrent);
    if (test.impedance == ImpedanceOutcome::Computed) {
        report.resistance = r.referenceStatorResistance;
        report.reactance = r.synchronousReactance;
        report.impedanceModulus = r.synchronousImpedance;
        report.angle = r.shortCircuitAngle;
        if (resistanceHigh(r.referenceStatorResistance, r.synchronousReactance)) {
            report.warnings.push_back(Warning::HighResistance);
        }
    } else if (test.impedance != ImpedanceOutcome::NotAvailable) {
        report.warnings.push_back(Warning::ImpedanceUndefined);
    }
}

void reportShortCircuitRatio(const MachineData& data, MachineReport& report) {
    if (report.noLoadChecks != CheckCode::Ok || report.shortCircuitChecks != CheckCode::Ok) return;
    report.shortCircuitRatio = shortCircuitRatio(data, report.results);
    if (!report.shortCircuitRatio) report.warnings.push_back(Warning::ScrUndefined);
}

void reportPerUnit(const MachineData& data, MachineReport& report) {
    if (!report.reactance) return;
    const std::optional<double> base = baseImpedance(data.shortCircuit);
    if (!base) return;
    report.reactancePerUnit = *report.reactance / *base;
    report.impedancePerUnit = *report.impedanceModulus / *base;
}

}  // namespace

CheckCode checkCodeOf(std::span<const SheetCheck> failedChecks, EvaluationOutcome outcome) {
    const auto passed = [&](SheetCheck check) {
        return std::find(failedChecks.begin(), failedChecks.end(), check) == failedChecks.end();
    };
    const bool ordered = passed(SheetCheck::CurrentsOrdered);
    const bool coherent = passed(SheetCheck::NameplateCoherent);
    if (!ordered && !coherent) return CheckCode::OrderAndCoherence;
    if (!ordered) return CheckCode::Order;
    if (!coherent) return CheckCode::Coherence;
    switch (outcome) {
        case EvaluationOutcome::Evaluated: return CheckCode::Ok;
        case EvaluationOutcome::TooFewWeightedPoints: return CheckCode::Singular;
        case EvaluationOutcome::NotRepresentable: return CheckCode::Overflow;
    }
    return CheckCode::Overflow;
}

std::string_view checkCodeName(CheckCode code) {
    switch (code) {
        case CheckCode::Ok: return "ok";
        case CheckCode::Order: return "order";
        case CheckCode::Coherence: return "coherence";
        case CheckCode::OrderAndCoherence: return "order+coherence";
        case CheckCode::Singular: return "singular";
        case CheckCode::Overflow: return "overflow";
    }
    return "";
}

std::string_view checkCodeText(CheckCode code) {
    switch (code) {
        case CheckCode::Ok: return "controlli superati";
        case CheckCode::Order: return "le correnti di eccitazione non sono ordinate";
        case CheckCode::Coherence: return "potenza, tensione, corrente e fattore di potenza nominali non sono coerenti";
        case CheckCode::OrderAndCoherence:
            return "correnti di eccitazione non ordinate e dati nominali non coerenti";
        case CheckCode::Singular: return "troppo pochi punti con peso non nullo per l'interpolazione";
        case CheckCode::Overflow: return "valori troppo grandi o negativi per l'interpolazione";
    }
    return "";
}

std::string_view warningCode(Warning warning) { return infoOf(warning).code; }
std::string_view warningText(Warning warning) { return infoOf(warning).text; }

MachineReport reportMachine(const MachineData& data) {
    MachineReport report;
    const NoLoadTestOutcome noLoad = checkAndEvaluateNoLoad(data, ComputedResults{});
    const ShortCircuitTestOutcome shortCircuit = checkAndEvaluateShortCircuit(data, noLoad.results);
    report.results = shortCircuit.results;
    report.noLoadScreenLines = screenLines(noLoadScreenResult(noLoad, data.noLoad));
    report.shortCircuitScreenLines = screenLines(shortCircuitScreenResult(shortCircuit));
    reportNoLoad(data, noLoad, report);
    reportShortCircuit(shortCircuit, report);
    if (!nameplatesAgree(data)) report.warnings.push_back(Warning::NameplatesDiffer);
    if (data.noLoad.statorConnection != data.shortCircuit.statorConnection) {
        report.warnings.push_back(Warning::ConnectionsDiffer);
    }
    reportShortCircuitRatio(data, report);
    reportPerUnit(data, report);
    if (anyBranchUnweighted(data)) report.warnings.push_back(Warning::BranchUnweighted);
    const auto polePairsOf = [](const auto& sheet) {
        return polePairsWhole(sheet.nameplate(ratedFrequency), sheet.nameplate(ratedSpeed));
    };
    if (!polePairsOf(data.noLoad) || !polePairsOf(data.shortCircuit)) {
        report.warnings.push_back(Warning::SpeedFrequencyMismatch);
    }
    offerImpedanceOnceBothTestsPassed(report.results);
    // Reported in one fixed order, whatever order they were found in.
    std::sort(report.warnings.begin(), report.warnings.end());
    return report;
}
