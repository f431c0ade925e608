// The labels of the nameplate rows 1 to 12 as the test sheets show them
// (UTF-8), shared by the sheet drawing and the data tool's tables.
#pragma once

#include <array>
#include <string_view>

// Every label is 38 characters, so its "=" ends at x = 305 on the sheet.
inline constexpr std::array<std::string_view, 12> nameplateLabels{
    "potenza nominale [VA]                =", "tensione concatenata nominale [V]    =",
    "corrente erogata nominale [A]        =", "fattore di potenza nominale          =",
    "frequenza nominale [Hz]              =", "velocità nominale [g / ']            =",
    "corrente di eccitazione nominale [A] =", "tensione di eccitazione nominale [V] =",
    "temperatura convenzionale [°C]       =", "collegamento delle fasi statoriche   =",
    "resistenza di fase statorica [Ω]     =", "temperatura di prova [°C]            =",
};
