// libFuzzer entry of the CSV import: every input is the text of a CSV; a
// finding aborts, so the fuzzer keeps the input that showed it.
#include "fuzz/csv_import_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> findings = checkCsvImport({reinterpret_cast<const char*>(data), size});
    if (findings.empty()) return 0;
    for (const std::string& finding : findings) std::fprintf(stderr, "finding: %s\n", finding.c_str());
    std::abort();
}
