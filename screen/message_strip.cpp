// The background of the message strip.
#include "screen/message_strip.h"

#include "screen/regions.h"

void clearMessageStrip(Graphics& g, Colour colour) {
    const PixelRect strip = messageStrip.atOrigin();
    g.clear(strip, colour);
    g.setColour(cyan);
    g.line(strip.x2, strip.y1, strip.x2, strip.y2);
}
