// The screens themselves are run headless: the texts they draw after the
// editor hands over are their results or their warnings, word for word.
#include "datatool/test_screen_texts.h"

#include "datatool/screen_run.h"
#include "platform/cp437.h"
#include "sheets/no_load_test.h"
#include "sheets/short_circuit_test.h"

#include <algorithm>
#include <string_view>

namespace {

// A warning blinks until a key waits: one key ends each of the two a screen
// may show, after the time of a first blink.
constexpr int blinkMs = 400;
constexpr int warningsPerScreen = 2;

std::vector<ScriptStep> leaveWithEsc() {
    std::vector<ScriptStep> keys;
    appendKey(keys, "Esc");
    for (int i = 0; i < warningsPerScreen; ++i) {
        appendWait(keys, blinkMs);
        appendKey(keys, " ");
    }
    return keys;
}

// The texts drawn after the first `editorTexts`, each blinking warning once.
std::vector<std::string> textsAfterEditor(const std::vector<DrawnText>& texts, std::size_t editorTexts) {
    std::vector<std::string> lines;
    for (auto it = texts.begin() + static_cast<std::ptrdiff_t>(std::min(editorTexts, texts.size())); it != texts.end();
         ++it) {
        const std::string line = cp437ToUtf8(it->text);
        if (std::find(lines.begin(), lines.end(), line) == lines.end() || line == "ATTENZIONE :") {
            if (line == "ATTENZIONE :" && !lines.empty() && lines.back() == line) continue;
            lines.push_back(line);
        }
    }
    // A warning drawn in its second blink phase repeats only its heading.
    while (!lines.empty() && lines.back() == "ATTENZIONE :") lines.pop_back();
    return lines;
}

// The screen run twice: without a key it stops where the editor first waits,
// so the texts of that run are the sheet as drawn before ESC.
std::vector<std::string> textsAfterEsc(ScreenProcedure screen, const MachineData& data, ComputedResults& results) {
    const std::size_t editorTexts = runScreenHeadless(screen, data, results, {}).texts.size();
    const ScreenRun run = runScreenHeadless(screen, data, results, leaveWithEsc());
    results = run.results;
    return textsAfterEditor(run.texts, editorTexts);
}

}  // namespace

TestScreenTexts testScreenTexts(const MachineData& data) {
    ComputedResults results;
    TestScreenTexts texts;
    texts.noLoad = textsAfterEsc(runNoLoadTest, data, results);
    texts.shortCircuit = textsAfterEsc(runShortCircuitTest, data, results);
    return texts;
}
