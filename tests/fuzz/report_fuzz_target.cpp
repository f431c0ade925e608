// libFuzzer entry of the class report: every input is a data file's bytes,
// reported with a copy of itself in every form and with every picture; a
// finding aborts, so the fuzzer keeps the input that showed it.
#include "fuzz/report_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> findings = checkReport({reinterpret_cast<const char*>(data), size});
    if (findings.empty()) return 0;
    for (const std::string& finding : findings) std::fprintf(stderr, "finding: %s\n", finding.c_str());
    std::abort();
}
