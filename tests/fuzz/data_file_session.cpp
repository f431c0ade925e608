// The user pass over a data file: each screen run from a copy of the lab
// state on its own headless host, a diagram again for each answer tried, as
// the program is deterministic and a question cannot be watched mid-run.
#include "fuzz/data_file_session.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string_view>

#include "app/data_file_screen.h"
#include "app/main_menu.h"
#include "diagrams/external_characteristics.h"
#include "diagrams/magnetization_diagram.h"
#include "diagrams/regulation_curves.h"
#include "diagrams/short_circuit_diagram.h"
#include "diagrams/v_curves.h"
#include "fuzz/question_answers.h"
#include "fuzz/screen_invariants.h"
#include "platform/cp437.h"
#include "sheets/no_load_test.h"
#include "sheets/short_circuit_test.h"
#include "support/harness.h"

namespace {

using Screen = void (*)(Lab&);

constexpr std::string_view typedFileName = "FUZZ";  // after the fixed "ALT"
// The key comes while the mark blinks (one pending at the prompt is thrown
// away); a failure picture then waits for the last key.
const std::string loadScript = "wait 500\ntype " + std::string(typedFileName) + "\nkey Enter\nwait 1000\nkey Esc\n";
// ESC leaves the editor; a check message then blinks until a key waits.
const std::string sheetScript = "key Esc\nwait 2000\nkey Esc\n";
constexpr int cursorPoints = 101;

struct LabState {
    MachineData data;
    ComputedResults results;
};

struct ScreenRun {
    std::unique_ptr<Harness> harness;
    bool returned;

    const std::vector<DrawnText>& texts() const { return harness->host.texts(); }
    LabState state() const { return {harness->lab.data, harness->lab.results}; }
};

ScreenRun runFrom(const LabState& state, const std::string& script, Screen screen) {
    ScreenRun run{std::make_unique<Harness>(script), false};
    run.harness->lab.data = state.data;
    run.harness->lab.results = state.results;
    run.returned = run.harness->runScreen(screen);
    return run;
}

// Every key that moves the cursor or is refused by it, each end reached and
// pushed past, whichever point the diagram starts from; then ESC.
std::string cursorWalk() {
    std::string script;
    for (int k = 0; k <= cursorPoints; ++k) script += "key Left\n";
    for (int k = 0; k <= cursorPoints; ++k) script += "key Right\n";
    script += "key Up\nkey Down\nkey K\nkey M\nkey P\nkey H\nkey Esc\n";
    return script;
}

std::size_t questionsDrawn(const ScreenRun& run) {
    std::size_t count = 0;
    for (const DrawnText& text : run.texts()) count += isQuestion(text.text) ? 1 : 0;
    return count;
}

// The answers are echoed a character at a time; anything longer was drawn
// by the screen moving on.
std::size_t screenTexts(const ScreenRun& run) {
    std::size_t count = 0;
    for (const DrawnText& text : run.texts()) count += text.text.size() > 1 ? 1 : 0;
    return count;
}

const DrawnText& lastQuestion(const ScreenRun& run) {
    const auto& texts = run.texts();
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        if (isQuestion(it->text)) return *it;
    }
    return texts.front();
}

// The impedance of the rated load, Vn / (√3 · In): what one would type for
// a load line; 0 when there is no rated current.
double ratedLoadImpedance(const MachineData& data) {
    const double current = data.shortCircuit.nameplate(ratedCurrent);
    if (current == 0) return 0;
    return data.shortCircuit.nameplate(ratedLineVoltage) / (std::sqrt(3.0) * current);
}

// The answers tried, the longest lists shortened to their ends.
std::string triedList(const std::vector<double>& answers) {
    constexpr std::size_t shownAtEachEnd = 3;
    constexpr std::size_t longestListShown = 8;
    std::string list;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (i == shownAtEachEnd && answers.size() > longestListShown) {
            list += " ... (" + std::to_string(answers.size()) + " in all)";
            i = answers.size() - shownAtEachEnd;
        }
        list += " " + typedNumber(answers[i]);
    }
    return list.substr(1);
}

bool showsNotice(const ScreenRun& run) {
    const std::string title = cp437("ATTENZIONE :");
    for (const DrawnText& text : run.texts()) {
        if (text.text == title) return true;
    }
    return false;
}

class Explorer {
public:
    ExplorationReport report;

    void check(const ScreenRun& run, std::string_view where) {
        for (std::string& text : unsoundTexts(run.texts(), run.harness->lab.data, where)) {
            report.findings.push_back(std::move(text));
        }
    }
    void found(std::string_view where, const std::string& what) {
        report.findings.push_back(std::string(where) + ": " + what);
    }

    // Runs a screen that needs no answers and must return on its script.
    LabState runToEnd(const LabState& state, const std::string& script, Screen screen, std::string_view name) {
        const ScreenRun run = runFrom(state, script, screen);
        check(run, name);
        if (!run.returned) found(name, "the screen did not return");
        return run.state();
    }

    void exploreDiagram(const LabState& state, Screen screen, std::string_view name) {
        std::string answered;
        std::size_t answeredCount = 0;
        ScreenRun current = runFrom(state, answered, screen);
        while (!current.returned && questionsDrawn(current) > answeredCount) {
            const std::string question = lastQuestion(current).text;
            bool movedOn = false;
            const std::vector<double> answers = answersToTry(question, ratedLoadImpedance(state.data));
            for (const double answer : answers) {
                const std::string typed = "type " + typedNumber(answer) + "\nkey Enter\n";
                ScreenRun next = runFrom(state, answered + typed, screen);
                if (questionsDrawn(next) > questionsDrawn(current) || screenTexts(next) > screenTexts(current)) {
                    answered += typed;
                    current = std::move(next);
                    movedOn = true;
                    break;
                }
            }
            if (!movedOn) {
                check(current, name);
                found(name, "\"" + cp437ToUtf8(question) + "\" accepts none of " + triedList(answers) +
                                ", so the screen cannot be left");
                return;
            }
            ++answeredCount;
        }
        report.questionsAnswered += static_cast<int>(answeredCount);
        const ScreenRun walked = runFrom(state, answered + cursorWalk(), screen);
        check(walked, name);
        if (!walked.returned) {
            found(name, "the screen did not return on ESC");
            return;
        }
        ++report.diagramsLeft;
        if (showsNotice(walked)) ++report.notices;
    }
};

// The sample machine as a user finds it after evaluating both sheets.
const LabState& evaluatedSample() {
    static const LabState sample = [] {
        Explorer explorer;
        LabState state;
        loadSampleData(state.data);
        state = explorer.runToEnd(state, sheetScript, runNoLoadTest, "no-load test");
        return explorer.runToEnd(state, sheetScript, runShortCircuitTest, "short-circuit test");
    }();
    return sample;
}

struct Diagram {
    int menuButton;
    Screen screen;
    std::string_view name;
};

constexpr Diagram diagrams[] = {
    {2, showMagnetizationCurve, "magnetization curve"},
    {4, showShortCircuitDiagram, "short-circuit diagram"},
    {5, showExternalCharacteristics, "external characteristics"},
    {6, showRegulationCurves, "regulation curves"},
    {7, showVCurves, "V-curves"},
};

}  // namespace

ExplorationReport exploreDataFile(std::span<const std::uint8_t> bytes) {
    {
        std::ofstream file("ALT" + std::string(typedFileName), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Explorer explorer;
    LabState state = explorer.runToEnd(evaluatedSample(), loadScript, loadDataFile, "load");
    state = explorer.runToEnd(state, sheetScript, runNoLoadTest, "no-load test");
    state = explorer.runToEnd(state, sheetScript, runShortCircuitTest, "short-circuit test");

    // The menu's flag rule, applied before it offers the diagrams.
    ComputedResults& results = state.results;
    if (results.noLoadDone && results.shortCircuitDone) results.impedanceAvailable = true;
    for (const Diagram& diagram : diagrams) {
        if (menuButtonResponds(results, diagram.menuButton)) {
            explorer.exploreDiagram(state, diagram.screen, diagram.name);
        }
    }
    return explorer.report;
}

ExplorationReport exploreDiagram(const MachineData& data, const ComputedResults& results, Screen screen,
                                 std::string_view name) {
    Explorer explorer;
    explorer.exploreDiagram({data, results}, screen, name);
    return explorer.report;
}
