// The notes at the left edge of the diagrams.
#include "diagrams/diagram_notes.h"

namespace {

constexpr int noteX = 3;

}  // namespace

void drawNotes(Graphics& g, std::span<const DiagramNote> notes) {
    for (const DiagramNote& note : notes) {
        g.setColour(note.colour);
        g.outText(noteX, note.y, note.text);
    }
}
