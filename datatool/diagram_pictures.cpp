// Each diagram screen is run again from the start with one more answer
// typed than before, until it draws: after each run the question it asked
// last is read off the texts it drew, with its range, and answered. The
// wanted value is typed when the range holds it, the nearest bound as the
// question shows it otherwise.
#include "datatool/diagram_pictures.h"

#include "data/parse_real.h"
#include "data/model_constants.h"
#include "datatool/real_text.h"
#include "datatool/screen_run.h"
#include "diagrams/external_characteristics.h"
#include "diagrams/magnetization_diagram.h"
#include "diagrams/regulation_curves.h"
#include "diagrams/short_circuit_diagram.h"
#include "diagrams/v_curves.h"
#include "platform/cp437.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

// Answers are typed with this many significant digits, enough for any
// reading of the diagrams.
constexpr int typedDigits = 6;
constexpr std::string_view questionEnd = " =";
constexpr char divisionSign = '\xF6';  // code page 437 "÷"

struct Range {
    std::optional<double> low, high;
    std::string lowText, highText;  // as shown
};

struct AskedQuestion {
    std::string text;  // code page 437
    int y;
    Range range;
};

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// "label ( low ÷ high [unit]) =": the two bounds as shown; a bound shown as
// " ≥100K" or not shown at all stays open.
Range rangeOf(std::string_view question) {
    Range range;
    const std::size_t open = question.find('(');
    const std::size_t division = question.find(divisionSign);
    if (open == std::string_view::npos || division == std::string_view::npos || division < open) return range;
    const std::size_t close = question.find_first_of("[)", division);
    range.lowText = trimmed(question.substr(open + 1, division - open - 1));
    range.highText = trimmed(question.substr(division + 1, close - division - 1));
    range.low = parseReal(range.lowText);
    range.high = parseReal(range.highText);
    return range;
}

std::vector<AskedQuestion> questionsAsked(const ScreenRun& run) {
    std::vector<AskedQuestion> questions;
    for (const DrawnText& text : run.texts) {
        if (text.text.size() > questionEnd.size() && text.text.ends_with(questionEnd)) {
            questions.push_back({text.text, text.y, rangeOf(text.text)});
        }
    }
    return questions;
}

// Nothing was drawn after the echo of the last answer on the question's
// row: the screen cleared the field and waits for another answer.
bool lastAnswerRefused(const ScreenRun& run, const AskedQuestion& question) {
    if (run.texts.empty()) return false;
    const DrawnText& last = run.texts.back();
    return last.y == question.y && last.text.size() == 1;
}

// One unit of the last digit a bound is shown with: "8.7000" gives 1e-4.
double lastDigitUnit(const std::string& shown) {
    const std::size_t point = shown.find('.');
    if (point == std::string::npos) return 1;
    return std::pow(10.0, -static_cast<double>(shown.size() - point - 1));
}

struct AnswerPlan {
    QuestionAnswer answer;
    std::vector<std::string> candidates;  // what to type, best first
};

// Within the range the wanted value is typed to six digits, and exactly if
// the screen refuses that rounding. Beyond a bound by more than half a unit
// of its last shown digit, it is out of range: the bound as the question
// shows it is typed, and one shown unit inside if the screen compares with
// a bound that is not quite the one it shows. Closer than that, the user
// sees no difference: the bound is typed without a note.
AnswerPlan planAnswer(const AskedQuestion& question, double wanted) {
    std::string questionText = cp437ToUtf8(question.text);
    questionText.resize(questionText.size() - questionEnd.size());
    AnswerPlan plan{{questionText, {}, {}}, {}};
    const Range& r = question.range;
    const auto typeBound = [&](const std::string& shown, double bound, double inward) {
        plan.candidates = {shown, significantText(bound + inward * lastDigitUnit(shown), 12)};
    };
    const bool belowLow = r.low && wanted < *r.low;
    const bool aboveHigh = r.high && wanted > *r.high;
    if (std::isfinite(wanted) && !belowLow && !aboveHigh) {
        plan.candidates = {significantText(wanted, typedDigits), shortestDoubleText(wanted)};
        return plan;
    }
    if (belowLow || (!std::isfinite(wanted) && r.low)) {
        typeBound(r.lowText, *r.low, 1);
        if (std::isfinite(wanted) && wanted >= *r.low - lastDigitUnit(r.lowText) / 2) return plan;
    } else if (aboveHigh || (!std::isfinite(wanted) && r.high)) {
        typeBound(r.highText, *r.high, -1);
        if (std::isfinite(wanted) && wanted <= *r.high + lastDigitUnit(r.highText) / 2) return plan;
    } else {
        plan.candidates = {"0"};  // an open range and no value: the screen decides
    }
    plan.answer.outOfRange = std::isfinite(wanted) ? significantText(wanted, typedDigits) : "non definito";
    return plan;
}

std::vector<ScriptStep> keysFor(const std::vector<QuestionAnswer>& answers) {
    std::vector<ScriptStep> keys;
    for (const QuestionAnswer& a : answers) appendTypedLine(keys, a.typed);
    return keys;
}

DiagramPicture drawAnswering(std::string title, ScreenProcedure screen, const MachineData& data,
                             const ComputedResults& results, const std::vector<double>& wanted) {
    DiagramPicture picture{std::move(title), {}, {}, {}};
    std::vector<std::string> candidates;  // of the question answered last
    std::size_t candidate = 0;
    for (;;) {
        const ScreenRun run = runScreenHeadless(screen, data, results, keysFor(picture.answers));
        const std::vector<AskedQuestion> asked = questionsAsked(run);
        const std::size_t answered = picture.answers.size();
        if (asked.size() > answered && asked.size() <= wanted.size()) {
            AnswerPlan plan = planAnswer(asked[answered], wanted[answered]);
            candidates = std::move(plan.candidates);
            candidate = 0;
            plan.answer.typed = candidates[candidate];
            picture.answers.push_back(std::move(plan.answer));
        } else if (answered > 0 && asked.size() == answered && lastAnswerRefused(run, asked.back())) {
            if (++candidate >= candidates.size()) {
                picture.unavailable = "nessuna risposta accettata a \"" + picture.answers.back().question + "\"";
                return picture;
            }
            picture.answers.back().typed = candidates[candidate];
        } else {
            picture.frame.assign(run.frame.begin(), run.frame.end());
            return picture;
        }
    }
}

}  // namespace

std::array<DiagramPicture, diagramCount> drawDiagrams(const MachineData& data, const ComputedResults& results) {
    const ShortCircuitSheet& sheet = data.shortCircuit;
    const double ratedVoltage = sheet.nameplate(ratedLineVoltage);
    const double current = sheet.nameplate(ratedCurrent);
    const double powerFactor = sheet.nameplate(ratedPowerFactor);
    // Lagging (inductive) load at the rated power factor: a positive angle.
    const double loadAngleDegrees = std::acos(powerFactor) * 180 / std::numbers::pi;
    // The load that draws the rated current at the rated star voltage.
    const double ratedLoadImpedance = ratedVoltage / lineToStar / current;

    std::array<DiagramPicture, diagramCount> pictures;
    if (results.noLoadDone) {
        pictures[0] = drawAnswering("curva di magnetizzazione", showMagnetizationCurve, data, results, {});
    } else {
        pictures[0] = {"curva di magnetizzazione", {}, {}, "la prova a vuoto non supera i controlli"};
    }
    if (results.shortCircuitDone) {
        pictures[1] = drawAnswering("caratteristica di cortocircuito", showShortCircuitDiagram, data, results, {});
    } else {
        pictures[1] = {"caratteristica di cortocircuito", {}, {}, "la prova in corto non supera i controlli"};
    }
    const bool operating = results.impedanceAvailable;
    const std::string bothTests = "le due prove non superano entrambe i controlli";
    pictures[2] = operating ? drawAnswering("caratteristiche esterne", showExternalCharacteristics, data, results,
                                            {data.noLoad.nameplate(ratedExcitationCurrent), loadAngleDegrees,
                                             ratedLoadImpedance})
                            : DiagramPicture{"caratteristiche esterne", {}, {}, bothTests};
    pictures[3] = operating ? drawAnswering("curve di regolazione", showRegulationCurves, data, results,
                                            {ratedVoltage, loadAngleDegrees})
                            : DiagramPicture{"curve di regolazione", {}, {}, bothTests};
    pictures[4] = operating ? drawAnswering("curve a V", showVCurves, data, results,
                                            {sheet.nameplate(ratedPower) * powerFactor})
                            : DiagramPicture{"curve a V", {}, {}, bothTests};
    return pictures;
}
