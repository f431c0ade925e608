// The result box: a flat 3-D bar over the sheet, outlined in black.
#include "sheets/result_box.h"

#include "platform/palette.h"
#include "screen/regions.h"
#include "sheets/sheet_layout.h"

void drawResultBox(Graphics& g, PixelRect box) {
    g.setViewport(contentArea, Clip::Off);
    g.setFillColour(magenta);
    g.setLineStyle(LineStyle::Solid, Thickness::Normal);
    g.setColour(black);
    g.bar3d(box);
    g.setColour(yellow);
    g.setTextSize(1);
    g.setTextJustify(HJustify::Left, VJustify::Top);
}
