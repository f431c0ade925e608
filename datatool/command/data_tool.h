// The subcommands of alternator-data over its parsed command line.
#pragma once

#include "datatool/exchange/locale_dialect.h"

#include <ostream>
#include <span>
#include <string_view>

inline constexpr int exitSuccess = 0;
inline constexpr int exitBadInput = 1;  // nothing was written
inline constexpr int exitBadUsage = 2;

struct DataToolStreams {
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal;  // the progress bar shows only on a terminal
};

// The arguments after the program name; data files and outputs are read
// and written relative to the current directory. `locale` decides the
// dialect of export and template when no option does.
int runDataTool(std::span<const std::string_view> arguments, DataToolStreams streams,
                const LocaleVariables& locale = {});
