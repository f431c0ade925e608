// Evaluation of a data file in the order of the screens: the no-load test
// first (its EMF is what the short-circuit test turns into an impedance),
// each with its checks before its fit.
#include "datatool/machine_report.h"

#include "model/no_load_evaluation.h"
#include "model/sheet_checks.h"
#include "model/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Steps of the scan along the fitted curve between 0 and the largest
// measured current: fine enough that a fall or a crossing of the rated
// voltage of a degree-5 fit does not slip between two samples.
constexpr int curveScanSteps = 1000;
constexpr int bisectionSteps = 100;
// A stator resistance above this share of the reactance no longer leaves
// the Behn-Eschenburg triangle nearly right-angled.
constexpr double highResistanceShare = 0.2;
// The pole pairs 60 f / n of a synchronous machine are a whole number; the
// nameplate may round the speed by this share.
constexpr double poleRatioTolerance = 0.01;
constexpr double secondsPerMinute = 60;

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

bool allWeightsZero(const NoLoadSheet& sheet, NoLoadSheet::Column column) {
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        if (sheet.point(k, column) != 0) return false;
    }
    return true;
}

bool anyBranchUnweighted(const MachineData& data) {
    bool shortCircuitUnweighted = true;
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        if (data.shortCircuit.point(k, ShortCircuitSheet::weight) != 0) shortCircuitUnweighted = false;
    }
    return shortCircuitUnweighted || allWeightsZero(data.noLoad, NoLoadSheet::ascendingWeight) ||
           allWeightsZero(data.noLoad, NoLoadSheet::descendingWeight);
}

template <typename Sheet>
bool polePairsWhole(const Sheet& sheet) {
    const double speed = sheet.nameplate(ratedSpeed);
    const double pairs = secondsPerMinute * sheet.nameplate(ratedFrequency) / speed;
    if (!std::isfinite(pairs) || pairs < 1 - poleRatioTolerance) return false;
    return std::fabs(pairs - std::round(pairs)) <= poleRatioTolerance * pairs;
}

bool curveFalls(const Coefficients& c, int degree, double largestIec) {
    double previous = magnetizationEmf(c, degree, 0);
    for (int k = 1; k <= curveScanSteps; ++k) {
        const double emf = magnetizationEmf(c, degree, largestIec * k / curveScanSteps);
        if (emf < previous) return true;
        previous = emf;
    }
    return false;
}

void reportNoLoad(const MachineData& data, MachineReport& report) {
    const NoLoadSheet& sheet = data.noLoad;
    const bool ordered = noLoadBranchesOrdered(sheet);
    const bool coherent = nameplateCoherent(sheet);
    const EvaluationOutcome outcome =
        ordered && coherent ? evaluateNoLoad(data, report.results) : EvaluationOutcome::Evaluated;
    report.noLoadChecks = checkCodeOf(ordered, coherent, outcome);
    if (report.noLoadChecks != CheckCode::Ok) return;
    report.emf = report.results.emfAtRatedExcitation;
    const double largestIec = sheet.point(NoLoadSheet::points, NoLoadSheet::ascendingIec);
    if (sheet.nameplate(ratedExcitationCurrent) > largestIec) report.warnings.push_back(Warning::Extrapolated);
    if (curveFalls(report.results.magnetizationCoefficients, report.results.magnetizationDegree, largestIec)) {
        report.warnings.push_back(Warning::NotIncreasing);
    }
}

void reportShortCircuit(const MachineData& data, MachineReport& report) {
    const ShortCircuitSheet& sheet = data.shortCircuit;
    const bool coherent = nameplateCoherent(sheet);
    const bool ordered = shortCircuitCurrentsOrdered(sheet);
    ShortCircuitOutcome outcome{EvaluationOutcome::Evaluated, ImpedanceOutcome::NotAvailable};
    if (ordered && coherent) outcome = evaluateShortCircuit(data, report.results);
    report.shortCircuitChecks = checkCodeOf(ordered, coherent, outcome.line);
    if (report.shortCircuitChecks != CheckCode::Ok) return;
    report.impedance = outcome.impedance;
    const ComputedResults& r = report.results;
    report.steadyCurrent = r.steadyShortCircuitCurrent;
    // The impedance holds with either sign, but a short-circuit current that
    // falls as the excitation rises is a measurement or typing fault.
    if (r.steadyShortCircuitCurrent < 0) report.warnings.push_back(Warning::NegativeCurrent);
    if (outcome.impedance == ImpedanceOutcome::Computed) {
        report.resistance = r.referenceStatorResistance;
        report.reactance = r.synchronousReactance;
        report.impedanceModulus = r.synchronousImpedance;
        report.angle = r.shortCircuitAngle;
        if (r.referenceStatorResistance > highResistanceShare * r.synchronousReactance) {
            report.warnings.push_back(Warning::HighResistance);
        }
    } else if (outcome.impedance != ImpedanceOutcome::NotAvailable) {
        report.warnings.push_back(Warning::ImpedanceUndefined);
    }
}

// SCR = I_f0 / I_fk: the excitation that gives the rated star voltage at no
// load over the one that drives the rated current through the short circuit.
void reportShortCircuitRatio(const MachineData& data, MachineReport& report) {
    if (report.noLoadChecks != CheckCode::Ok || report.shortCircuitChecks != CheckCode::Ok) return;
    const ComputedResults& r = report.results;
    const double largestIec = data.noLoad.point(NoLoadSheet::points, NoLoadSheet::ascendingIec);
    const std::optional<double> noLoadExcitation =
        excitationReaching(r.magnetizationCoefficients, r.magnetizationDegree, largestIec,
                           data.noLoad.nameplate(ratedLineVoltage) / lineToStar);
    const Coefficients& line = r.shortCircuitCoefficients;
    const double shortCircuitExcitation = (data.shortCircuit.nameplate(ratedCurrent) - line[1]) / line[2];
    const double ratio = noLoadExcitation ? *noLoadExcitation / shortCircuitExcitation : std::numeric_limits<double>::quiet_NaN();
    if (line[2] > 0 && shortCircuitExcitation > 0 && std::isfinite(ratio)) {
        report.shortCircuitRatio = ratio;
    } else {
        report.warnings.push_back(Warning::ScrUndefined);
    }
}

// Per unit of the base impedance (Vn / 1.732) / In of the short-circuit sheet.
void reportPerUnit(const MachineData& data, MachineReport& report) {
    if (!report.reactance) return;
    const ShortCircuitSheet& sheet = data.shortCircuit;
    const double base = (sheet.nameplate(ratedLineVoltage) / lineToStar) / sheet.nameplate(ratedCurrent);
    if (!(base > 0) || !std::isfinite(base)) return;
    report.reactancePerUnit = *report.reactance / base;
    report.impedancePerUnit = *report.impedanceModulus / base;
}

}  // namespace

CheckCode checkCodeOf(bool ordered, bool coherent, EvaluationOutcome outcome) {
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

std::optional<double> excitationReaching(const Coefficients& c, int degree, double largestIec, double starVoltage) {
    const auto above = [&](double iec) { return magnetizationEmf(c, degree, iec) >= starVoltage; };
    if (above(0)) return 0.0;
    double low = 0;
    for (int k = 1; k <= curveScanSteps; ++k) {
        double high = largestIec * k / curveScanSteps;
        if (above(high)) {
            for (int step = 0; step < bisectionSteps; ++step) {
                const double middle = (low + high) / 2;
                if (middle <= low || middle >= high) break;
                (above(middle) ? high : low) = middle;
            }
            return high;
        }
        low = largestIec * k / curveScanSteps;
    }
    return std::nullopt;
}

MachineReport reportMachine(const MachineData& data) {
    MachineReport report;
    reportNoLoad(data, report);
    reportShortCircuit(data, report);
    if (!nameplatesAgree(data)) report.warnings.push_back(Warning::NameplatesDiffer);
    if (data.noLoad.statorConnection != data.shortCircuit.statorConnection) {
        report.warnings.push_back(Warning::ConnectionsDiffer);
    }
    reportShortCircuitRatio(data, report);
    reportPerUnit(data, report);
    if (anyBranchUnweighted(data)) report.warnings.push_back(Warning::BranchUnweighted);
    if (!polePairsWhole(data.noLoad) || !polePairsWhole(data.shortCircuit)) {
        report.warnings.push_back(Warning::SpeedFrequencyMismatch);
    }
    // The main loop lets every diagram through once both tests have passed.
    ComputedResults& r = report.results;
    if (r.noLoadDone && r.shortCircuitDone) r.impedanceAvailable = true;
    // Reported in one fixed order, whatever order they were found in.
    std::sort(report.warnings.begin(), report.warnings.end());
    return report;
}
