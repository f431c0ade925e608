// A diagram of a data file as the report shows it: the diagram's area of
// the screen as drawn, the answers typed into its questions, or why there is
// no picture.
#pragma once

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
