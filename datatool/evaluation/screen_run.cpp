// The headless host with a virtual clock: a screen's blinking and pauses
// take no real time, and the run ends as soon as the keys are used up.
#include "datatool/evaluation/screen_run.h"

ScreenRun runScreenHeadless(ScreenProcedure screen, const MachineData& data, const ComputedResults& results,
                            std::vector<ScriptStep> keys) {
    HeadlessHost host(std::move(keys), HeadlessOptions{});
    Platform io(host);
    io.graphics().setTextObserver(&host);
    Lab lab{data, results, io};
    bool returned = false;
    if (io.openGraphics() == Platform::graphicsOk) {
        try {
            screen(lab);
            returned = true;
        } catch (const ProgramEnd&) {
            returned = false;
        }
    }
    return ScreenRun{host.texts(), io.graphics().pixels(), returned, lab.results};
}

void appendTypedLine(std::vector<ScriptStep>& keys, const std::string& text) {
    for (const char c : text) {
        ScriptStep step;
        step.kind = ScriptStep::Kind::Key;
        step.keyBytes = std::string(1, c);
        keys.push_back(step);
    }
    appendKey(keys, "Enter");
}

void appendKey(std::vector<ScriptStep>& keys, const std::string& key) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Key;
    step.keyBytes = keyBytesFor(key);
    keys.push_back(step);
}

void appendWait(std::vector<ScriptStep>& keys, int ms) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Wait;
    step.ms = ms;
    keys.push_back(step);
}
