// alternator-data: data files to and from spreadsheets, and the report of a
// class's data files, beside the program. The environment is read here
// only: the locale variables that choose the CSV dialect of an export.
#include "datatool/command/data_tool.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const LocaleVariables locale{environmentVariable("LC_ALL"), environmentVariable("LC_NUMERIC"),
                                 environmentVariable("LANG")};
    return runDataTool(arguments, DataToolStreams{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1}, locale);
}
