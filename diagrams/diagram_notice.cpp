// The notices shown in place of a diagram.
#include "diagrams/diagram_notice.h"

#include <array>

#include "data/format_real.h"
#include "model/short_circuit_evaluation.h"
#include "screen/regions.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/palette.h"

namespace {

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

}  // namespace

void showDiagramNotice(Platform& io, std::span<const std::string_view> lines) {
    Graphics& g = io.graphics();
    g.setViewport(contentArea, Clip::On);
    g.clear(contentArea.atOrigin(), cyan);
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

    g.setViewport(messageStrip, Clip::On);
    g.clear(messageStrip.atOrigin(), blue);
    g.setColour(yellow);
    g.outText(wayBackX, wayBackY, cp437(wayBack));
    g.setViewport(workArea, Clip::On);

    while (io.readKey() != escKey) {
    }
}

void showDiagramNotice(Platform& io, const std::vector<std::string>& lines) {
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    showDiagramNotice(io, views);
}

std::string noticeValue(double x) { return cp437ToUtf8(formatReal(x)); }

void showImpedanceNotice(Platform& io) { showDiagramNotice(io, impedanceNotice); }

bool showImpedanceNoticeIfMissing(Platform& io, const ComputedResults& results) {
    if (impedanceComputed(results)) return false;
    showImpedanceNotice(io);
    return true;
}
