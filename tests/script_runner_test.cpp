// alternator-script's own failures, on the real executable: an output
// folder, record or snapshot that cannot be written ends the run with one
// line on stderr and exit code 4.
#include "support/scratch_directory.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// What one run leaves to check. exitCode is -1 when the shell did not exit normally, a value that
// no test here expects.
struct RunResult {
    int exitCode;
    std::string stderrText;
};

std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the script in `dir` with `--out OUT`, the program's files landing in `dir`.
RunResult runRunner(const fs::path& dir, const std::string& out, const std::string& script) {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the shell starts.
    std::ofstream(dir / "run.script") << script;
    // The cd comes first, so that run.script and stderr.txt both resolve inside dir. The single
    // quotes let paths hold blanks; a path with a single quote in it would break the command.
    const std::string command =
        "cd '" + dir.string() + "' && '" ALT_SCRIPT_RUNNER "' --out '" + out + "' run.script 2> stderr.txt > /dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(dir / "stderr.txt")};
}

struct OutputCase {
    const char* what;
    // Called before the runner, with a path where nothing exists yet.
    std::function<void(const fs::path& out)> prepare;
    std::string script;
    std::string message;  // after "alternator-script: ", OUT standing for the output folder
};

TEST(ScriptRunner, AnOutputThatCannotBeWrittenEndsTheRunWithOneLineAndCodeFour) {
    // Opening such a link succeeds and only the writing fails, so the runner has to notice errors
    // after the open as well.
    const auto linkToFull = [](const char* name) {
        return [name](const fs::path& out) {
            fs::create_directory(out);
            fs::create_symlink("/dev/full", out / name);  // every write fails: no space left
        };
    };
    // A folder that already bears the output file's name cannot be opened for writing. The call
    // makes OUT itself on the way.
    const auto directoryAt = [](const char* name) {
        return [name](const fs::path& out) { fs::create_directories(out / name); };
    };
    const OutputCase cases[] = {
        {"an output folder that cannot be made", [](const fs::path& out) { std::ofstream(out.string()); }, "key a\n",
         "cannot create OUT: "},
        {"texts on a full disk", linkToFull("texts.tsv"), "wait 100\n", "cannot write OUT/texts.tsv\n"},
        {"tones on a full disk", linkToFull("tones.tsv"), "click 555 370\nwait 300\n", "cannot write OUT/tones.tsv\n"},
        {"a snapshot", directoryAt("first.png"), "snap first\nwait 100\n", "cannot write OUT/first.png\n"},
        {"the final picture", directoryAt("final.png"), "wait 100\n", "cannot write OUT/final.png\n"},
    };
    for (const OutputCase& c : cases) {
        ScratchDirectory dir;
        const fs::path out = dir.path() / "out";
        c.prepare(out);
        const RunResult result = runRunner(dir.path(), out.string(), c.script);
        EXPECT_EQ(result.exitCode, 4) << c.what;
        std::string expected = "alternator-script: " + c.message;
        // Only the first OUT is replaced, so a message may name the folder just once.
        expected.replace(expected.find("OUT"), 3, out.string());
        // Only the start is compared, because the reason after "cannot create OUT: " is left open.
        // The count of line ends below then shows that no second line follows.
        EXPECT_TRUE(result.stderrText.starts_with(expected)) << c.what << ": " << result.stderrText;
        EXPECT_EQ(std::count(result.stderrText.begin(), result.stderrText.end(), '\n'), 1) << c.what;
    }
}

TEST(ScriptRunner, AFolderUnderProcEndsWithCodeFourRatherThanAnAbort) {
    ScratchDirectory dir;
    // Folders cannot be made under /proc, whatever rights the test runs with.
    const RunResult result = runRunner(dir.path(), "/proc/nope", "key a\n");
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_EQ(std::count(result.stderrText.begin(), result.stderrText.end(), '\n'), 1) << result.stderrText;
}

TEST(ScriptRunner, AWritableOutputStillEndsAsTheScriptSays) {
    ScratchDirectory dir;
    // The out folder does not exist yet, so finding final.png in it also shows that the runner
    // makes the folder.
    const RunResult result = runRunner(dir.path(), (dir.path() / "out").string(), "wait 100\n");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.stderrText, "");
    EXPECT_TRUE(fs::exists(dir.path() / "out" / "final.png"));
}

}  // namespace
