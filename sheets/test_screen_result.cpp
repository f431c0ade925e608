// The warnings of a test screen and its result box: a flat 3-D bar over the
// sheet, outlined in black.
#include "sheets/test_screen_result.h"

#include "screen/regions.h"

// Turns the outcome of a test into warnings and shows either those or the result box, never both.
// The evaluation's own failure is reported only when no check failed, so a bad sheet is explained
// by its checks alone.
std::vector<CheckMessage> testWarnings(std::span<const SheetCheck> failedChecks, EvaluationOutcome evaluation) {
    std::vector<CheckMessage> warnings;
    for (const SheetCheck check : failedChecks) warnings.push_back(checkFailureMessage(check));
    if (warnings.empty() && evaluation != EvaluationOutcome::Evaluated) {
        warnings.push_back(evaluationFailureMessage(evaluation));
    }
    return warnings;
}

void showTestScreenResult(Platform& io, const TestScreenResult& result) {
    for (const CheckMessage& warning : result.warnings) showCheckMessage(io, warning);
    if (!result.warnings.empty()) return;

    Graphics& g = io.graphics();
    g.setViewport(contentArea, Clip::Off);
    g.setFillColour(magenta);
    g.setLineStyle(LineStyle::Solid, Thickness::Normal);
    g.setColour(black);
    // The bar must come before the texts, which it would cover, and after the black drawing
    // colour, which gives its outline.
    g.bar3d(result.box);
    g.setTextSize(1);
    g.setTextJustify(HJustify::Left, VJustify::Top);
    for (const ResultLine& line : result.lines) {
        g.setColour(line.colour);
        g.outText(line.x, line.y, line.text);
    }
}
