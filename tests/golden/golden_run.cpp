// Running one script in its own scratch directory and reading back its records.
#include "golden_run.h"

#include "support/png_reader.h"
#include "support/scratch_directory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A run of the program takes milliseconds; a run still going after this
// long hangs, and is ended by the alarm it inherits.
constexpr unsigned hangSeconds = 60;

constexpr std::string_view outDirName = "out";

// What the comment lines of a script ask for: extra arguments for the runner, in the order
// written, and names of files to copy from the data folder.
struct ScriptHeader {
    std::vector<std::string> runnerOptions;
    std::vector<std::string> dataFiles;
};

// Splits at whitespace only. Quotes have no special meaning, so neither an option nor a file name
// in a script header can contain a blank.
std::vector<std::string> words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// Reads the script to its end, so matching lines count wherever they stand, and several with the
// same prefix add up. The prefix must start in the first column; "# data: a b" adds the two names
// "a" and "b".
ScriptHeader readHeader(const fs::path& script) {
    ScriptHeader header;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        for (const auto& [prefix, target] : {std::pair{std::string_view("# runner:"), &header.runnerOptions},
                                             std::pair{std::string_view("# data:"), &header.dataFiles}}) {
            if (line.starts_with(prefix)) {
                for (std::string& word : words(std::string_view(line).substr(prefix.size()))) {
                    target->push_back(std::move(word));
                }
            }
        }
    }
    return header;
}

std::string hex(std::uint64_t value) {
    // Sixteen hex digits for 64 bits, plus the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// 64-bit FNV-1a.
class Fnv {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            // The cast keeps a byte from 0x80 up from being sign-extended where char is signed,
            // which would flip the upper bits of the hash.
            hash_ ^= static_cast<std::uint8_t>(c);
            hash_ *= 0x100000001b3ULL;
        }
    }
    void add(std::uint32_t value) {
        // Feeds the four bytes lowest first, so the hash does not depend on the byte order of the
        // machine: 640 goes in as 80 02 00 00.
        for (int shift = 0; shift < 32; shift += 8) add(std::string(1, static_cast<char>(value >> shift & 0xFF)));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::string fileHash(const std::string& bytes) {
    Fnv fnv;
    fnv.add(bytes);
    return hex(fnv.value());
}

// Size, palette and index rows: what the user sees, whatever the encoder did.
std::string pictureLine(const std::string& name, const std::string& pngBytes) {
    const std::optional<IndexedPicture> picture = readIndexedPng(pngBytes);
    // A broken picture still gets its line, so it shows up as a difference instead of disappearing
    // from the list.
    if (!picture) return name + " unreadable\n";
    Fnv fnv;
    fnv.add(static_cast<std::uint32_t>(picture->width));
    fnv.add(static_cast<std::uint32_t>(picture->height));
    fnv.add(picture->palette);
    fnv.add(std::string_view(reinterpret_cast<const char*>(picture->indices.data()), picture->indices.size()));
    return name + " " + std::to_string(picture->width) + "x" + std::to_string(picture->height) + " " +
           hex(fnv.value()) + "\n";
}

std::vector<fs::path> sortedFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The runner's exit code, or how it died.
std::string runRunner(const fs::path& runner, const fs::path& workDir, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // argv holds bare pointers into program and owned, so neither may be changed or destroyed
    // before execv has used them.
    std::string program = runner.string();
    argv.push_back(program.data());
    std::vector<std::string> owned = arguments;
    for (std::string& argument : owned) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Empties the stdio buffers so that text printed so far appears ahead of anything the runner
    // prints itself.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start " + program);
    if (child == 0) {
        if (chdir(workDir.c_str()) != 0) _exit(127);
        // A pending alarm survives execv. Unless the runner handles SIGALRM, a hang ends it and is
        // recorded as "signal 14".
        alarm(hangSeconds);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers copied
        // from the parent, and the run is recorded with exit code 127.
        _exit(127);
    }
    int status = 0;
    // Waits again when a signal interrupts the call.
    while (waitpid(child, &status, 0) < 0) {}
    if (WIFEXITED(status)) return std::to_string(WEXITSTATUS(status)) + "\n";
    return "signal " + std::to_string(WTERMSIG(status)) + "\n";
}

}  // namespace

RunOutputs runGoldenScript(const fs::path& runner, const GoldenScript& script, const fs::path& dataDir) {
    const ScriptHeader header = readHeader(script.path);
    const ScratchDirectory scratch;
    for (const std::string& file : header.dataFiles) {
        // copy_file throws when the source is missing and also when the target exists, so a file
        // named twice in the header stops the run.
        fs::copy_file(dataDir / file, scratch.path() / file);
    }
    // The output folder is a relative name, which the runner resolves inside the scratch directory
    // because the child changes there first.
    std::vector<std::string> arguments{"--out", std::string(outDirName)};
    arguments.insert(arguments.end(), header.runnerOptions.begin(), header.runnerOptions.end());
    // The script path must be absolute for the same reason: the child no longer runs in the
    // directory the path was given for.
    arguments.push_back(fs::absolute(script.path).string());

    RunOutputs outputs;
    outputs["exit_code"] = runRunner(runner, scratch.path(), arguments);
    const fs::path outDir = scratch.path() / outDirName;
    for (const char* record : {"texts.tsv", "tones.tsv", "console.txt"}) {
        // A record that was not written gets no entry at all, which sets it apart from one that
        // was written empty.
        if (fs::exists(outDir / record)) outputs[record] = readFileBytes((outDir / record).string());
    }
    std::string snapshots;
    for (const fs::path& file : sortedFiles(outDir)) {
        if (file.extension() == ".png") snapshots += pictureLine(file.stem().string(), readFileBytes(file.string()));
    }
    if (!snapshots.empty()) outputs["snapshots.txt"] = snapshots;
    std::string files;
    // Only regular files directly in the scratch directory are listed. The output folder is
    // skipped, and copied data files appear too, so a change the program makes to them alters
    // their hash.
    for (const fs::path& file : sortedFiles(scratch.path())) {
        const std::string bytes = readFileBytes(file.string());
        files += file.filename().string() + " " + std::to_string(bytes.size()) + " " + fileHash(bytes) + "\n";
    }
    if (!files.empty()) outputs["files.txt"] = files;
    return outputs;
}
