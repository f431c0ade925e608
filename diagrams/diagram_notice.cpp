// The notices shown in place of a diagram, and the test for the impedance
// values they stand in for.
#include "diagrams/diagram_notice.h"

#include <array>
#include <cmath>

#include "app/feedback.h"
#include "data/format_real.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/palette.h"

namespace {

constexpr PixelRect noticeArea{0, 0, 469, 430};
constexpr int noticeX = 20;
constexpr int titleY = 170;
constexpr int firstLineY = 195;
constexpr int lineSpacing = 15;

constexpr int wayBackX = 2;
constexpr int wayBackY = 20;
constexpr std::string_view wayBack = "Per tornare al menu premi il tasto ESC. ";

constexpr std::array<std::string_view, 3> impedanceNotice{
    "Non è stata calcolata l'impedenza sincrona per i dati",
    "attuali. Ripeti la prova in corto circuito dopo la",
    "prova a vuoto, con gli stessi dati di targa.",
};

void setViewport(Graphics& g, const PixelRect& r) { g.setViewport(r.x1, r.y1, r.x2, r.y2, Clip::On); }

}  // namespace

bool impedanceComputed(const ComputedResults& results) {
    // The impedance is the hypotenuse of resistance and reactance, so it is
    // positive as soon as either of them has been computed.
    return std::isfinite(results.synchronousImpedance) && results.synchronousImpedance > 0;
}

void showDiagramNotice(Platform& io, std::span<const std::string_view> lines) {
    Graphics& g = io.graphics();
    setViewport(g, noticeArea);
    g.setFillColour(cyan);
    g.bar(0, 0, noticeArea.x2, noticeArea.y2);
    g.setTextSize(1);
    g.setTextJustify(HJustify::Left, VJustify::Top);
    g.setColour(red);
    g.outText(noticeX, titleY, "ATTENZIONE :");
    g.setColour(black);
    int y = firstLineY;
    for (std::string_view line : lines) {
        g.outText(noticeX, y, cp437(line));
        y += lineSpacing;
    }

    setViewport(g, messageStrip);
    g.setFillColour(blue);
    g.bar(0, 0, messageStrip.x2 - messageStrip.x1, messageStrip.y2 - messageStrip.y1);
    g.setColour(yellow);
    g.outText(wayBackX, wayBackY, cp437(wayBack));
    setViewport(g, workArea);

    while (io.readKey() != escKey) {
    }
}

void showDiagramNotice(Platform& io, const std::vector<std::string>& lines) {
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    showDiagramNotice(io, views);
}

std::string noticeValue(double x) { return cp437ToUtf8(formatReal(x)); }

void showImpedanceNotice(Platform& io) { showDiagramNotice(io, impedanceNotice); }
