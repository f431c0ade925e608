// The five diagrams of a data file drawn by the program's own screens on the
// headless host, each question answered with what a teacher would pick.
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct QuestionAnswer {
    std::string question;  // as the screen asks it, UTF-8, without the " ="
    std::string typed;     // what was typed
    // Set when the wanted value lay outside the question's range and the
    // nearest bound was typed instead: the wanted value's text.
    std::string outOfRange;
};

struct DiagramPicture {
    std::string title;  // Italian, as the menu names the diagram
    // The screen as drawn, palette indices, when the screen could be opened;
    // it then shows the diagram or the program's own notice.
    std::vector<std::uint8_t> frame;
    std::vector<QuestionAnswer> answers;
    std::string unavailable;  // why there is no picture, when there is none
};

inline constexpr int diagramCount = 5;

// `results` as reportMachine leaves them: both test screens passed in turn.
std::array<DiagramPicture, diagramCount> drawDiagrams(const MachineData& data, const ComputedResults& results);
