// The diagrams of a data file drawn by the program's own screens on the
// headless host, one for each diagram of the menu, each question answered
// with the rated operating point of the machine, and each cut to the area
// the diagram is drawn in.
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"
#include "platform/graphics.h"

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
    std::string title;  // Italian, the diagram's name in full
    // The diagram's area of the screen as drawn (without the menu column and
    // the key help strip), palette indices row by row, when the screen could
    // be opened; it then shows the diagram or the program's own notice.
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    std::vector<QuestionAnswer> answers;
    std::string unavailable;  // why there is no picture, when there is none
};

// The rectangle of a frame, row by row.
std::vector<std::uint8_t> croppedFrame(const Graphics::Pixels& frame, const PixelRect& area);

// `results` as reportMachine leaves them: both test screens passed in turn,
// the dispatch loop's flag rule applied. In the menu's order.
std::vector<DiagramPicture> drawDiagrams(const MachineData& data, const ComputedResults& results);
