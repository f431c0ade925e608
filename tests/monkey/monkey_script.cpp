// The random steps of a session and their mix: a quarter menu clicks, a
// quarter keys, then raw bytes, typed texts, ESC storms, waits and file
// choices.
#include "monkey/monkey_script.h"

#include <array>
#include <random>
#include <string_view>

namespace {

constexpr int screenWidth = 640, screenHeight = 480;
// The menu column: buttons 1..11 between these columns, 30 rows high every 35.
constexpr int menuLeft = 475, menuRight = 634;
constexpr int menuButtons = 11;
constexpr int saveButton = 10, loadButton = 9, leaveButton = 11;
constexpr int stepsPerSession = 400;

constexpr std::array<std::string_view, 27> namedKeys{"Enter",  "Esc",   "Backspace", "Tab", "Space", "Up",   "Down",
                                                     "Left",   "Right", "Home",      "End", "PgUp",  "PgDn", "Insert",
                                                     "Delete", "F1",    "F2",        "F3",  "F4",    "F5",   "F6",
                                                     "F7",     "F8",    "F9",        "F10", "F11",   "F12"};

// What a user types into cells and questions: numbers of every size, signs,
// exponents and words.
constexpr std::array<std::string_view, 18> typedTexts{"0",   "1",  "2.5", "-3", "10", "380", "1e31", "1e-17", "100000",
                                                      "0.8", ".5", "5.",  "1e", "-0", "abc", "8.7",  "99999", "1E308"};

// File names after the fixed "ALT", including some that must be refused.
constexpr std::array<std::string_view, 8> fileNames{"1", "2", "X", "MONKEY", "../UP", "A/B", "..", "  "};

class ScriptWriter {
public:
    explicit ScriptWriter(std::uint64_t seed) : random_(seed) {}

    // The random steps, then a way out for every screen that ESC leaves,
    // and the leave button.
    std::string write() {
        for (int step = 0; step < stepsPerSession; ++step) addStep();
        line("key Enter");
        escStorm(30);
        clickOnButton(leaveButton);
        return script_;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename List>
    std::string_view pick(const List& list) {
        return list[static_cast<std::size_t>(below(static_cast<int>(list.size())))];
    }
    void line(std::string_view text) {
        script_ += text;
        script_ += '\n';
    }
    void clickOnButton(int button) {
        const int top = 40 + 35 * (button - 1);
        line("click " + std::to_string(menuLeft + below(menuRight - menuLeft)) + " " +
             std::to_string(top + 1 + below(29)));
        line("wait 300");
    }
    void escStorm(int keys) {
        for (int n = 0; n < keys; ++n) line("key Esc");
    }
    void fileChoice(int button) {
        clickOnButton(button);
        line("wait 500");
        line("type " + std::string(pick(fileNames)));
        line("key Enter");
    }

    void addStep() {
        const int kind = below(100);
        if (kind < 25) {
            // Leaving ends the session: rarely before its end.
            clickOnButton(1 + below(below(20) == 0 ? menuButtons : menuButtons - 1));
        } else if (kind < 32) {
            line("click " + std::to_string(below(screenWidth)) + " " + std::to_string(below(screenHeight)));
        } else if (kind < 36) {
            const std::string_view action = below(3) == 0 ? "press" : below(2) == 0 ? "move" : "release";
            line(action == "release" ? std::string(action)
                                     : std::string(action) + " " + std::to_string(below(screenWidth)) + " " +
                                           std::to_string(below(screenHeight)));
        } else if (kind < 60) {
            line("key " + std::string(pick(namedKeys)));
        } else if (kind < 66) {
            line("key #" + std::to_string(below(256)));
        } else if (kind < 72) {
            line("key " + std::string(1, static_cast<char>('!' + below(94))));
        } else if (kind < 84) {
            line("type " + std::string(pick(typedTexts)));
            if (below(3) != 0) line("key Enter");
        } else if (kind < 89) {
            escStorm(5 + below(25));
        } else if (kind < 94) {
            line("wait " + std::to_string(below(2000)));
        } else {
            fileChoice(below(2) == 0 ? saveButton : loadButton);
        }
    }

    std::mt19937_64 random_;
    std::string script_;
};

}  // namespace

std::string monkeyScript(std::uint64_t seed) { return ScriptWriter(seed).write(); }
