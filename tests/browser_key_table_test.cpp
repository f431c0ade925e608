// The browser's key table is JavaScript inside the browser host; it must give
// the same PC bytes as the C++ key codes, which the runner's key names carry.
#include "platform/script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string browserHostSource() {
    std::ifstream file(std::string(ALT_SOURCE_DIR) + "/platform/browser_host.cpp");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The `Name: code` pairs of the JavaScript object assigned to `table`.
std::map<std::string, int> jsTable(const std::string& source, const std::string& table) {
    std::map<std::string, int> entries;
    std::smatch object;
    if (!std::regex_search(source, object, std::regex("const " + table + " = \\{([^}]*)\\}"))) return entries;
    const std::string body = object[1];
    const std::regex pair("(\\w+): (\\d+)");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), pair); it != std::sregex_iterator(); ++it) {
        entries[(*it)[1]] = std::stoi((*it)[2]);
    }
    return entries;
}

// The runner's name of the key a DOM key name stands for.
const std::map<std::string, std::string> runnerNames{
    {"ArrowUp", "Up"},     {"ArrowDown", "Down"},   {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
    {"Home", "Home"},      {"End", "End"},          {"PageUp", "PgUp"},    {"PageDown", "PgDn"},
    {"Insert", "Insert"},  {"Delete", "Delete"},    {"Enter", "Enter"},    {"Escape", "Esc"},
    {"Backspace", "Backspace"}, {"Tab", "Tab"},     {"F1", "F1"},          {"F2", "F2"},
    {"F3", "F3"},          {"F4", "F4"},            {"F5", "F5"},          {"F6", "F6"},
    {"F7", "F7"},          {"F8", "F8"},            {"F9", "F9"},          {"F10", "F10"},
    {"F11", "F11"},        {"F12", "F12"},
};

TEST(BrowserKeyTable, GivesTheBytesOfTheKeyCodes) {
    const std::string source = browserHostSource();
    ASSERT_FALSE(source.empty());
    const std::map<std::string, int> extended = jsTable(source, "extendedKeys");
    const std::map<std::string, int> plain = jsTable(source, "plainKeys");
    // The keys the screens act on are all there.
    for (const char* key : {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"}) EXPECT_EQ(extended.count(key), 1U) << key;
    for (const char* key : {"Enter", "Escape", "Backspace"}) EXPECT_EQ(plain.count(key), 1U) << key;

    for (const auto& [domName, code] : extended) {
        ASSERT_EQ(runnerNames.count(domName), 1U) << domName;
        EXPECT_EQ(keyBytesFor(runnerNames.at(domName)), (std::string{'\0', static_cast<char>(code)})) << domName;
    }
    for (const auto& [domName, code] : plain) {
        ASSERT_EQ(runnerNames.count(domName), 1U) << domName;
        EXPECT_EQ(keyBytesFor(runnerNames.at(domName)), std::string(1, static_cast<char>(code))) << domName;
    }
}

}  // namespace
