// The result box: a flat 3-D bar over the sheet, outlined in black.
#include "sheets/result_box.h"

#include "platform/palette.h"
#include "screen/regions.h"
#include "sheets/sheet_layout.h"

void drawResultBox(Graphics& g, PixelRect box) {
    g.setViewport(contentArea.x1, contentArea.y1, contentArea.x2, contentArea.y2, Clip::Off);
    g.setFillColour(magenta);
    g.setLineStyle(LineStyle::Solid, Thickness::Normal);
    g.setColour(black);
    g.bar3d(box.x1, box.y1, box.x2, box.y2);
    g.setColour(yellow);
    g.setTextSize(1);
    g.setTextJustify(HJustify::Left, VJustify::Top);
}
