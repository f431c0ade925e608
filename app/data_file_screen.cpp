// The data file choices: the name prompt after the fixed "ALT", the file
// step, and the blinking error picture when it fails.
#include "app/data_file_screen.h"

#include "app/data_file_name.h"
#include "app/feedback.h"
#include "data/data_file.h"
#include "platform/key_codes.h"
#include "platform/palette.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

enum class FileAction { Load, Save };

constexpr std::string_view loadQuestion = "Denomina l'archivio dal quale caricare i dati :";
constexpr std::string_view saveQuestion = "Denomina l'archivio nel quale salvare i dati :";
constexpr std::string_view nameLabel = "ARCHIVIO : ALT";
constexpr std::string_view loadFailure = "ARCHIVIO INESISTENTE O DATI INCOMPATIBILI !!";
constexpr std::string_view saveFailure = "NOME NON CONFORME ALLE SPECIFICHE MS-DOS !!!";

// Coordinates inside the message strip.
constexpr PixelRect promptBackground{0, 0, 469, 48};
constexpr int questionX = 2, questionY = 5;
constexpr int labelX = 2, labelY = 35;
constexpr PixelRect nameField{115, 28, 468, 42};
// Under the place of the first typed character; typed key k is drawn at
// x = 105 + 10 k.
constexpr PixelRect nameMark{115, 40, 125, 42};
constexpr int typedKeyBaseX = 105, typedKeyStep = 10, typedKeyY = 35;
constexpr PixelRect failureBar{90, 30, 440, 44};
constexpr int failureTextX = 90, failureTextY = 35;

constexpr int blinkMs = 200;
constexpr std::size_t maxNameLength = 79;
const std::filesystem::path currentDirectory = ".";

void fill(Graphics& g, int colour, const PixelRect& rect) {
    g.setFillColour(colour);
    g.bar(rect.x1, rect.y1, rect.x2, rect.y2);
}

// Every key but Enter becomes one character of the name: Backspace and ESC
// included, and an extended key as its 0 and its scan code.
std::string askFileName(Platform& io, FileAction action) {
    // A key typed before the prompt appeared is not meant for it.
    if (io.keyPressed()) io.readKey();

    Graphics& g = io.graphics();
    g.setViewport(messageStrip.x1, messageStrip.y1, messageStrip.x2, messageStrip.y2, Clip::On);
    fill(g, blue, promptBackground);
    g.setColour(cyan);
    g.line(promptBackground.x2, promptBackground.y1, promptBackground.x2, promptBackground.y2);
    g.setColour(yellow);
    g.setTextSize(1);
    g.setTextJustify(HJustify::Left, VJustify::Top);
    g.outText(questionX, questionY, action == FileAction::Load ? loadQuestion : saveQuestion);
    g.outText(labelX, labelY, nameLabel);

    std::string name = "ALT";
    fill(g, blue, nameField);
    while (!io.keyPressed()) {
        fill(g, red, nameMark);
        io.delay(blinkMs);
        fill(g, lightRed, nameMark);
        io.delay(blinkMs);
    }
    fill(g, blue, nameField);

    g.setColour(yellow);
    for (int k = 1;; ++k) {
        const auto key = static_cast<char>(io.readKey());
        if (key == enterKey) return name;
        g.outText(typedKeyBaseX + typedKeyStep * k, typedKeyY, std::string_view(&key, 1));
        if (name.size() < maxNameLength) name += key;
    }
}

// Shown at least once, so that a key typed ahead cannot hide it.
void showFailure(Platform& io, std::string_view text) {
    Graphics& g = io.graphics();
    g.setColour(yellow);
    do {
        for (const int colour : {lightBlue, blue}) {
            fill(g, colour, failureBar);
            g.outText(failureTextX, failureTextY, text);
            io.delay(blinkMs);
        }
    } while (!io.keyPressed());
}

}  // namespace

void loadDataFile(Lab& lab) {
    const std::optional<std::string> fileName = hostFileName(askFileName(lab.io, FileAction::Load));
    std::optional<DataImage> image = packDataImage(lab.data, lab.results);
    if (!fileName || !image) {
        showFailure(lab.io, loadFailure);
        return;
    }

    // The records land on the image of the data as they are, so whatever
    // the file does not hold keeps its value.
    const ReadOutcome outcome = readDataFile(currentDirectory, *fileName, *image);
    if (outcome != ReadOutcome::Unopened) unpackDataImage(*image, lab.data, lab.results);
    if (outcome != ReadOutcome::Complete) showFailure(lab.io, loadFailure);
}

void saveDataFile(Lab& lab) {
    const std::optional<std::string> fileName = hostFileName(askFileName(lab.io, FileAction::Save));
    const std::optional<DataImage> image = packDataImage(lab.data, lab.results);
    if (!fileName || !image ||
        writeDataFile(currentDirectory, *fileName, *image, *lab.saveCalls) != WriteOutcome::Written) {
        showFailure(lab.io, saveFailure);
    }
}
