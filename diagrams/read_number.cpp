// The numeric prompt of the diagrams' questions: a blinking field, the keys
// echoed as typed, and the conversion of the whole answer.
#include "diagrams/diagram_view.h"

#include "data/parse_real.h"
#include "platform/key_codes.h"

namespace {

constexpr int blinkMs = 200;
constexpr int echoSpacing = 10;

// The field spans x − 5 .. x + 200 and y − 7 .. y + 7 around the prompt point.
constexpr int fieldLeft = 5;
constexpr int fieldRight = 200;
constexpr int fieldHalfHeight = 7;

}  // namespace

void DiagramView::blinkUntilKey(int x, int y) {
    // A block in the bottom three rows of the first character cell.
    do {
        g_.setFillColour(red);
        g_.bar(x, y + 5, x + 7, y + 7);
        io_.delay(blinkMs);
        g_.setFillColour(lightRed);
        g_.bar(x, y + 5, x + 7, y + 7);
        io_.delay(blinkMs);
    } while (!io_.keyPressed());
}

std::string DiagramView::readAnswer(int x, int y) {
    const auto clearField = [&] {
        g_.setFillColour(cyan);
        g_.bar(x - fieldLeft, y - fieldHalfHeight, x + fieldRight, y + fieldHalfHeight);
    };
    clearField();
    blinkUntilKey(x, y);
    clearField();
    // No editing: every key but Enter, Backspace and extended-key bytes
    // included, is part of the answer and is echoed.
    std::string answer;
    for (int count = 0;; ++count) {
        const char key = static_cast<char>(io_.readKey());
        if (key == static_cast<char>(enterKey)) return answer;
        answer += key;
        g_.outText(x + echoSpacing * count, y, std::string(1, key));
    }
}

double DiagramView::readNumber(int x, int y) {
    for (;;) {
        if (const auto number = parseReal(readAnswer(x, y))) return *number;
    }
}
