// The frame of the diagrams: viewport and background, axes, help strip,
// world lines and marks, and the two readout forms.
#include "diagrams/diagram_view.h"

#include "app/feedback.h"
#include "data/format_real.h"
#include "platform/cp437.h"

#include <array>
#include <cmath>

namespace {

constexpr PixelRect diagramViewport{0, 0, 469, 430};

constexpr int arrowSize = 5;

constexpr int panelLineX = 3;
constexpr std::array<int, 4> panelLineY{5, 20, 35, 50};
constexpr int panelRight = 350;

struct HelpLine {
    int y;
    std::string_view text;
};
constexpr std::array<HelpLine, 3> helpLines{{
    {5, "Usa i tasti con le frecce per muovere il cursore, leggi"},
    {20, "in alto i valori di ascissa ed ordinata del diagramma."},
    {35, "Per tornare al menu premi il tasto ESC. "},
}};
constexpr int helpLineX = 2;

void setViewport(Graphics& g, const PixelRect& r) { g.setViewport(r.x1, r.y1, r.x2, r.y2, Clip::On); }

void leftTopText(Graphics& g) {
    g.setTextSize(1);
    g.setTextJustify(HJustify::Left, VJustify::Top);
}

}  // namespace

std::string valueText(std::string_view label, double value, std::string_view unit) {
    return cp437(label) + formatReal(value) + cp437(unit);
}

std::string definedValueText(std::string_view label, double value, std::string_view unit) {
    if (!std::isfinite(value)) return cp437(label) + cp437(" non definita");
    return valueText(label, value, unit);
}

DiagramView::DiagramView(Platform& io, DiagramFamily family)
    : io_(io), g_(io.graphics()), family_(family) {}

void DiagramView::openFrame() {
    setViewport(g_, diagramViewport);
    g_.setFillColour(cyan);
    g_.bar(0, 0, diagramViewport.x2, diagramViewport.y2);
    g_.setColour(black);
    leftTopText(g_);
}

void DiagramView::setReferences(double xref, double yref) {
    mapping_ = PlotMapping(worldRectFor(xref, yref, family_.margin));
}

void DiagramView::drawAxes() {
    const WorldRect& w = world();
    g_.setColour(black);
    g_.setLineStyle(LineStyle::Solid, Thickness::Normal);

    // The abscissa starts a third of the way from xmin to the origin.
    const int xEndX = plotX(w.xmax);
    const int xEndY = plotY(0);
    g_.line(plotX(w.xmin / 3), xEndY, xEndX, xEndY);
    g_.line(xEndX - arrowSize, xEndY + arrowSize, xEndX, xEndY);
    g_.line(xEndX - arrowSize, xEndY - arrowSize, xEndX, xEndY);

    const int yEndX = plotX(0);
    const int yEndY = plotY(w.ymax);
    g_.line(yEndX, plotY(w.ymin), yEndX, yEndY);
    g_.line(yEndX - arrowSize, yEndY + arrowSize, yEndX, yEndY);
    g_.line(yEndX + arrowSize, yEndY + arrowSize, yEndX, yEndY);

    leftTopText(g_);
    g_.outText(plotX(0) - 10, plotY(0) + 3, "0");
}

void DiagramView::drawHelpStrip() {
    setViewport(g_, messageStrip);
    const int right = messageStrip.x2 - messageStrip.x1;
    const int bottom = messageStrip.y2 - messageStrip.y1;
    g_.setLineStyle(LineStyle::Solid, Thickness::Normal);
    g_.setFillColour(blue);
    g_.bar(0, 0, right, bottom);
    g_.setColour(cyan);
    g_.line(right, 0, right, bottom);
    g_.setColour(yellow);
    leftTopText(g_);
    for (const HelpLine& line : helpLines) g_.outText(helpLineX, line.y, cp437(line.text));
    setViewport(g_, diagramViewport);
}

void DiagramView::drawLine(WorldPoint from, WorldPoint to) {
    if (const auto s = mapping_.segment(from, to)) g_.line(s->x1, s->y1, s->x2, s->y2);
}

void DiagramView::drawCurve(std::span<const WorldPoint> points) {
    for (std::size_t k = 1; k < points.size(); ++k) drawLine(points[k - 1], points[k]);
}

void DiagramView::drawMark(WorldPoint point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    const TextSettings previous = g_.textSettings();
    g_.setTextSize(1);
    g_.setTextJustify(HJustify::Centre, VJustify::Centre);
    g_.outText(plotX(point.x), plotY(point.y), "+");
    g_.setTextSettings(previous);
}

void DiagramView::showPanel(int bottom, std::span<const PanelLine> lines) {
    g_.setFillColour(cyan);
    g_.bar(0, 0, panelRight, bottom);
    leftTopText(g_);
    for (std::size_t i = 0; i < lines.size() && i < panelLineY.size(); ++i) {
        g_.setColour(lines[i].colour);
        g_.outText(panelLineX, panelLineY[i], lines[i].text);
    }
}

void DiagramView::showBox(const PixelRect& box, std::span<const BoxLine> lines) {
    g_.setFillColour(cyan);
    g_.bar(box.x1, box.y1, box.x2, box.y2);
    g_.setColour(white);
    g_.setLineStyle(LineStyle::Solid, Thickness::Normal);
    g_.rectangle(box.x1, box.y1, box.x2, box.y2);
    leftTopText(g_);
    for (const BoxLine& line : lines) g_.outText(line.x, line.y, line.text);
}
