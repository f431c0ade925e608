// alternator-data: data files to and from spreadsheets, and the report of a
// class's data files, beside the program.
#include "datatool/data_tool.h"

#include <iostream>
#include <string_view>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return runDataTool(arguments, DataToolStreams{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1});
}
