// Parsing of the headless runner's scripts.
#include "platform/script.h"

#include "platform/cp437.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

struct NamedKey {
    std::string_view name;
    std::string_view bytes;
};

using namespace std::string_view_literals;

// Extended keys are 0 followed by the PC scan code.
constexpr std::array namedKeys{
    NamedKey{"Enter", "\r"sv},       NamedKey{"Esc", "\x1b"sv},
    NamedKey{"Backspace", "\b"sv},   NamedKey{"Tab", "\t"sv},
    NamedKey{"Space", " "sv},        NamedKey{"Up", "\0\x48"sv},
    NamedKey{"Down", "\0\x50"sv},    NamedKey{"Left", "\0\x4b"sv},
    NamedKey{"Right", "\0\x4d"sv},   NamedKey{"Home", "\0\x47"sv},
    NamedKey{"End", "\0\x4f"sv},     NamedKey{"PgUp", "\0\x49"sv},
    NamedKey{"PgDn", "\0\x51"sv},    NamedKey{"Insert", "\0\x52"sv},
    NamedKey{"Delete", "\0\x53"sv},  NamedKey{"F1", "\0\x3b"sv},
    NamedKey{"F2", "\0\x3c"sv},      NamedKey{"F3", "\0\x3d"sv},
    NamedKey{"F4", "\0\x3e"sv},      NamedKey{"F5", "\0\x3f"sv},
    NamedKey{"F6", "\0\x40"sv},      NamedKey{"F7", "\0\x41"sv},
    NamedKey{"F8", "\0\x42"sv},      NamedKey{"F9", "\0\x43"sv},
    NamedKey{"F10", "\0\x44"sv},     NamedKey{"F11", "\0\x85"sv},
    NamedKey{"F12", "\0\x86"sv},
};

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool parseInt(std::string_view text, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// Splits "a b" into two integers.
bool parsePoint(std::string_view text, int& x, int& y) {
    text = trim(text);
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos) return false;
    return parseInt(trim(text.substr(0, blank)), x) && parseInt(trim(text.substr(blank + 1)), y);
}

ScriptStep keyStep(std::string bytes) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Key;
    step.keyBytes = std::move(bytes);
    return step;
}

}  // namespace

std::string keyBytesFor(std::string_view key) {
    for (const NamedKey& named : namedKeys) {
        if (named.name == key) return std::string(named.bytes);
    }
    if (key.size() > 1 && key.front() == '#') {
        int byte = 0;
        if (parseInt(key.substr(1), byte) && byte >= 0 && byte <= 255) {
            return std::string(1, static_cast<char>(byte));
        }
        return {};
    }
    const std::string character = cp437(key);
    if (character.size() == 1 && character != "?") return character;
    if (key == "?") return "?";
    return {};
}

std::vector<ScriptStep> parseScript(std::string_view text) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view content = trim(line);
        if (content.empty() || content.front() == '#') continue;

        const auto blank = content.find(' ');
        const std::string_view command = content.substr(0, blank);
        const std::string_view argument =
            blank == std::string_view::npos ? std::string_view{} : content.substr(blank + 1);
        const auto fail = [&](std::string_view why) {
            throw ScriptError("line " + std::to_string(lineNumber) + ": " + std::string(why));
        };

        ScriptStep step;
        if (command == "click" || command == "press" || command == "move") {
            step.kind = command == "click"   ? ScriptStep::Kind::Click
                        : command == "press" ? ScriptStep::Kind::Press
                                             : ScriptStep::Kind::Move;
            if (!parsePoint(argument, step.x, step.y)) fail("expected two whole numbers X Y");
        } else if (command == "release") {
            if (!argument.empty()) fail("release takes no argument");
        } else if (command == "key") {
            step = keyStep(keyBytesFor(trim(argument)));
            if (step.keyBytes.empty()) fail("unknown key '" + std::string(argument) + "'");
        } else if (command == "type") {
            // The text is taken as written after "type ", blanks included.
            const std::string_view typed =
                blank == std::string_view::npos ? std::string_view{} : line.substr(line.find("type") + 5);
            for (const char byte : cp437(typed)) steps.push_back(keyStep(std::string(1, byte)));
            continue;
        } else if (command == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            if (!parseInt(trim(argument), step.ms) || step.ms < 0) fail("expected a duration in ms");
        } else if (command == "snap" || command == "snap2x") {
            step.kind = command == "snap" ? ScriptStep::Kind::Snap : ScriptStep::Kind::Snap2x;
            step.name = std::string(trim(argument));
            if (step.name.empty() || step.name.find_first_of("/\\") != std::string::npos) {
                fail(std::string(command) + " needs a plain file name");
            }
        } else {
            fail("unknown command '" + std::string(command) + "'");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}
