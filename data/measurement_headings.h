// The headings of the two measurement tables as the test sheets show them
// (UTF-8), shared by the sheet drawing and the data tool's spreadsheets.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::string_view pointNumberHeading = "N°";
inline constexpr std::string_view ascendingBranchHeading = "CRESCENTE";
inline constexpr std::string_view descendingBranchHeading = "DECRESCENTE";

inline constexpr std::string_view excitationCurrentHeading = "Iec [A]";
inline constexpr std::string_view noLoadEmfHeading = "EoY [V]";
inline constexpr std::string_view shortCircuitCurrentHeading = "Icc [A]";
inline constexpr std::string_view weightHeading = "peso";

// Over the columns 1.. of each table; each no-load branch has the same three.
inline constexpr std::array<std::string_view, 6> noLoadColumnHeadings{
    excitationCurrentHeading, noLoadEmfHeading, weightHeading,
    excitationCurrentHeading, noLoadEmfHeading, weightHeading};
inline constexpr std::array<std::string_view, 3> shortCircuitColumnHeadings{excitationCurrentHeading,
                                                                            shortCircuitCurrentHeading, weightHeading};
