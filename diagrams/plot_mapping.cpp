// World-to-pixel mapping with rounding halves away from zero and the clipping
// of far or non-finite values.
#include "diagrams/plot_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double limit = PlotMapping::offScreenLimit;

// Columns 2..467 and rows 428..100 (upwards) of the plot box.
constexpr double firstColumn = 2;
constexpr double columnSpan = 465;
constexpr double bottomRow = 428;
constexpr double rowSpan = -328;

int toPixel(double v) {
    if (std::isnan(v)) return -PlotMapping::offScreenLimit;
    return static_cast<int>(std::round(std::clamp(v, -limit, limit)));
}

bool withinLimit(double v) { return v >= -limit && v <= limit; }

// Liang-Barsky: shrinks the parameter range [enter, leave] of the segment
// p0 + t·d to the part inside -limit..limit for one coordinate.
bool clipCoordinate(double p0, double d, double& enter, double& leave) {
    const double edges[2][2] = {{-d, p0 + limit}, {d, limit - p0}};
    for (const auto& [p, q] : edges) {
        if (p == 0) {
            if (q < 0) return false;
            continue;
        }
        const double t = q / p;
        if (p < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    return enter <= leave;
}

}  // namespace

WorldRect worldRectFor(double xref, double yref, double margin) {
    return {-0.15 * xref, margin * xref, -yref / 15, margin * yref};
}

// The difference is multiplied first and divided after. An empty rectangle
// maps every value to NaN, which no pixel comes from.
double PlotMapping::columnOf(double x) const {
    const double width = world_.xmax - world_.xmin;
    if (width == 0) return std::numeric_limits<double>::quiet_NaN();
    return (x - world_.xmin) * columnSpan / width + firstColumn;
}

double PlotMapping::rowOf(double y) const {
    const double height = world_.ymax - world_.ymin;
    if (height == 0) return std::numeric_limits<double>::quiet_NaN();
    return (y - world_.ymin) * rowSpan / height + bottomRow;
}

int PlotMapping::plotX(double x) const { return toPixel(columnOf(x)); }
int PlotMapping::plotY(double y) const { return toPixel(rowOf(y)); }

std::optional<PixelSegment> PlotMapping::segment(WorldPoint from, WorldPoint to) const {
    double x1 = columnOf(from.x);
    double y1 = rowOf(from.y);
    double x2 = columnOf(to.x);
    double y2 = rowOf(to.y);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;  // catches every NaN or inf end
    if (!withinLimit(x1) || !withinLimit(y1) || !withinLimit(x2) || !withinLimit(y2)) {
        double enter = 0;
        double leave = 1;
        if (!clipCoordinate(x1, dx, enter, leave) || !clipCoordinate(y1, dy, enter, leave)) {
            return std::nullopt;
        }
        x2 = x1 + leave * dx;
        y2 = y1 + leave * dy;
        x1 += enter * dx;
        y1 += enter * dy;
    }
    return PixelSegment{toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2)};
}
