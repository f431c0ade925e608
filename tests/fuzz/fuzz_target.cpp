// libFuzzer entry: every input is a data file; a finding aborts, so the
// fuzzer keeps the input that showed it.
#include "fuzz/data_file_session.h"
#include "support/scratch_directory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InScratchDirectory scratch;
    const std::vector<std::string> findings = exploreDataFile({data, size}).findings;
    if (findings.empty()) return 0;
    for (const std::string& finding : findings) std::fprintf(stderr, "finding: %s\n", finding.c_str());
    // abort() runs no destructor: the scratch directory goes first.
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(scratch.path(), ignored);
    std::abort();
}
