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
// A question the screen refuses twice is given up.
constexpr int attemptsPerQuestion = 2;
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

// The typed text for a wanted value under the question's range.
QuestionAnswer answerFor(const AskedQuestion& question, double wanted) {
    std::string questionText = cp437ToUtf8(question.text);
    questionText.resize(questionText.size() - questionEnd.size());
    QuestionAnswer answer{questionText, significantText(wanted, typedDigits), {}};
    const Range& r = question.range;
    if (!std::isfinite(wanted)) {
        answer.outOfRange = "non definito";
        answer.typed = r.low ? r.lowText : r.highText;
    } else if (r.low && wanted < *r.low) {
        answer.outOfRange = answer.typed;
        answer.typed = r.lowText;
    } else if (r.high && wanted > *r.high) {
        answer.outOfRange = answer.typed;
        answer.typed = r.highText;
    }
    return answer;
}

// A bound the screen refuses as shown (it compares with the unrounded
// bound) is moved inside by one unit of its last shown digit.
std::string movedInside(const std::string& typed, const Range& range) {
    const std::optional<double> value = parseReal(typed);
    if (!value) return typed;
    const std::size_t point = typed.find('.');
    const double unit = point == std::string::npos ? 1 : std::pow(10.0, -static_cast<double>(typed.size() - point - 1));
    const bool nearerHigh = range.high && (!range.low || std::fabs(*value - *range.high) <= std::fabs(*value - *range.low));
    return significantText(nearerHigh ? *value - unit : *value + unit, 12);
}

std::vector<ScriptStep> keysFor(const std::vector<QuestionAnswer>& answers) {
    std::vector<ScriptStep> keys;
    for (const QuestionAnswer& a : answers) appendTypedLine(keys, a.typed);
    return keys;
}

DiagramPicture drawAnswering(std::string title, ScreenProcedure screen, const MachineData& data,
                             const ComputedResults& results, const std::vector<double>& wanted) {
    DiagramPicture picture{std::move(title), {}, {}, {}};
    int attempts = 0;
    for (;;) {
        const ScreenRun run = runScreenHeadless(screen, data, results, keysFor(picture.answers));
        const std::vector<AskedQuestion> asked = questionsAsked(run);
        const bool newQuestion = asked.size() > picture.answers.size() && asked.size() <= wanted.size();
        const bool refused = !newQuestion && !picture.answers.empty() && asked.size() == picture.answers.size() &&
                             lastAnswerRefused(run, asked.back());
        if (newQuestion) {
            const std::size_t next = picture.answers.size();
            picture.answers.push_back(answerFor(asked[next], wanted[next]));
            attempts = 0;
        } else if (refused && ++attempts < attemptsPerQuestion) {
            QuestionAnswer& last = picture.answers.back();
            if (last.outOfRange.empty()) last.outOfRange = last.typed;
            last.typed = movedInside(last.typed, asked.back().range);
        } else if (refused) {
            picture.unavailable = "nessuna risposta accettata alla domanda \"" + picture.answers.back().question + "\"";
            return picture;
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
