// alternator-script: runs the real program on the headless host.
//
//   alternator-script [--out DIR] [--mouse none|2|3] [--no-graphics] SCRIPT
//
// Exit code: the program's own, 3 when the script is used up while the
// program waits for input, 4 for a bad command line or script, or when the
// output folder or a record or snapshot in it cannot be written.
#include "app/program.h"
#include "platform/headless_host.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr int usageExitCode = 4;

int usage(std::string_view why) {
    std::cerr << "alternator-script: " << why << "\n"
              << "usage: alternator-script [--out DIR] [--mouse none|2|3] [--no-graphics] SCRIPT\n";
    return usageExitCode;
}

int outputFailure(const RecordWriteError& error) {
    std::cerr << "alternator-script: " << error.what() << "\n";
    return usageExitCode;
}

int run(std::vector<ScriptStep> script, const HeadlessOptions& options) {
    HeadlessHost host(std::move(script), options);
    Platform io(host);
    io.graphics().setTextObserver(&host);
    Lab lab{{}, {}, io};
    int exitCode = 0;
    try {
        exitCode = runAlternator(lab);
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
    }
    host.flushRecords();
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    HeadlessOptions options;
    options.outputDir = "script-out";
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--out" && i + 1 < argc) {
            options.outputDir = argv[++i];
        } else if (argument == "--mouse" && i + 1 < argc) {
            const std::string_view mouse = argv[++i];
            if (mouse == "none") {
                options.mouseButtons = 0;
            } else if (mouse == "2" || mouse == "3") {
                options.mouseButtons = mouse == "2" ? 2 : 3;
            } else {
                return usage("--mouse takes none, 2 or 3");
            }
        } else if (argument == "--no-graphics") {
            options.graphicsAvailable = false;
        } else if (scriptPath.empty() && !argument.starts_with("--")) {
            scriptPath = argument;
        } else {
            return usage("unexpected argument '" + std::string(argument) + "'");
        }
    }
    if (scriptPath.empty()) return usage("no script given");

    std::ifstream file(scriptPath, std::ios::binary);
    if (!file) return usage("cannot read " + scriptPath);
    std::stringstream text;
    text << file.rdbuf();

    std::vector<ScriptStep> script;
    try {
        script = parseScript(text.str());
    } catch (const ScriptError& error) {
        return usage(scriptPath + ": " + error.what());
    }

    try {
        return run(std::move(script), options);
    } catch (const RecordWriteError& error) {
        return outputFailure(error);
    }
}
