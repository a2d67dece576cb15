/*
 * Builds sprite settings by value, starting from the defaults or a passed copy, and formats them
 * as one line of JSON.
 */
#include "Sprite.h"

#include <cstdio>

namespace artgen {

Meta pivotAtPixel(const Canvas& c, V2 px, float ppu) {
    Meta m;
    // Flips y to a bottom-left origin: pixel row 25 of 100 becomes 0.75.
    m.pivot = {px.x / c.width(), 1.0f - px.y / c.height()};
    m.pixelsPerUnit = ppu;
    return m;
}

Meta nineSlice(int border, float ppu) {
    return nineSlice(border, border, border, border, ppu);
}

Meta nineSlice(int left, int bottom, int right, int top, float ppu) {
    Meta m;
    m.pixelsPerUnit = ppu;
    m.border[0] = left;
    m.border[1] = bottom;
    m.border[2] = right;
    m.border[3] = top;
    return m;
}

Meta repeating(Meta m) {
    m.repeat = true;
    return m;
}

Meta repeatingAcross(Meta m) {
    m.repeatAcross = true;
    return m;
}

// A full repeat takes precedence over repeating across, and with neither set the wrap key is left
// out.
std::string metaJson(const Meta& m) {
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        "{\"pivot\": [%.4g, %.4g], \"pixelsPerUnit\": %g, \"border\": [%d, %d, %d, %d]%s}\n",
        m.pivot.x, m.pivot.y, m.pixelsPerUnit, m.border[0], m.border[1], m.border[2], m.border[3],
        m.repeat ? ", \"wrap\": \"repeat\"" : (m.repeatAcross ? ", \"wrap\": \"repeatX\"" : ""));
    return buf;
}

}  // namespace artgen
